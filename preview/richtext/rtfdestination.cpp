#include "rtfdestination.h"

#include "rtfparser.h"
#include "rtfsink.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSizeF>
#include <QtEndian>

namespace {

// Largest shown picture side, in pixels of 1/96 inch (about 5 metres).
constexpr qreal MaxPictureSide = 20000;

int clampHalfPoints(int value)
{
    return qBound(2, value, 3276);
}

int clampTwips(int value)
{
    // About 14 metres either way: enough for any page, small enough that
    // pixel conversions stay finite and sane.
    return qBound(-800000, value, 800000);
}

} // namespace

void RtfDestination::controlWord(const QByteArray &, bool, int)
{
}

void RtfDestination::controlSymbol(char)
{
}

void RtfDestination::text(const QString &)
{
}

void RtfDestination::bytes(const QByteArray &)
{
}

void RtfDestination::binary(const QByteArray &)
{
}

// --- document text -------------------------------------------------------

void RtfTextDestination::controlWord(const QByteArray &word, bool hasParameter, int parameter)
{
    RtfCharFormat &chars = m_parser.charFormat();
    RtfParagraphFormat &paragraph = m_parser.paragraphFormat();
    RtfSink *sink = m_parser.sink();
    const bool on = !hasParameter || parameter != 0;
    const int value = hasParameter ? parameter : 0;

    if (word == "par" || word == "sect") {
        m_parser.prepareContent();
        sink->endParagraph(paragraph, m_parser.textStyle());
    } else if (word == "line") {
        m_parser.prepareContent();
        sink->appendLineBreak(m_parser.textStyle());
    } else if (word == "tab") {
        text(QStringLiteral("\t"));
    } else if (word == "page") {
        if (!paragraph.inTable) {
            m_parser.prepareContent();
            sink->pageBreak(paragraph, m_parser.textStyle());
        }
    } else if (word == "cell" || word == "nestcell") {
        m_parser.endCell();
    } else if (word == "row" || word == "nestrow") {
        m_parser.endRow();
    } else if (word == "trowd") {
        m_parser.resetRowDefinition();
    } else if (word == "trleft") {
        m_parser.rowDefinition().left = clampTwips(value);
    } else if (word == "trql") {
        m_parser.rowDefinition().alignment = RtfTableRow::Left;
    } else if (word == "trqc") {
        m_parser.rowDefinition().alignment = RtfTableRow::Center;
    } else if (word == "trqr") {
        m_parser.rowDefinition().alignment = RtfTableRow::Right;
    } else if (word == "clcbpat") {
        m_parser.setCellBackground(qMax(0, value));
    } else if (word == "tqr") {
        m_tabType = RtfTabStop::Right;
    } else if (word == "tqc") {
        m_tabType = RtfTabStop::Center;
    } else if (word == "tqdec") {
        m_tabType = RtfTabStop::Decimal;
    } else if (word == "tx") {
        if (paragraph.tabs.size() < 64)
            paragraph.tabs.append(RtfTabStop{clampTwips(value), m_tabType});
        m_tabType = RtfTabStop::Left;
    } else if (word == "cellx") {
        m_parser.appendCellEdge(clampTwips(value));
    } else if (word == "intbl") {
        paragraph.inTable = on;
    } else if (word == "itap") {
        paragraph.inTable = value > 0;
    } else if (word == "plain") {
        m_parser.resetCharFormat();
    } else if (word == "b") {
        chars.bold = on;
    } else if (word == "i") {
        chars.italic = on;
    } else if (word == "ulnone") {
        chars.underline = false;
    } else if (word.startsWith("ul") && word != "ulc") {
        // \ul and its styles (\uldb, \ulw, \ulwave, ...) all underline.
        chars.underline = on;
    } else if (word == "v" || word == "webhidden") {
        chars.hidden = on;
    } else if (word == "strike" || word == "striked") {
        chars.strike = on;
    } else if (word == "f") {
        chars.font = qMax(0, value);
    } else if (word == "fs") {
        chars.halfPoints = hasParameter && parameter > 0 ? clampHalfPoints(parameter) : 24;
    } else if (word == "cf") {
        chars.foreground = qMax(0, value);
    } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
        chars.background = qMax(0, value);
    } else if (word == "super") {
        chars.verticalAlignment = RtfCharFormat::Superscript;
    } else if (word == "sub") {
        chars.verticalAlignment = RtfCharFormat::Subscript;
    } else if (word == "nosupersub") {
        chars.verticalAlignment = RtfCharFormat::Baseline;
    } else if (word == "pard") {
        paragraph = RtfParagraphFormat();
    } else if (word == "ql") {
        paragraph.alignment = RtfParagraphFormat::Left;
    } else if (word == "qc") {
        paragraph.alignment = RtfParagraphFormat::Center;
    } else if (word == "qr") {
        paragraph.alignment = RtfParagraphFormat::Right;
    } else if (word == "qj" || word == "qd") {
        paragraph.alignment = RtfParagraphFormat::Justify;
    } else if (word == "li" || word == "lin") {
        paragraph.leftIndent = clampTwips(value);
    } else if (word == "ri" || word == "rin") {
        paragraph.rightIndent = clampTwips(value);
    } else if (word == "fi") {
        paragraph.firstLineIndent = clampTwips(value);
    } else if (word == "sb") {
        paragraph.spaceBefore = clampTwips(value);
    } else if (word == "sa") {
        paragraph.spaceAfter = clampTwips(value);
    } else if (word == "sl") {
        paragraph.lineSpacing = clampTwips(value);
    } else if (word == "slmult") {
        paragraph.lineMultiple = on;
    } else if (word == "deff") {
        m_parser.setDefaultFont(qMax(0, value));
    } else if (word == "ansi") {
        m_parser.setDocumentCodePage(1252);
    } else if (word == "mac") {
        m_parser.setDocumentCodePage(10000);
    } else if (word == "pc") {
        m_parser.setDocumentCodePage(437);
    } else if (word == "pca") {
        m_parser.setDocumentCodePage(850);
    } else if (word == "ansicpg") {
        m_parser.setDocumentCodePage(value);
    } else if (word == "emdash") {
        text(QString(QChar(0x2014)));
    } else if (word == "endash") {
        text(QString(QChar(0x2013)));
    } else if (word == "bullet") {
        text(QString(QChar(0x2022)));
    } else if (word == "lquote") {
        text(QString(QChar(0x2018)));
    } else if (word == "rquote") {
        text(QString(QChar(0x2019)));
    } else if (word == "ldblquote") {
        text(QString(QChar(0x201c)));
    } else if (word == "rdblquote") {
        text(QString(QChar(0x201d)));
    } else if (word == "emspace") {
        text(QString(QChar(0x2003)));
    } else if (word == "enspace") {
        text(QString(QChar(0x2002)));
    } else if (word == "qmspace") {
        text(QString(QChar(0x2005)));
    } else if (word == "zwj") {
        text(QString(QChar(0x200d)));
    } else if (word == "zwnj") {
        text(QString(QChar(0x200c)));
    }
    // Anything else changes nothing that is shown.
}

