/*
 * Reads and writes comma-separated item texts. The splitter scans once from left to right, and the
 * joiner quotes just those items that the splitter would otherwise read differently.
 */
#include "relationlist.h"

namespace detail {

namespace {

bool isSeparator(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

QStringList SplitRelationList(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isSeparator(text.at(i)))
        ++i;
    while (i < n) {
        QString item;
        // Inside quotes commas and spaces are ordinary characters. A doubled quote yields one, so
        // "a""b" reads as a"b, and a quote left open runs to the end of the text.
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            // Starting on a comma this takes nothing, which gives the empty item in "a,,b".
            while (i < n && text.at(i) != u',' && !isSeparator(text.at(i)))
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);
        while (i < n && isSeparator(text.at(i)))
            ++i;
        if (i < n && text.at(i) == u',') {
            // The outer loop ends after a final comma, so the empty item behind it is added here:
            // "a," gives "a" and "".
            if (i == n - 1)
                items.append(QString());
            ++i;
            while (i < n && isSeparator(text.at(i)))
                ++i;
        }
    }
    return items;
}

QString JoinRelationList(const QStringList &items)
{
    QString text;
    for (const QString &item : items) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        // Unquoted, an empty item would vanish and a leading quote would be read as an opening
        // one. A quote further in needs nothing: a"b is written as it is.
        bool needsQuotes = item.isEmpty() || item.startsWith(u'"');
        for (QChar c : item) {
            if (c == u',' || isSeparator(c))
                needsQuotes = true;
        }
        if (needsQuotes) {
            QString inner = item;
            inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            text += u'"' + inner + u'"';
        } else {
            text += item;
        }
    }
    return text;
}

} // namespace detail
