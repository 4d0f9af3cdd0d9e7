/*
 * Turns attribute text into numbers or identifier lists: number and colour parsing is delegated to
 * the numbers helpers, while splitSet scans the text itself.
 */
#include "conversions.h"

#include "numbers.h"

namespace Conversions {

std::optional<qint32> parseInteger(QStringView text)
{
    return numbers::parseInteger(text, numbers::HexPrefixes::DollarOrX);
}

std::optional<qint32> colourIdentifier(QStringView text)
{
    return numbers::colourIdentifier(text);
}

std::optional<qint32> parseColour(QStringView text)
{
    if (auto c = colourIdentifier(text))
        return c;
    return parseInteger(text);
}

QStringList splitSet(QStringView text)
{
    QStringList identifiers;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'['))
        ++i;
    auto isSeparator = [](QChar c) { return c == u',' || c == u' ' || c == u']'; };
    // For "[a, b]" scanning starts at index 1 and yields "a" and "b"; the closing bracket is then
    // skipped, leaving start at n, so no empty identifier is added.
    while (i < n) {
        while (i < n && isSeparator(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && !isSeparator(text[i]))
            ++i;
        if (i > start)
            identifiers.append(text.sliced(start, i - start).toString());
    }
    return identifiers;
}

} // namespace Conversions
