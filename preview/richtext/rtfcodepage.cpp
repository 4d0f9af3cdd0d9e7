/*
 * Turns the character set numbers of RTF fonts into Windows code pages, decodes bytes in those
 * pages, and maps symbol font glyph numbers to Unicode. Character sets and decoding meet in the
 * code page number: a charset gives the number, the number gives a decoder name, and the name
 * opens a QStringDecoder that is cached under the number. Symbol fonts bypass the decoders and go
 * through fixed tables.
 */
#include "rtfcodepage.h"

int RtfCodePage::fromCharset(int charset)
{
    switch (charset) {
    case 0: return 1252; // ANSI
    case 1: return 0; // default: the document's
    case 2: return Symbol; // symbol fonts: bytes are glyph numbers
    case 77: return 10000; // Mac Roman
    case 78: return 10001; // Mac Japanese
    case 128: return 932; // Shift JIS
    case 129: return 949; // Hangul
    case 130: return 1361; // Johab
    case 134: return 936; // GB2312
    case 136: return 950; // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874; // Thai
    case 238: return 1250; // Eastern Europe
    case 254: return 437; // PC 437
    case 255: return 850; // OEM
    // An unlisted character set gives 0 like charset 1, so the caller falls back to the document's
    // code page.
    default: return 0;
    }
}

QByteArray RtfCodePage::decoderName(int codePage)
{
    switch (codePage) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1361: return "johab";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: break;
    }
    // Thai and the 1250 to 1258 family follow one naming pattern, so 1251 gives "windows-1251";
    // other numbers get a "cp" name that the decoder may not know.
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
    return "cp" + QByteArray::number(codePage);
}

QChar RtfCodePage::symbolChar(const QString &fontName, uchar glyph)
{
    // The prefix test also takes in names such as "Wingdings 2". This branch returns in every
    // case, so Wingdings glyphs do not reach the Greek tables below.
    if (fontName.startsWith(u"Wingdings", Qt::CaseInsensitive)) {
        switch (glyph) {
        case 0x6c: return QChar(0x25cf); // black circle
        case 0x6e: return QChar(0x25a0); // black square
        case 0x71: return QChar(0x2751); // shadowed white square
        case 0x76: return QChar(0x2756); // diamond minus white X
        case 0x9f: return QChar(0x2022);
        case 0xa7: return QChar(0x25aa); // small black square
        case 0xa8: return QChar(0x25fb); // white medium square
        case 0xd8: return QChar(0x27a2); // arrowhead
        case 0xfb: return QChar(0x2717); // ballot X
        case 0xfc: return QChar(0x2713); // check mark
        default: return QChar(glyph);
        }
    }
    // The Symbol font: Greek letters and common signs.
    static const char16_t upperGreek[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lowerGreek[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    // The tables hold one UTF-16 unit per glyph in glyph order, so their 26 entries must stay
    // aligned: 0x44 is index 3, a capital delta.
    if (glyph >= 0x41 && glyph <= 0x5a)
        return QChar(upperGreek[glyph - 0x41]);
    if (glyph >= 0x61 && glyph <= 0x7a)
        return QChar(lowerGreek[glyph - 0x61]);
    switch (glyph) {
    case 0x22: return QChar(0x2200);
    case 0x24: return QChar(0x2203);
    case 0x2a: return QChar(0x2217);
    case 0x2d: return QChar(0x2212);
    case 0xa3: return QChar(0x2264);
    case 0xa5: return QChar(0x221e);
    case 0xa7: return QChar(0x2663);
    case 0xa8: return QChar(0x2666);
    case 0xa9: return QChar(0x2665);
    case 0xaa: return QChar(0x2660);
    case 0xac: return QChar(0x2190);
    case 0xad: return QChar(0x2191);
    case 0xae: return QChar(0x2192);
    case 0xaf: return QChar(0x2193);
    case 0xb0: return QChar(0x00b0);
    case 0xb1: return QChar(0x00b1);
    case 0xb3: return QChar(0x2265);
    case 0xb4: return QChar(0x00d7);
    case 0xb7: return QChar(0x2022);
    case 0xb8: return QChar(0x00f7);
    case 0xb9: return QChar(0x2260);
    case 0xbb: return QChar(0x2248);
    case 0xbc: return QChar(0x2026);
    case 0xd6: return QChar(0x221a);
    case 0xd7: return QChar(0x22c5);
    case 0xe5: return QChar(0x2211);
    case 0xf2: return QChar(0x222b);
    default: return QChar(glyph);
    }
}

bool RtfCodePage::isKnown(int codePage)
{
    // 0 stands for the document's code page and is not one itself.
    if (codePage <= 0)
        return false;
    return QStringDecoder(decoderName(codePage).constData()).isValid();
}

QString RtfCodePage::decode(int codePage, const QByteArray &bytes)
{
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        auto decoder = std::make_shared<QStringDecoder>(decoderName(codePage).constData());
        // The fallback is stored under the requested number, so an unknown code page is looked up
        // by name just once per object.
        if (!decoder->isValid())
            decoder = std::make_shared<QStringDecoder>("windows-1252");
        if (!decoder->isValid())
            decoder = std::make_shared<QStringDecoder>(QStringConverter::Latin1);
        it = m_decoders.insert(codePage, decoder);
    }
    QStringDecoder &decoder = *it.value();
    // The cached decoder is shared by successive calls; without the reset, a double-byte character
    // cut off at the end of one call could affect the next.
    decoder.resetState();
    return decoder.decode(bytes);
}
