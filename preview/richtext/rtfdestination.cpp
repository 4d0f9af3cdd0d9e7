/*
 * Receives the pieces of an RTF stream, one destination class per kind of group, and turns them
 * into formats, table entries, text and pictures. The text destination changes the parser's
 * current character, paragraph and row state, and sends content to the parser's sink with that
 * state. The font and colour tables collect one entry at a time and hand it to the parser at a
 * semicolon, while a picture gathers its data and decodes it in finish(). Because fonts and
 * pictures may still be pending when their group ends, finish() has to follow the last piece of
 * input.
 */
#include "rtfdestination.h"

#include "rtfparser.h"
#include "rtfsink.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSizeF>
#include <QtEndian>

namespace {

// Largest shown picture side, in pixels of 1/96 inch (about 5 metres).
constexpr qreal MaxPictureSide = 20000;

// RTF font sizes are in half points, so the range 2 to 3276 is 1 to 1638 points.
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

// The base handlers ignore their input, so a destination overrides just the events it has a use
// for.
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

namespace {

// What a control word does to the text; spellings with the same effect share one value.
enum class TextWord {
    Unknown,
    Par,
    Line,
    Tab,
    Page,
    Cell,
    Row,
    RowDefault,
    RowLeft,
    RowAlignLeft,
    RowAlignCenter,
    RowAlignRight,
    CellShading,
    CellEdge,
    TabRight,
    TabCenter,
    TabDecimal,
    TabStop,
    InTable,
    TableLevel,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    Strike,
    Font,
    FontSize,
    Foreground,
    Background,
    Super,
    Sub,
    NoSuperSub,
    ParagraphDefault,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    DefaultFont,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    Character, // a word that stands for one character
};

// A default-constructed entry is Unknown, which is what a hash lookup yields for a word missing
// from the table. The character is set for TextWord::Character alone.
struct WordInfo
{
    TextWord word = TextWord::Unknown;
    char16_t character = 0;
};

// The table is built on the first call and shared by all later ones. Names are stored without the
// backslash and compared case-sensitively.
const QHash<QByteArray, WordInfo> &textWords()
{
    static const QHash<QByteArray, WordInfo> words = [] {
        QHash<QByteArray, WordInfo> w;
        auto add = [&w](const char *name, TextWord word) { w.insert(name, WordInfo{word, 0}); };
        auto character = [&w](const char *name, char16_t c) { w.insert(name, WordInfo{TextWord::Character, c}); };
        add("par", TextWord::Par);
        // A section end is treated as a plain paragraph end; no section formatting is kept.
        add("sect", TextWord::Par);
        add("line", TextWord::Line);
        add("tab", TextWord::Tab);
        add("page", TextWord::Page);
        add("cell", TextWord::Cell);
        // Cells and rows of nested tables take the same path as those of outer tables.
        add("nestcell", TextWord::Cell);
        add("row", TextWord::Row);
        add("nestrow", TextWord::Row);
        add("trowd", TextWord::RowDefault);
        add("trleft", TextWord::RowLeft);
        add("trql", TextWord::RowAlignLeft);
        add("trqc", TextWord::RowAlignCenter);
        add("trqr", TextWord::RowAlignRight);
        add("clcbpat", TextWord::CellShading);
        add("cellx", TextWord::CellEdge);
        add("tqr", TextWord::TabRight);
        add("tqc", TextWord::TabCenter);
        add("tqdec", TextWord::TabDecimal);
        add("tx", TextWord::TabStop);
        add("intbl", TextWord::InTable);
        add("itap", TextWord::TableLevel);
        add("plain", TextWord::Plain);
        add("b", TextWord::Bold);
        add("i", TextWord::Italic);
        // \ul and its styles all underline.
        for (const char *name :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            add(name, TextWord::Underline);
        add("ulnone", TextWord::UnderlineNone);
        add("v", TextWord::Hidden);
        add("webhidden", TextWord::Hidden);
        add("strike", TextWord::Strike);
        add("striked", TextWord::Strike);
        add("f", TextWord::Font);
        add("fs", TextWord::FontSize);
        add("cf", TextWord::Foreground);
        add("cb", TextWord::Background);
        // Three words write the same background field, so the last one read wins.
        add("highlight", TextWord::Background);
        add("chcbpat", TextWord::Background);
        add("super", TextWord::Super);
        add("sub", TextWord::Sub);
        add("nosupersub", TextWord::NoSuperSub);
        add("pard", TextWord::ParagraphDefault);
        add("ql", TextWord::AlignLeft);
        add("qc", TextWord::AlignCenter);
        add("qr", TextWord::AlignRight);
        add("qj", TextWord::AlignJustify);
        add("qd", TextWord::AlignJustify);
        add("li", TextWord::LeftIndent);
        add("lin", TextWord::LeftIndent);
        add("ri", TextWord::RightIndent);
        add("rin", TextWord::RightIndent);
        add("fi", TextWord::FirstIndent);
        add("sb", TextWord::SpaceBefore);
        add("sa", TextWord::SpaceAfter);
        add("sl", TextWord::LineSpacing);
        add("slmult", TextWord::LineMultiple);
        add("deff", TextWord::DefaultFont);
        add("ansi", TextWord::Ansi);
        add("mac", TextWord::Mac);
        add("pc", TextWord::Pc);
        add("pca", TextWord::Pca);
        add("ansicpg", TextWord::AnsiCodePage);
        character("emdash", 0x2014);
        character("endash", 0x2013);
        character("bullet", 0x2022);
        character("lquote", 0x2018);
        character("rquote", 0x2019);
        character("ldblquote", 0x201c);
        character("rdblquote", 0x201d);
        character("emspace", 0x2003);
        character("enspace", 0x2002);
        character("qmspace", 0x2005);
        character("zwj", 0x200d);
        character("zwnj", 0x200c);
        return w;
    }();
    return words;
}

} // namespace

// Looks the word up, then either changes the parser's current formats in place or sends content to
// the sink. The references to the formats are fetched anew for each word, and a change affects the
// content that follows it.
void RtfTextDestination::controlWord(const QByteArray &word, bool hasParameter, int parameter)
{
    const WordInfo info = textWords().value(word);
    if (info.word == TextWord::Unknown)
        return; // changes nothing that is shown

    RtfCharFormat &chars = m_parser.charFormat();
    RtfParagraphFormat &paragraph = m_parser.paragraphFormat();
    RtfSink *sink = m_parser.sink();
    // A switch without a parameter turns its property on: \b and \b1 start bold, \b0 ends it.
    const bool on = !hasParameter || parameter != 0;
    const int value = hasParameter ? parameter : 0;

    switch (info.word) {
    case TextWord::Unknown: break;
    case TextWord::Par:
        // As in text(), the parser prepares for content before the sink receives any; keep this
        // order in the cases that call the sink directly.
        m_parser.prepareContent();
        sink->endParagraph(paragraph, m_parser.textStyle());
        break;
    case TextWord::Line:
        m_parser.prepareContent();
        sink->appendLineBreak(m_parser.textStyle());
        break;
    // Sent through text() so that a tab in hidden text is dropped too.
    case TextWord::Tab: text(QStringLiteral("\t")); break;
    case TextWord::Page:
        // A page break inside a table paragraph is ignored; the rest of the row goes on as if it
        // were not there.
        if (!paragraph.inTable) {
            m_parser.prepareContent();
            sink->pageBreak(paragraph, m_parser.textStyle());
        }
        break;
    case TextWord::Cell: m_parser.endCell(); break;
    case TextWord::Row: m_parser.endRow(); break;
    case TextWord::RowDefault: m_parser.resetRowDefinition(); break;
    case TextWord::RowLeft: m_parser.rowDefinition().left = clampTwips(value); break;
    case TextWord::RowAlignLeft: m_parser.rowDefinition().alignment = RtfTableRow::Left; break;
    case TextWord::RowAlignCenter: m_parser.rowDefinition().alignment = RtfTableRow::Center; break;
    case TextWord::RowAlignRight: m_parser.rowDefinition().alignment = RtfTableRow::Right; break;
    // Colours and fonts are table indexes, so negative parameters become 0 here and in the cases
    // below.
    case TextWord::CellShading: m_parser.setCellBackground(qMax(0, value)); break;
    case TextWord::CellEdge: m_parser.appendCellEdge(clampTwips(value)); break;
    case TextWord::TabRight: m_tabType = RtfTabStop::Right; break;
    case TextWord::TabCenter: m_tabType = RtfTabStop::Center; break;
    case TextWord::TabDecimal: m_tabType = RtfTabStop::Decimal; break;
    case TextWord::TabStop:
        // At most 64 tab stops are kept per paragraph, which bounds the list for input that
        // repeats \tx endlessly.
        if (paragraph.tabs.size() < 64)
            paragraph.tabs.append(RtfTabStop{clampTwips(value), m_tabType});
        // An alignment word holds for one stop, even a stop that was not kept: \tqr\tx2880\tx4320
        // gives a right tab at 2880 and a left tab at 4320.
        m_tabType = RtfTabStop::Left;
        break;
    case TextWord::InTable: paragraph.inTable = on; break;
    // \itap gives a nesting depth, of which just "in a table or not" is kept; \itap0 takes the
    // paragraph out of the table.
    case TextWord::TableLevel: paragraph.inTable = value > 0; break;
    case TextWord::Plain: m_parser.resetCharFormat(); break;
    case TextWord::Bold: chars.bold = on; break;
    case TextWord::Italic: chars.italic = on; break;
    case TextWord::Underline: chars.underline = on; break;
    case TextWord::UnderlineNone: chars.underline = false; break;
    case TextWord::Hidden: chars.hidden = on; break;
    case TextWord::Strike: chars.strike = on; break;
    case TextWord::Font: chars.font = qMax(0, value); break;
    // A missing, zero or negative size gives 24 half points, that is 12 points.
    case TextWord::FontSize: chars.halfPoints = hasParameter && parameter > 0 ? clampHalfPoints(parameter) : 24; break;
    case TextWord::Foreground: chars.foreground = qMax(0, value); break;
    case TextWord::Background: chars.background = qMax(0, value); break;
    case TextWord::Super: chars.verticalAlignment = RtfCharFormat::Superscript; break;
    case TextWord::Sub: chars.verticalAlignment = RtfCharFormat::Subscript; break;
    case TextWord::NoSuperSub: chars.verticalAlignment = RtfCharFormat::Baseline; break;
    // Replaces the whole paragraph format, so the tab stops and the inTable flag are reset along
    // with alignment, indents and spacing.
    case TextWord::ParagraphDefault: paragraph = RtfParagraphFormat(); break;
    case TextWord::AlignLeft: paragraph.alignment = RtfParagraphFormat::Left; break;
    case TextWord::AlignCenter: paragraph.alignment = RtfParagraphFormat::Center; break;
    case TextWord::AlignRight: paragraph.alignment = RtfParagraphFormat::Right; break;
    case TextWord::AlignJustify: paragraph.alignment = RtfParagraphFormat::Justify; break;
    case TextWord::LeftIndent: paragraph.leftIndent = clampTwips(value); break;
    case TextWord::RightIndent: paragraph.rightIndent = clampTwips(value); break;
    case TextWord::FirstIndent: paragraph.firstLineIndent = clampTwips(value); break;
    case TextWord::SpaceBefore: paragraph.spaceBefore = clampTwips(value); break;
    case TextWord::SpaceAfter: paragraph.spaceAfter = clampTwips(value); break;
    case TextWord::LineSpacing: paragraph.lineSpacing = clampTwips(value); break;
    case TextWord::LineMultiple: paragraph.lineMultiple = on; break;
    case TextWord::DefaultFont: m_parser.setDefaultFont(qMax(0, value)); break;
    // The four character set words stand for fixed code pages, while \ansicpg passes its own
    // number on unchecked.
    case TextWord::Ansi: m_parser.setDocumentCodePage(1252); break;
    case TextWord::Mac: m_parser.setDocumentCodePage(10000); break;
    case TextWord::Pc: m_parser.setDocumentCodePage(437); break;
    case TextWord::Pca: m_parser.setDocumentCodePage(850); break;
    case TextWord::AnsiCodePage: m_parser.setDocumentCodePage(value); break;
    case TextWord::Character: text(QString(QChar(info.character))); break;
    }
}

// Handles the no-break space, the soft hyphen, the no-break hyphen and the escaped backslash and
// braces. All go through text() and so obey the hidden property; other symbols are dropped.
void RtfTextDestination::controlSymbol(char symbol)
{
    switch (symbol) {
    case '~': text(QString(QChar(0x00a0))); break;
    case '-': text(QString(QChar(0x00ad))); break;
    case '_': text(QString(QChar(0x2011))); break;
    case '\\':
    case '{':
    case '}': text(QString(QChar::fromLatin1(symbol))); break;
    case '\t': text(QStringLiteral("\t")); break;
    default: break;
    }
}

// Hidden text is discarded before prepareContent(), so it leaves no trace in the parser's content
// state or in the sink.
void RtfTextDestination::text(const QString &text)
{
    if (m_parser.charFormat().hidden)
        return;
    m_parser.prepareContent();
    m_parser.sink()->appendText(text, m_parser.textStyle());
}

void RtfTextDestination::finish()
{
    // Passes on the paragraph format in force at the end, since the last paragraph need not have
    // been closed by \par.
    m_parser.sink()->finish(m_parser.paragraphFormat());
}

// --- font table ----------------------------------------------------------

void RtfFontTableDestination::controlWord(const QByteArray &word, bool hasParameter, int parameter)
{
    if (word == "f") {
        // Stores a font still open because its name had no closing semicolon. This must come
        // before m_index is set, as commit() resets the index.
        commit();
        m_index = hasParameter ? qMax(0, parameter) : 0;
        m_codePage = 0;
        // The character set of the preceding font must not decode this name, so the group starts
        // again from the document's code page.
        m_parser.setGroupCodePage(m_parser.documentCodePage());
    } else if (word == "fcharset") {
        // The font keeps the Symbol marker as its code page for later text, although its name is
        // decoded as the document's. For example, \fcharset204 makes both the name and the font's
        // text use 1251.
        m_codePage = RtfCodePage::fromCharset(parameter);
        // The name of a symbol font is ordinary text.
        m_parser.setGroupCodePage(m_codePage > 0 && m_codePage != RtfCodePage::Symbol ? m_codePage
                                                                                      : m_parser.documentCodePage());
    } else if (word == "cpg") {
        // An unknown number leaves the code page from \fcharset in place; a known one replaces it.
        if (RtfCodePage::isKnown(parameter)) {
            m_codePage = parameter;
            m_parser.setGroupCodePage(m_codePage);
        }
    }
}

void RtfFontTableDestination::text(const QString &text)
{
    // A name may arrive in several pieces, so characters are gathered until the semicolon that
    // ends the entry.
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

// Stores the open font, if there is one, and clears the collected state. An index of -1 means that
// no font is open, so in {\f0 Arial;} the semicolon stores the font and the commit from finish()
// stores nothing.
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
    // Keeps the component within the range QColor accepts; 300 becomes 255.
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

// Each semicolon closes one entry, and its position in the table is the index that \cf and \cb
// use. {\colortbl;\red255;} appends an invalid QColor as entry 0 and pure red as entry 1.
void RtfColorTableDestination::text(const QString &text)
{
    for (const QChar c : text) {
        if (c != u';')
            continue;
        // m_set tells an empty entry, which has no colour of its own, from an explicit black with
        // all components 0.
        m_parser.appendColor(m_set ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_set = false;
    }
}

// --- pictures ------------------------------------------------------------

void RtfPictureDestination::controlWord(const QByteArray &word, bool hasParameter, int parameter)
{
    // Sizes are kept in twips and scales in percent. A goal of 0 means that no size was given, and
    // finish() then takes the image's own.
    const int value = hasParameter ? parameter : 0;
    if (word == "pngblip")
        m_kind = Png;
    else if (word == "jpegblip")
        m_kind = Jpeg;
    else if (word == "dibitmap")
        m_kind = Dib;
    else if (word == "wbitmap" || word == "wmetafile" || word == "emfblip" || word == "macpict" || word == "pmmetafile")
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

// Joins pairs of hex digits into bytes and skips other characters, such as line breaks. The first
// digit of a pair waits in m_nibble, even across calls: "4" at the end of one piece and "d" at the
// start of the next give 0x4d.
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
    // Raw bytes need no hex decoding and go into the same buffer as the decoded ones.
    m_data.append(data);
}

// A bitmap in RTF lacks the 14-byte file header that the BMP reader expects. This builds one in
// front of the data, with the offset of the pixels worked out from the bitmap header; an empty
// result means the header makes no sense.
QByteArray RtfPictureDestination::bmpFromDib(const QByteArray &dib)
{
    if (dib.size() < 16)
        return {};
    const auto *p = reinterpret_cast<const uchar *>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(p);
    // The header must lie within the data. With at least 40 bytes required below, this also keeps
    // the reads up to offset 35 inside the buffer.
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 bitCount = 0;
    quint32 colorsUsed = 0;
    quint32 compression = 0;
    // The old 12-byte header has 16-bit dimensions, so its bit count sits at offset 10, and its
    // palette entries take 3 bytes instead of 4.
    if (headerSize == 12) {
        bitCount = qFromLittleEndian<quint16>(p + 10);
    } else if (headerSize >= 40) {
        bitCount = qFromLittleEndian<quint16>(p + 14);
        compression = qFromLittleEndian<quint32>(p + 16);
        colorsUsed = qFromLittleEndian<quint32>(p + 32);
    } else {
        return {};
    }
    // Zero colours used means a full palette at 8 bits or less: 256 entries for 8 bits. The 64-bit
    // type keeps a huge count from wrapping in the multiplication below.
    quint64 paletteEntries = colorsUsed;
    if (paletteEntries == 0 && bitCount > 0 && bitCount <= 8)
        paletteEntries = quint64(1) << bitCount;
    // A 40-byte header with 24 bits and no palette gives 54; with 8 bits and a full palette it
    // gives 14 + 40 + 1024 = 1078.
    quint64 offset = 14 + quint64(headerSize) + paletteEntries * (headerSize == 12 ? 3 : 4);
    if (headerSize == 40 && (compression == 3 || compression == 6))
        offset += compression == 3 ? 12 : 16; // bit field masks after the header
    // The offset counts the new file header, which the data does not contain yet, hence the 14
    // added on the right.
    if (offset > quint64(dib.size()) + 14)
        return {};

    // Bytes 6 to 9 are reserved in the file header and stay zero.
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
    // A picture in a format that cannot be read here is left out without a substitute.
    if (m_kind == Unsupported || m_data.isEmpty())
        return;
    QByteArray data = m_data;
    QByteArray format;
    switch (m_kind) {
    case Png: format = "png"; break;
    case Jpeg: format = "jpeg"; break;
    case Dib:
        data = bmpFromDib(m_data);
        format = "bmp";
        break;
    default: break; // let the reader guess
    }
    if (data.isEmpty())
        return;
    // The buffer works on the local byte array and the reader on the buffer, so both must outlive
    // the reading.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (format.isEmpty())
        reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // Data that does not decode adds nothing to the document, and the text around it goes on.
    if (image.isNull())
        return;

    // Shown size in pixels of 1/96 inch (15 twips).
    qreal width = m_goalWidth > 0 ? m_goalWidth / 15.0 : image.width();
    qreal height = m_goalHeight > 0 ? m_goalHeight / 15.0 : image.height();
    // A goal of 2880 twips is 192 pixels, and a scale of 50 percent makes it 96. The bounds keep
    // at least one pixel and cap what large goals and scales multiply to.
    width = qBound<qreal>(1, width * m_scaleX / 100.0, MaxPictureSide);
    height = qBound<qreal>(1, height * m_scaleY / 100.0, MaxPictureSide);
    // The image keeps its own resolution; the shown size travels beside it.
    m_parser.appendImage(image, QSizeF(width, height));
}
