#include "rtfcodepage.h"

int RtfCodePage::fromCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;    // ANSI
    case 1: return 0;       // default: the document's
    case 2: return 1252;    // symbol fonts: bytes are glyph numbers
    case 77: return 10000;  // Mac Roman
    case 78: return 10001;  // Mac Japanese
    case 128: return 932;   // Shift JIS
    case 129: return 949;   // Hangul
    case 130: return 1361;  // Johab
    case 134: return 936;   // GB2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Eastern Europe
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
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
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
    return "cp" + QByteArray::number(codePage);
}

bool RtfCodePage::isKnown(int codePage)
{
    if (codePage <= 0)
        return false;
    return QStringDecoder(decoderName(codePage).constData()).isValid();
}

QString RtfCodePage::decode(int codePage, const QByteArray &bytes)
{
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        auto decoder = std::make_shared<QStringDecoder>(decoderName(codePage).constData());
        if (!decoder->isValid())
            decoder = std::make_shared<QStringDecoder>("windows-1252");
        if (!decoder->isValid())
            decoder = std::make_shared<QStringDecoder>(QStringConverter::Latin1);
        it = m_decoders.insert(codePage, decoder);
    }
    QStringDecoder &decoder = *it.value();
    decoder.resetState();
    return decoder.decode(bytes);
}
