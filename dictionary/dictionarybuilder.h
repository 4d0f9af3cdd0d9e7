#pragma once

#include "littreentry.h"
#include "wordrow.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Builds the tables of the dictionary in memory from the lexical sources:
// forms and classes from the spelling dictionary, pronunciations from the
// speech synthesizer, synonyms from the thesaurus, articles and quotations
// from the historical dictionary, frequencies from a ranked word list.
class DictionaryBuilder
{
public:
    struct Sources
    {
        QString affixFile;
        QString dicFile;
        QString thesaurusFile; // optional
        QString articleIndexFile; // optional (.idx)
        QString articleDataFile; // optional (.dict.dz)
        QString frequencyFile; // optional: one word per line, most frequent first
    };

    struct Citation
    {
        QString genre;
        QString rubrique;
        QString citation;
        QString auteur;
    };

    using Progress = std::function<void(const QString &)>;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    bool build(const Sources &sources, QString *error);

    std::vector<WordRow> &rows() { return m_rows; }
    const std::vector<WordRow> &rows() const { return m_rows; }
    const QHash<QString, QString> &anagramTable() const { return m_anagrams; }
    const std::vector<Citation> &citations() const { return m_citations; }
    const std::vector<LittreEntry> &articles() const { return m_articles; }

    // The definition shown on a row (its lemma's article for its class).
    QString definitionOf(const WordRow &row) const;
    // The 18 columns of one row of `dico`, in the table's order.
    QStringList dicoFields(const WordRow &row) const;

    // The form of the same lemma and class that a form sounds like (a
    // plural's singular, a verb's -e form for -es and -ent), or empty.
    static QString soundsLikeForm(const WordRow &row);
    // Gives such forms that form's pronunciation; returns how many changed.
    static qint64 sharedReadings(std::vector<WordRow> &rows);

    // Verb forms (and participles) take their infinitive's stem reading
    // and their regular ending's sound where the synthesizer reads them
    // otherwise ("coachons", "couds"); an infinitive in -er ends in "e",
    // and one read as English whose stem is a loanword read as English
    // ("coach") takes that word's reading. `englishReadings`: the forms the
    // synthesizer reads as English, with the reading they keep (empty when
    // read again in French). Returns how many rows changed.
    static qint64 verbFormReadings(std::vector<WordRow> &rows, const QHash<QString, QString> &englishReadings = {});

    // Nouns in -er borrowed from English or Latin ("sniper", "éther") end
    // in ER, not in the infinitive's e; returns how many rows changed.
    static qint64 loanNounReadings(std::vector<WordRow> &rows);

    // Shares the frequency of a spelling of several lemmas among them, by
    // the frequencies of each lemma's own spellings, or its article's
    // quotations (`articles`, by the rows' articleId); returns how many
    // spellings were shared.
    static qint64 shareFrequencies(std::vector<WordRow> &rows, const std::vector<LittreEntry> &articles);

    // Frequency per million of a rank in a ranked word list.
    static double frequencyOfRank(int rank) { return rank > 0 ? 69000.0 / rank : 0.0; }
    // Key under which an article headword and a lemma meet.
    static QString articleKey(const QString &word);
    // Whether an index entry's headword (key) names the article it points
    // to, given all the headwords of that article and the pronunciation of
    // its header: some entries point to another word's article.
    static bool headwordMatches(const QString &key, const QStringList &heads, const QString &pronunciation);

    // The headwords of one article (keys) that begin like the headwords of
    // the articles around it (`around`): the article's own; the others
    // are index entries gone astray.
    static QStringList headsInPlace(const QStringList &heads, const QStringList &around);

    // Articles whose senses are only "Voy. X" take X's senses under that
    // line (a chain followed once); byKey: the articles of each headword
    // key. Returns how many were completed.
    static int resolveCrossReferences(std::vector<LittreEntry> &articles, const QHash<QString, QList<int>> &byKey);

    // The words of a quotation that are counted: whole words of any
    // script, elided articles and pronouns apart, hyphenated ones split
    // unless the whole is one of `forms`.
    static QStringList quotationWords(const QString &text, const QSet<QString> &forms);
    // Words counted in the quotations (for frequencies of unranked words).
    const QHash<QString, int> &quotationCounts() const { return m_quotationCounts; }
    int rejectedHeadwords() const { return m_rejectedHeadwords; }

private:
    void report(const QString &text) const;
    bool readForms(const Sources &sources, QString *error);
    bool transcribe(QString *error);
    void readFrequencies(const Sources &sources);
    void readArticles(const Sources &sources);
    void readSynonyms(const Sources &sources);
    void countQuotationWords(const QString &text);
    void deriveAntonyms();
    void sortRows();

    Progress m_progress;
    std::vector<WordRow> m_rows;
    QHash<QString, QString> m_anagrams;
    std::vector<Citation> m_citations;
    std::vector<LittreEntry> m_articles;
    QHash<QString, int> m_quotationCounts; // word -> occurrences in the quotations
    qint64 m_quotationWords = 0;
    QSet<QString> m_formSet;
    int m_rejectedHeadwords = 0;
    int m_resolvedReferences = 0;
    int m_lowerCaseRows = 0;
    qint64 m_sharedFrequencies = 0;
    qint64 m_englishReadings = 0;
    qint64 m_frenchReadings = 0;
    qint64 m_sharedReadings = 0;
    qint64 m_verbFormReadings = 0;
    qint64 m_loanReadings = 0;
    qint64 m_articleAntonyms = 0;
};
