#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Reads a thesaurus in the plain-text layout of the spelling tools: a first
// line naming the encoding, then for each headword a line "word|N" followed
// by N lines "(Class)|synonym|synonym|...".
class ThesaurusReader
{
public:
    bool load(const QString &path, QString *error = nullptr);
    void loadFromText(const QString &text);

    // The synonyms of a headword, in their order, without repeats.
    QStringList synonyms(const QString &word) const { return m_synonyms.value(word); }
    qsizetype size() const { return m_synonyms.size(); }

private:
    QHash<QString, QStringList> m_synonyms;
};
