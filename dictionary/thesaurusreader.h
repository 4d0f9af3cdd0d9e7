#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Reads a thesaurus in the plain-text layout of the spelling tools: a first
// line naming the encoding, then for each headword a line "word|N" followed
// by N lines "(Class)|synonym|synonym|...". The label names the classes of
// the sense's words ("(Adjectif Nom)"), "(?)" when unknown.
class ThesaurusReader
{
public:
    bool load(const QString &path, QString *error = nullptr);
    void loadFromText(const QString &text);

    // The synonyms of a headword, in their order, without repeats.
    QStringList synonyms(const QString &word) const;
    // The synonyms of a headword taken as a word of one class (the
    // dictionary's code: NOM, ADJ, VER...): those of the senses whose label
    // names that class (or none), and of those only the items of the class:
    // `isOfClass(item, class)` answers 1 or 0 for the items whose classes
    // it knows, -1 for the others, which the sense's label then decides
    // (kept when it names the class alone).
    template <typename IsOfClass>
    QStringList synonyms(const QString &word, const QString &cgram, IsOfClass &&isOfClass) const;
    qsizetype size() const { return m_senses.size(); }
    // Puts each headword's senses in the order of the mean frequency of
    // their words, the commonest first (a stable order).
    void orderSenses(const std::function<double(const QString &)> &frequency);

    // The dictionary's class codes of a sense label: "(Adjectif Nom)" ->
    // ADJ, NOM; empty for "(?)".
    static QStringList labelClasses(const QString &label);
    // The classes the thesaurus gives its headword (the union of its labels).
    QStringList headwordClasses(const QString &word) const;

private:
    struct Sense
    {
        QStringList classes;
        QStringList items;
    };
    QHash<QString, QList<Sense>> m_senses;
};

template <typename IsOfClass>
QStringList ThesaurusReader::synonyms(const QString &word, const QString &cgram, IsOfClass &&isOfClass) const
{
    const QString cls = cgram == QLatin1String("AUX") ? QStringLiteral("VER")
        : cgram.startsWith(QLatin1String("ADJ"))      ? QStringLiteral("ADJ")
                                                      : cgram;
    QStringList out;
    for (const Sense &s : m_senses.value(word)) {
        if (!s.classes.isEmpty() && !s.classes.contains(cls))
            continue;
        const bool labelOfClass = s.classes == QStringList{cls};
        // A sense labelled with several classes runs the lists of a
        // homograph's senses together ("joli" lists "terme", "queue",
        // "mort", "aboutissement" among "coquet" and "plaisant", from the
        // noun "fin"): a word of the row's class and of another one is read
        // as its neighbours are when both are of another class only.
        enum Kind { Other, Unknown, Both, Only };
        std::vector<Kind> kinds;
        kinds.reserve(size_t(s.items.size()));
        for (const QString &item : s.items) {
            const int known = isOfClass(item, cls);
            Kind k = known == 1 ? Only : known == 0 ? Other : Unknown;
            if (k == Only)
                for (const QString &c : s.classes)
                    if (c != cls && isOfClass(item, c) == 1)
                        k = Both;
            kinds.push_back(k);
        }
        for (qsizetype i = 0; i < s.items.size(); ++i) {
            const QString &item = s.items[i];
            if (out.contains(item))
                continue;
            const Kind k = kinds[size_t(i)];
            if (k == Both) {
                const Kind before = i > 0 ? kinds[size_t(i - 1)] : Unknown;
                const Kind after = i + 1 < s.items.size() ? kinds[size_t(i + 1)] : Unknown;
                if (before == Other && after == Other)
                    continue;
            }
            if (k == Only || k == Both || (k == Unknown && labelOfClass))
                out << item;
        }
    }
    return out;
}
