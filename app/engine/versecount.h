#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Syllables of French verse. A verse is cut into words; each word's
// pronunciation (the dictionary's code, pronunciation.h) gives its sounded
// vowels, and the rules of verse add the rest: a final mute e counts before
// a consonant or an aspirated h, elides before a vowel or a mute h, and
// never counts at the end of the verse; "-es" and the "-ent" of a verb's
// third person plural count before a vowel too; a semi-vowel between a
// consonant and a vowel may be read apart (li-on, diérèse) or joined (lion,
// synérèse), so a verse has a range of counts.
namespace verse {

// What the dictionary says about a written word: its pronunciation and its
// class ("VER" for a verb), or nothing when it does not hold the word.
struct WordReading
{
    QString pronunciation;
    QString cgram;
    bool found = false;
    bool guessed = false; // not from the dictionary (spoken by the synthesizer)
};
using Reader = std::function<WordReading(const QString &word)>;

// The words of a verse as they are looked up: letters, inner hyphens and
// apostrophes kept, an elided article or pronoun ("l'", "qu'") its own word.
QStringList Words(const QString &line);

// The reading of a word without a dictionary: vowel groups of the spelling,
// a final mute e left out (the last resort for an unknown word).
QString SpellingPronunciation(const QString &word);

// Whether a word begins with an aspirated h (le héros, la haine), which
// blocks the elision of the mute e before it.
bool AspiratedH(const QString &word);

// One word of a counted verse.
struct CountedWord
{
    QString text;
    int fixed = 0; // syllables that always count (mute e included when it counts)
    int optional = 0; // vowel pairs that may count as one or two (diérèse)
    int preferred = 0; // of which classical verse reads apart (-ion)
    bool muteE = false; // ends on a mute e
    bool muteECounted = false; // and that e counts here
    bool guessed = false; // its pronunciation did not come from the dictionary
    QString pronunciation;
    QString cgram;
};

struct Count
{
    QList<CountedWord> words;
    int min = 0;
    int max = 0;
};

// Counts a verse.
Count CountVerse(const QString &line, const Reader &reader);

// The syllable after which each word ends, when the verse counts `total`
// (between its min and its max): the optional pairs read apart are taken
// first where classical verse reads them apart (-ion), then from the left.
QList<int> WordEnds(const Count &count, int total);

} // namespace verse
