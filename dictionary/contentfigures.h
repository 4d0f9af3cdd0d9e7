#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Figures that tell how far the dictionary's content can be trusted, one
// per known fault class (definitions, words, pronunciations, frequencies,
// relations). The builder prints them for the database it replaces and for
// the one it has just written, so that a change of a rule shows its effect.
namespace contentfigures {

// What the figures need of one row of `dico`.
struct Row
{
    QString ortho;
    QString lemme;
    QString cgram;
    QString ph;
    double freq = 0;
    QString synonyme;
    QString antonyme;
    QString approchant;
    bool hasDefinition = false;
    bool hasSenseText = false; // more than the grammatical header
    bool clippedHeader = false; // the header cut before its class label
    bool strayMarkup = false; // tags of the source left in the text
    bool crossReferenceOnly = false; // the senses are only a "Voy. X" line
};

// The traits of a definition, as Row holds them.
void readDefinition(Row &row, const QString &definition);
// The same tests in SQL over the column `definition`, in Row's order:
// has a definition, has sense text, clipped header, stray markup, only a
// cross-reference.
QStringList definitionConditions();

struct Figures
{
    qint64 rows = 0;
    qint64 lemmas = 0;
    // definitions
    qint64 lemmasWithDefinition = 0;
    qint64 lemmasWithSenseText = 0;
    int commonLemmas = 0; // the commonest lemmas (by their own form's frequency)
    int commonLemmasWithSenseText = 0;
    qint64 crossReferenceOnly = 0; // lemmas whose senses are only "Voy. X"
    qint64 oneLetterRowsWithDefinition = 0;
    qint64 clippedHeaders = 0;
    qint64 strayMarkup = 0;
    // words
    int titleNouns = 0;
    int titleNounsKnown = 0;
    qint64 symbolForms = 0; // a capital inside, or no vowel (interjections apart)
    // pronunciations
    qint64 pluralPairs = 0; // singular/plural (or -e/-ent) pairs of one lemma
    qint64 pluralPairsDiffering = 0; // ... whose pronunciations differ
    qint64 pluralPairsOpenO = 0; // ... that differ by o/O alone
    qint64 oueRows = 0; // -oue(s)/-ouent forms read with a final "w"
    qint64 entsRows = 0; // nouns and adjectives in -ents without their nasal
    qint64 spellingsWithSeveralReadings = 0;
    int knownReadings = 0; // words whose reading a French reader knows
    int knownReadingsRight = 0;
    qint64 glidelessRows = 0; // i before a vowel after a consonant and r or l, without its glide ("pRi§")
    qint64 semiVowelBeforeConsonantRows = 0; // "w" between consonants ("lwRe" for "louerai")
    qint64 doubledSemiVowelRows = 0; // "jj" ("kOpjje" for "copiiez")
    qint64 finalMuteERows = 0; // a final mute e sounded after a consonant ("pREsk°")
    qint64 finalOpenEuRows = 0; // a word ending in an open eu ("v9")
    int homophoneSets = 0; // curated sets with at least two of our forms
    int homophoneSetsAgreeing = 0; // ... whose forms share one pronunciation
    // frequencies
    qint64 accentedForms = 0;
    qint64 accentedFormsWithFrequency = 0;
    qint64 oneLetterNounsWithFrequency = 0;
    int commonForms = 0; // the commonest forms of the ranked list found in dico
    int commonFormsWithFrequency = 0;
    qint64 homographSpellings = 0; // spellings of several lemmas or classes with a frequency
    qint64 homographSpellingsShared = 0; // ... whose rows do not all carry the same figure
    // relations
    qint64 synonymItems = 0; // synonyms of the frequent lemmas
    qint64 synonymItemsOfClass = 0; // ... that are words of the row's class
    qint64 antonymRows = 0;
    qint64 antonymRowsNotOfClass = 0; // antonyms on rows of a class they are not of
    qint64 nearItems = 0; // first five near words of the frequent rows
    qint64 nearItemsOfClass = 0;
    qint64 quotedItems = 0; // relation items showing quote marks
};

// homophoneSets: sets of words that sound alike; rankedWords: the
// frequency list, commonest first (both may be empty).
Figures measure(const std::vector<Row> &rows, const std::vector<QStringList> &homophoneSets,
                const QStringList &rankedWords, int commonCount = 5000);

// Lines of "figure: before -> after" (or only after when before is null).
QStringList report(const Figures *before, const Figures &after);

// Reads the sets of the homophone table of a grammar checker's data file
// (a Python literal `lSet = [['a', 'ah', ...], ...]`). Empty when missing.
std::vector<QStringList> readHomophoneSets(const QString &path);

// The title nouns whose presence is checked.
const QStringList &titleNouns();

} // namespace contentfigures
