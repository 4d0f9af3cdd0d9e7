#pragma once

#include "littreentry.h"
#include "wordrow.h"

#include <QHash>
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
        QString thesaurusFile;     // optional
        QString articleIndexFile;  // optional (.idx)
        QString articleDataFile;   // optional (.dict.dz)
        QString frequencyFile;     // optional: one word per line, most frequent first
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

    // The 18 columns of one row of `dico`, in the table's order.
    QStringList dicoFields(const WordRow &row) const;

    // Frequency per million of a rank in a ranked word list.
    static double frequencyOfRank(int rank) { return rank > 0 ? 69000.0 / rank : 0.0; }
    // Key under which an article headword and a lemma meet.
    static QString articleKey(const QString &word);

private:
    void report(const QString &text) const;
    bool readForms(const Sources &sources, QString *error);
    bool transcribe(QString *error);
    void readFrequencies(const Sources &sources);
    void readArticles(const Sources &sources);
    void readSynonyms(const Sources &sources);
    void deriveAntonyms();
    void sortRows();

    Progress m_progress;
    std::vector<WordRow> m_rows;
    QHash<QString, QString> m_anagrams;
    std::vector<Citation> m_citations;
    std::vector<LittreEntry> m_articles;
    QHash<QString, int> m_quotationCounts; // word -> occurrences in the quotations
    qint64 m_quotationWords = 0;
};
