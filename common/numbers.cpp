/*
 * Turns text into 32-bit numbers, either by reading digits or by looking up a colour name. The two
 * public functions are independent and keep no state; each returns an empty optional when the
 * whole text does not match, so a caller can try one form after the other. Colour values are built
 * at compile time by two small helpers and stored as signed numbers, so system colours are
 * negative.
 */
#include "numbers.h"

#include <QLatin1StringView>

#include <array>

namespace numbers {

namespace {

// Red is in the lowest byte and blue in the third: rgb(192, 220, 192) is 0xC0DCC0, and rgb(128, 0,
// 0) is simply 128.
constexpr qint32 rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

// The top byte marks a system colour, so the signed result is negative: index 15 gives 0xFF00000F,
// which is -16777201.
constexpr qint32 system(int index)
{
    return qint32(0xFF000000u | unsigned(index));
}

struct NamedColour
{
    const char *name;
    qint32 value;
};

// The size must equal the number of rows, as a surplus slot would hold a null name. System index
// 25 has no name here, so the indices jump from 24 to 26.
constexpr std::array<NamedColour, 52> kColours{{
    {"clBlack", rgb(0, 0, 0)},
    {"clMaroon", rgb(128, 0, 0)},
    {"clGreen", rgb(0, 128, 0)},
    {"clOlive", rgb(128, 128, 0)},
    {"clNavy", rgb(0, 0, 128)},
    {"clPurple", rgb(128, 0, 128)},
    {"clTeal", rgb(0, 128, 128)},
    {"clGray", rgb(128, 128, 128)},
    {"clSilver", rgb(192, 192, 192)},
    {"clRed", rgb(255, 0, 0)},
    {"clLime", rgb(0, 255, 0)},
    {"clYellow", rgb(255, 255, 0)},
    {"clBlue", rgb(0, 0, 255)},
    {"clFuchsia", rgb(255, 0, 255)},
    {"clAqua", rgb(0, 255, 255)},
    {"clWhite", rgb(255, 255, 255)},
    {"clMoneyGreen", rgb(192, 220, 192)},
    {"clSkyBlue", rgb(166, 202, 240)},
    {"clCream", rgb(255, 251, 240)},
    {"clMedGray", rgb(160, 160, 164)},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", system(0)},
    {"clBackground", system(1)},
    {"clActiveCaption", system(2)},
    {"clInactiveCaption", system(3)},
    {"clMenu", system(4)},
    {"clWindow", system(5)},
    {"clWindowFrame", system(6)},
    {"clMenuText", system(7)},
    {"clWindowText", system(8)},
    {"clCaptionText", system(9)},
    {"clActiveBorder", system(10)},
    {"clInactiveBorder", system(11)},
    {"clAppWorkSpace", system(12)},
    {"clHighlight", system(13)},
    {"clHighlightText", system(14)},
    {"clBtnFace", system(15)},
    {"clBtnShadow", system(16)},
    {"clGrayText", system(17)},
    {"clBtnText", system(18)},
    {"clInactiveCaptionText", system(19)},
    {"clBtnHighlight", system(20)},
    {"cl3DDkShadow", system(21)},
    {"cl3DLight", system(22)},
    {"clInfoText", system(23)},
    {"clInfoBk", system(24)},
    {"clHotLight", system(26)},
    {"clGradientActiveCaption", system(27)},
    {"clGradientInactiveCaption", system(28)},
    {"clMenuHighlight", system(29)},
    {"clMenuBar", system(30)},
}};

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

std::optional<qint32> parseInteger(QStringView text, HexPrefixes prefixes)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    // The sign comes before the prefix, so "-$10" is -16 while "$-10" is refused.
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    const bool xPrefix = prefixes == HexPrefixes::DollarOrX;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (xPrefix && i < n && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (xPrefix && i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Refuses a text that ends before its first digit: empty, only spaces, a lone sign or a lone
    // prefix.
    if (i == n)
        return std::nullopt;

    // Decimal: up to 2^31 (only with a minus sign); hexadecimal: 32 bits.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    // The limit is checked after each digit, so the value is at most 0xFFFFFFFF before the next
    // multiplication and 64 bits cannot overflow, however long the text is.
    quint64 value = 0;
    for (; i < n; ++i) {
        // The digit reader accepts A to F in both bases; the comparison with the base is what
        // refuses them in a decimal number.
        const int d = hexDigit(text[i]);
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * quint64(base) + quint64(d);
        if (value > limit)
            return std::nullopt;
    }
    // The negation is done unsigned because the smallest number has no positive signed
    // counterpart: for "-2147483648" the bits 0x80000000 negate to themselves and convert to the
    // right value. "$FFFFFFFF" becomes -1.
    const quint32 bits = quint32(value);
    return qint32(negative ? 0u - bits : bits);
}

std::optional<qint32> colourIdentifier(QStringView text)
{
    // The whole name must match, without trimming: "clRed " with a trailing space is not found.
    for (const NamedColour &c : kColours) {
        if (text.compare(QLatin1StringView(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    }
    return std::nullopt;
}

} // namespace numbers
