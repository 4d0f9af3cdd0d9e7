/*
 * Decides whether a character may enter a letter cell by converting it to its single Windows-1252
 * byte and testing that code.
 */
#include "lettercells.h"

#include "codepage.h"

namespace lettercells {

bool accepts(QChar character)
{
    const QByteArray bytes = db::codepage::toWindows1252(QStringView(&character, 1));
    if (bytes.size() != 1 || (bytes[0] == db::codepage::kUnmappable && character.unicode() != 0x81))
        return false;
    // Plain char may be signed, which would turn é (233) into -23 and miss the ranges below.
    const int code = static_cast<unsigned char>(bytes[0]);
    if (code == 8 || code == 17 || code == 32 || code == 159 || code == 255)
        return true;
    if (code == '%' || code == '\'' || code == '-' || code == '.' || code == '?' || code == '_')
        return true;
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))
        return true;
    auto in = [code](int from, int to) { return code >= from && code <= to; };
    // The gaps shut out Æ, Ð, ×, Ý, Þ, ß, æ, ð, ÷, ý and þ.
    return in(192, 197) || in(199, 207) || in(209, 214) || in(216, 220) || in(224, 229) || in(231, 239) || in(241, 246)
        || in(248, 252);
}

} // namespace lettercells