void RtfTextDestination::controlSymbol(char symbol)
{
    switch (symbol) {
    case '~':
        text(QString(QChar(0x00a0)));
        break;
    case '-':
        text(QString(QChar(0x00ad)));
        break;
    case '_':
        text(QString(QChar(0x2011)));
        break;
    case '\\':
    case '{':
    case '}':
        text(QString(QChar::fromLatin1(symbol)));
        break;
    case '\t':
        text(QStringLiteral("\t"));
        break;
    default:
        break;
    }
}

void RtfTextDestination::text(const QString &text)
{
    if (m_parser.charFormat().hidden)
        return;
    m_parser.prepareContent();
    m_parser.sink()->appendText(text, m_parser.textStyle());
}

void RtfTextDestination::finish()
{
    m_parser.sink()->finish(m_parser.paragraphFormat());
}

// --- font table ----------------------------------------------------------

void RtfFontTableDestination::controlWord(const QByteArray &word, bool hasParameter, int parameter)
{
    if (word == "f") {
        commit();
        m_index = hasParameter ? qMax(0, parameter) : 0;
        m_codePage = 0;
        m_parser.setGroupCodePage(m_parser.documentCodePage());
    } else if (word == "fcharset") {
        m_codePage = RtfCodePage::fromCharset(parameter);
        // The name of a symbol font is ordinary text.
        m_parser.setGroupCodePage(m_codePage > 0 && m_codePage != RtfCodePage::Symbol ? m_codePage
                                                                                       : m_parser.documentCodePage());
    } else if (word == "cpg") {
        if (RtfCodePage::isKnown(parameter)) {
            m_codePage = parameter;
            m_parser.setGroupCodePage(m_codePage);
        }
    }
}

void RtfFontTableDestination::text(const QString &text)
{
    for (const QChar c : text) {
        if (c == u';')
            commit();
        else
            m_name.append(c);
    }
}

void RtfFontTableDestination::finish()
{
    commit();
}

