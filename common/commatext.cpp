/*
 * Converts between a list of strings and one comma-separated text. Both directions share the test
 * for blanks, and join adds quotes exactly where split would otherwise cut an item or drop it. A
 * change to what ends an item in split therefore needs the matching change in the quoting rules of
 * join.
 */
#include "commatext.h"

namespace CommaText {

namespace {

bool isSeparator(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

bool needsQuotes(const QString &item)
{
    for (QChar c : item) {
        if (c.unicode() <= 32 || c == u',' || c == u'"')
            return true;
    }
    return false;
}

} // namespace

QStringList split(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isSeparator(text.at(i)))
        ++i;
    while (i < n) {
        QString item;
        // A quoted item runs to its closing quote, or to the end of the text when there is none.
        // Two quotes in a row stand for one inside the item.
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
            while (i < n && text.at(i) != u',' && !isSeparator(text.at(i)))
                item += text.at(i++);
        }
        items.append(item);
        while (i < n && isSeparator(text.at(i)))
            ++i;
        if (i < n && text.at(i) == u',') {
            // Only a comma that is the very last character adds an empty item here: "a," gives two
            // items, but "a, " gives one, because the loop ends after the blank is skipped.
            if (i == n - 1)
                items.append(QString());
            ++i;
            while (i < n && isSeparator(text.at(i)))
                ++i;
        }
    }
    return items;
}

QString join(const QStringList &items, QStringView separator)
{
    const bool blankAfterComma = !separator.isEmpty() && isSeparator(separator.back());
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        const QString &item = items.at(i);
        // A single empty item is written as two quotes to tell it from an empty list. With the
        // separator ", " a last empty item needs them too, because split would drop it.
        const bool lostWhenEmpty = items.size() == 1 || (blankAfterComma && i == items.size() - 1);
        if (needsQuotes(item) || (item.isEmpty() && lostWhenEmpty)) {
            QString quoted = item;
            quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            text += u'"' + quoted + u'"';
        } else {
            text += item;
        }
    }
    return text;
}

} // namespace CommaText
