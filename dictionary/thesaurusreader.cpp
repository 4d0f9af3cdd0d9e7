/*
 * Parses a thesaurus text into a table from headword to senses, each with its class codes and its
 * items, and answers queries from it. Loading replaces the table, so orderSenses() has to come
 * after it and be repeated after a reload. The synonym queries walk the senses in the order it
 * left. An unknown headword gives empty lists.
 */
#include "thesaurusreader.h"

#include <algorithm>

#include <QFile>

bool ThesaurusReader::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // The bytes are decoded as UTF-8 whatever encoding the first line names.
    loadFromText(QString::fromUtf8(file.readAll()));
    return true;
}

QStringList ThesaurusReader::labelClasses(const QString &label)
{
    // Names not matched below, "?" among them, add nothing, and codes keep the order of the label:
    // "(Adjectif Nombre Nom)" gives ADJ once, then NOM.
    QStringList out;
    QString inner = label.trimmed();
    if (inner.startsWith(QLatin1Char('(')) && inner.endsWith(QLatin1Char(')')))
        inner = inner.mid(1, inner.size() - 2);
    for (const QString &name : inner.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString n = name.toLower();
        QString c;
        if (n == QLatin1String("nom"))
            c = QStringLiteral("NOM");
        else if (n == QLatin1String("adjectif") || n == QLatin1String("nombre"))
            c = QStringLiteral("ADJ");
        else if (n == QLatin1String("verbe"))
            c = QStringLiteral("VER");
        else if (n == QLatin1String("adverbe"))
            c = QStringLiteral("ADV");
        else if (n == QLatin1String("interjection"))
            c = QStringLiteral("ONO");
        else if (n == QLatin1String("preposition"))
            c = QStringLiteral("PRE");
        else if (n == QLatin1String("pronom"))
            c = QStringLiteral("PRO");
        else if (n == QLatin1String("determinant"))
            c = QStringLiteral("ART");
        else if (n == QLatin1String("conjonction"))
            c = QStringLiteral("CON");
        if (!c.isEmpty() && !out.contains(c))
            out << c;
    }
    return out;
}

void ThesaurusReader::loadFromText(const QString &text)
{
    m_senses.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The encoding line is known by its lack of a bar, so a text that starts straight with a
    // headword loses nothing.
    qsizetype i = 0;
    if (!lines.isEmpty() && !lines.first().contains(QLatin1Char('|')))
        i = 1; // encoding line
    while (i < lines.size()) {
        const QString head = lines[i++].trimmed();
        const qsizetype bar = head.lastIndexOf(QLatin1Char('|'));
        // Skips blank lines and lines with no word before the bar.
        if (bar <= 0)
            continue;
        const QString word = head.left(bar);
        const int count = head.mid(bar + 1).toInt();
        // A headword met again adds its senses to the earlier ones.
        QList<Sense> &senses = m_senses[word];
        // A count that is not a number reads as 0, and the second test stops at the end of a text
        // shorter than its count announces.
        for (int k = 0; k < count && i < lines.size(); ++k) {
            const QStringList parts = lines[i++].trimmed().split(QLatin1Char('|'));
            Sense sense;
            sense.classes = labelClasses(parts.value(0));
            for (qsizetype p = 1; p < parts.size(); ++p) {
                QString s = parts[p].trimmed();
                // "(générique)" and the like qualify the item
                const qsizetype paren = s.indexOf(QLatin1String(" ("));
                if (paren > 0)
                    s.truncate(paren);
                if (!s.isEmpty() && s != word && !sense.items.contains(s))
                    sense.items << s;
            }
            senses << sense;
        }
    }
}

void ThesaurusReader::orderSenses(const std::function<double(const QString &)> &frequency)
{
    for (auto it = m_senses.begin(); it != m_senses.end(); ++it) {
        if (it->size() < 2)
            continue;
        std::vector<std::pair<double, qsizetype>> keys;
        for (qsizetype i = 0; i < it->size(); ++i) {
            double sum = 0;
            for (const QString &item : it->at(i).items)
                sum += frequency(item);
            // The mean is negated so that the ascending sort puts the commonest first: items of
            // frequency 10 and 2 give -6, which comes before -4. A sense without items gets 0 and
            // follows those with a positive mean.
            keys.emplace_back(it->at(i).items.isEmpty() ? 0.0 : -sum / double(it->at(i).items.size()), i);
        }
        std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<Sense> ordered;
        for (const auto &k : keys)
            ordered << it->at(k.second);
        *it = ordered;
    }
}

QStringList ThesaurusReader::synonyms(const QString &word) const
{
    // Several senses may hold the same item; it keeps the place where it first appears.
    QStringList out;
    for (const Sense &s : m_senses.value(word))
        for (const QString &item : s.items)
            if (!out.contains(item))
                out << item;
    return out;
}

QStringList ThesaurusReader::headwordClasses(const QString &word) const
{
    QStringList out;
    for (const Sense &s : m_senses.value(word))
        for (const QString &c : s.classes)
            if (!out.contains(c))
                out << c;
    return out;
}
