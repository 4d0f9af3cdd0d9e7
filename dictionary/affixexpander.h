#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Reads a spelling dictionary in the .aff/.dic format with morphological
// fields (po: word class, is: gender and number, st: stem) and expands every
// stem into its written forms. Elision prefixes (l', d', qu'...) are not
// expanded: they glue an article to the word rather than make a new word.
class AffixExpander
{
public:
    struct Form
    {
        QString form;
        QString lemma;
        QStringList morph; // the stem's fields followed by the affix's
        // A unit symbol ("mol", "cm"): the stem takes the one-letter
        // multiple prefixes (k, m, c, da...), as symbols do and words don't.
        bool symbol = false;
    };

    bool loadAffixes(const QString &path, QString *error = nullptr);
    bool loadAffixesFromText(const QString &text);

    // Every form of one .dic line (without the count line); empty when the
    // stem only exists with affixes and has none that apply.
    std::vector<Form> expandLine(const QString &line) const;
    // Reads a whole .dic file and calls sink for every form.
    template <typename Sink> bool expandFile(const QString &path, Sink &&sink, QString *error = nullptr) const;
    QStringList readDicLines(const QString &path, QString *error) const;

private:
    struct Rule
    {
        QString strip;
        QString add;
        QStringList continuation;
        QList<QString> condition; // one character class per position
        QStringList morph;
    };
    struct Affix
    {
        bool suffix = true;
        bool cross = false;
        std::vector<Rule> rules;
    };

    QStringList splitFlags(const QString &flags) const;
    bool isSymbolPrefix(const QString &flag) const;
    static QList<QString> parseCondition(const QString &text);
    static bool matchClass(const QString &cls, QChar c);
    bool conditionHolds(const Rule &rule, const QString &word, bool suffix) const;
    void addSuffixed(const QString &stem, const QString &lemma, const QStringList &stemMorph, const QStringList &flags,
                     std::vector<Form> &out) const;

    QHash<QString, Affix> m_affixes;
    QString m_needAffix;
    QString m_forbidden;
    bool m_longFlags = false;
};

template <typename Sink> bool AffixExpander::expandFile(const QString &path, Sink &&sink, QString *error) const
{
    const QStringList lines = readDicLines(path, error);
    if (lines.isEmpty())
        return false;
    for (const QString &line : lines)
        for (const Form &f : expandLine(line))
            sink(f);
    return true;
}