void RtfFontTableDestination::commit()
{
    if (m_index >= 0) {
        RtfFont font;
        font.name = m_name.trimmed();
        font.codePage = m_codePage;
        m_parser.setFont(m_index, font);
    }
    m_index = -1;
    m_codePage = 0;
    m_name.clear();
}

// --- colour table --------------------------------------------------------

void RtfColorTableDestination::controlWord(const QByteArray &word, bool, int parameter)
{
    const int component = qBound(0, parameter, 255);
    if (word == "red") {
        m_red = component;
        m_set = true;
    } else if (word == "green") {
        m_green = component;
        m_set = true;
    } else if (word == "blue") {
        m_blue = component;
        m_set = true;
    }
}

void RtfColorTableDestination::text(const QString &text)
{
    for (const QChar c : text) {
        if (c != u';')
            continue;
        m_parser.appendColor(m_set ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_set = false;
    }
}

// --- pictures ------------------------------------------------------------

void RtfPictureDestination::controlWord(const QByteArray &word, bool hasParameter, int parameter)
{
    const int value = hasParameter ? parameter : 0;
    if (word == "pngblip")
        m_kind = Png;
    else if (word == "jpegblip")
        m_kind = Jpeg;
    else if (word == "dibitmap")
        m_kind = Dib;
    else if (word == "wbitmap" || word == "wmetafile" || word == "emfblip" || word == "macpict"
             || word == "pmmetafile")
        m_kind = Unsupported;
    else if (word == "picwgoal")
        m_goalWidth = qMax(0, clampTwips(value));
    else if (word == "pichgoal")
        m_goalHeight = qMax(0, clampTwips(value));
    else if (word == "picscalex")
        m_scaleX = qBound(1, value, 10000);
    else if (word == "picscaley")
        m_scaleY = qBound(1, value, 10000);
}

void RtfPictureDestination::bytes(const QByteArray &data)
{
    for (const char c : data) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        if (m_nibble < 0) {
            m_nibble = v;
        } else {
            m_data.append(char(m_nibble * 16 + v));
            m_nibble = -1;
        }
    }
}

void RtfPictureDestination::binary(const QByteArray &data)
{
    m_data.append(data);
}

QByteArray RtfPictureDestination::bmpFromDib(const QByteArray &dib)
{
    if (dib.size() < 16)
        return {};
    const auto *p = reinterpret_cast<const uchar *>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(p);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 bitCount = 0;
    quint32 colorsUsed = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        bitCount = qFromLittleEndian<quint16>(p + 10);
    } else if (headerSize >= 40) {
        bitCount = qFromLittleEndian<quint16>(p + 14);
        compression = qFromLittleEndian<quint32>(p + 16);
        colorsUsed = qFromLittleEndian<quint32>(p + 32);
    } else {
        return {};
    }
    quint64 paletteEntries = colorsUsed;
    if (paletteEntries == 0 && bitCount > 0 && bitCount <= 8)
        paletteEntries = quint64(1) << bitCount;
    quint64 offset = 14 + quint64(headerSize) + paletteEntries * (headerSize == 12 ? 3 : 4);
    if (headerSize == 40 && (compression == 3 || compression == 6))
        offset += compression == 3 ? 12 : 16; // bit field masks after the header
    if (offset > quint64(dib.size()) + 14)
        return {};

    QByteArray bmp(14, '\0');
    auto *h = reinterpret_cast<uchar *>(bmp.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), h + 2);
    qToLittleEndian<quint32>(quint32(offset), h + 10);
    bmp.append(dib);
    return bmp;
}

void RtfPictureDestination::finish()
{
    if (m_kind == Unsupported || m_data.isEmpty())
        return;
    QByteArray data = m_data;
    QByteArray format;
    switch (m_kind) {
    case Png:
        format = "png";
        break;
    case Jpeg:
        format = "jpeg";
        break;
    case Dib:
        data = bmpFromDib(m_data);
        format = "bmp";
        break;
    default:
        break; // let the reader guess
    }
    if (data.isEmpty())
        return;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (format.isEmpty())
        reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;

    // Shown size in pixels of 1/96 inch (15 twips).
    qreal width = m_goalWidth > 0 ? m_goalWidth / 15.0 : image.width();
    qreal height = m_goalHeight > 0 ? m_goalHeight / 15.0 : image.height();
    width = qBound<qreal>(1, width * m_scaleX / 100.0, MaxPictureSide);
    height = qBound<qreal>(1, height * m_scaleY / 100.0, MaxPictureSide);
    m_parser.appendImage(image, QSizeF(width, height));
}
