/*
 * Checks the RTF reader by comparing what it leaves in a QTextDocument with expected text,
 * formats, tables and pictures. Small helpers flatten a document into strings or lists, so that
 * most tests are tables of RTF snippets with one expected value per row. Qt Test calls a slot
 * ending in _data first, then runs the slot of the same name once for each row. Most snippets are
 * only the body; the test slot wraps them in a header and closing brace. RTF lengths are in twips,
 * and 15 of them make one pixel of the document.
 */
#include "rtfreader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The document's paragraphs, table cells included, joined by '|'.
QString blocksText(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'|');
}

// Reads into a temporary document and returns only its text. Pass a pointer to also learn whether
// the data was taken as RTF; the text is returned in both cases.
QString read(const QByteArray &data, bool *isRtf = nullptr)
{
    QTextDocument document;
    const bool rtf = RtfReader::read(data, &document);
    if (isRtf)
        *isRtf = rtf;
    return blocksText(document);
}

// Looks only at direct children of the root frame, so a table inside another would not be listed.
// The pointers belong to the document and end with it.
QList<QTextTable *> tablesOf(const QTextDocument &document)
{
    QList<QTextTable *> result;
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            result << table;
    }
    return result;
}

// Cells as "a,b;c,d"; paragraphs inside a cell joined by '|'.
QString cellsText(QTextTable *table)
{
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QStringList paragraphs;
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                paragraphs << it.currentBlock().text();
            cells << paragraphs.join(u'|');
        }
        rows << cells.join(u',');
    }
    return rows.join(u';');
}

// Holds the size at which the picture is shown, which may differ from its own pixel size, and
// whether real image data stands behind it.
struct Image
{
    QSizeF size;
    bool decoded = false;
};

QList<Image> images(const QTextDocument &document)
{
    QList<Image> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Pictures are stored inline, as fragments whose character format carries the image's
            // name and size.
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            // The format only names the picture. The pixels are a document resource looked up by
            // that name, so a missing or null image leaves decoded false.
            const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(image.name()));
            result << Image{QSizeF(image.width(), image.height()),
                            resource.typeId() == QMetaType::QImage && !resource.value<QImage>().isNull()};
        }
    }
    return result;
}

// The 4 by 3 size is what the rows below expect when a picture has neither goal size nor scaling.
// Unequal sides reveal a swap of width and height.
QByteArray imageBytes(const char *format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The outer group is left open so that a test can append its body and the closing brace. Font 0 is
// the default; colour 1 is red and 2 is #008000, while the empty first entry stands for the
// default colour.
const char FontHeader[]
    = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}";

} // namespace

// The documents are local to each test or helper call, so no slot depends on what another one has
// read.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    // Each body is placed inside a complete RTF group by text(), so the rows hold only the part
    // that matters.
    void text_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("paragraphs") << QByteArray("One\\par Two") << "One|Two";
        // The final mark ends the paragraph that is already there; opening a new block at once
        // would leave an empty one at the end.
        QTest::newRow("last paragraph mark adds no empty paragraph") << QByteArray("One\\par") << "One";
        // The second mark closes a paragraph without text, which is a real blank line and has to
        // stay, unlike the one after a final mark.
        QTest::newRow("blank paragraphs kept") << QByteArray("One\\par\\par Two") << "One||Two";
        QTest::newRow("section end is a paragraph end") << QByteArray("One\\sect Two") << "One|Two";
        QTest::newRow("escaped characters") << QByteArray("a\\{b\\}c\\\\d") << "a{b}c\\d";
        QTest::newRow("tab") << QByteArray("a\\tab b") << "a\tb";
        // The break becomes U+2028 inside the same block, so no '|' appears in the result.
        QTest::newRow("line break") << QByteArray("a\\line b") << QString::fromUtf8("a\u2028b");
        QTest::newRow("non breaking space, soft and hard hyphens")
            << QByteArray("a\\~b\\-c\\_d") << QString::fromUtf8("a\u00a0b\u00adc\u2011d");
        QTest::newRow("quotes and dashes")
            << QByteArray("\\lquote a\\rquote \\ldblquote b\\rdblquote \\emdash\\endash\\bullet")
            << QString::fromUtf8("‘a’“b”—–•");
        QTest::newRow("starred destination skipped") << QByteArray("a{\\*\\generator Foo 1.0;}b") << "ab";
        // The star tells a reader to skip a destination it does not know, nested groups included.
        // Without it, as in the next row, only the word is ignored and the text of the group
        // stays.
        QTest::newRow("unknown starred destination skipped") << QByteArray("a{\\*\\zzz secret {x}}b") << "ab";
        QTest::newRow("unknown word ignored, its text kept") << QByteArray("a{\\zzz shown}b") << "ashownb";
        QTest::newRow("information skipped") << QByteArray("{\\info{\\title T}{\\author A}}x") << "x";
        QTest::newRow("style sheet skipped") << QByteArray("{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}x") << "x";
        QTest::newRow("header and footer skipped") << QByteArray("{\\header H}{\\footerr F}x") << "x";
        QTest::newRow("tables of fonts and colours not shown")
            << QByteArray("{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}x") << "x";
        // The list text group holds a ready-made bullet for readers without list support, so it is
        // kept. The starred group describes the same bullet as properties and would show it twice.
        QTest::newRow("list number as text, starred list properties skipped")
            << QByteArray("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Item") << QString::fromUtf8("·\tItem");
        QTest::newRow("list properties without star skipped")
            << QByteArray("{\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}Item") << "Item";
        QTest::newRow("list text") << QByteArray("{\\listtext 1.\\tab}First") << "1.\tFirst";
        // Only the stored result is shown. The instruction must vanish with or without its star,
        // which the next row checks.
        QTest::newRow("field result shown, instruction skipped")
            << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt lien}}") << "lien";
        QTest::newRow("field instruction without star skipped")
            << QByteArray("{\\field{\\fldinst PAGE}{\\fldrslt 1}}") << "1";
        // Hidden text ends at the group's end or at the word with a zero parameter. Here "hidden"
        // and "c" go, which leaves a, b and d.
        QTest::newRow("hidden text dropped") << QByteArray("a{\\v hidden}b\\v c\\v0 d") << "abd";
        // The space ends the control word and is not data. The three bytes xyz are then skipped by
        // count, and b is text again.
        QTest::newRow("binary data in text skipped") << QByteArray("a\\bin3 xyzb") << "ab";
        QTest::newRow("paragraph in a group") << QByteArray("{a\\par}b") << "a|b";
    }

    void text()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        bool isRtf = false;
        // The header's trailing space ends the control word, so it adds no blank before the body.
        QCOMPARE(read("{\\rtf1\\ansi " + body + "}", &isRtf), expected);
        QVERIFY(isRtf);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");

        // Byte 80 tells Windows-1252 from Latin-1: the first has the euro sign there, the second a
        // control character.
        QTest::newRow("windows-1252 by default")
            << QByteArray("{\\rtf1 Caf\\'e9 \\'80}") << QString::fromUtf8("Café €");
        QTest::newRow("raw high bytes as windows-1252") << QByteArray("{\\rtf1 Caf\xe9}") << QString::fromUtf8("Café");
        QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                     << QString::fromUtf8("Привет");
        // The same byte E9 gives two letters, because the character set of the current font
        // decides how bytes are decoded.
        QTest::newRow("font character set") << QByteArray(
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial;}}\\f1\\'e9\\f0\\'e9}")
                                            << QString::fromUtf8("йé");
        QTest::newRow("font code page") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1253 Arial;}}\\f0\\'e1}")
                                        << QString::fromUtf8("α");
        // No font is selected in the text, so the character set must come from the default font,
        // although the header names that font before the table defines it.
        QTest::newRow("default font character set")
            << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f1\\fcharset238 Arial;}}\\'9a}") << QString::fromUtf8("š");
        // The two escapes form one character, so bytes have to be gathered before decoding;
        // decoded one by one they would give no valid text.
        QTest::newRow("double byte code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << QString::fromUtf8("あ");
        QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac \\'8e}") << QString::fromUtf8("é");
        QTest::newRow("unknown code page keeps windows-1252")
            << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << QString::fromUtf8("é");
        QTest::newRow("unicode, default one fallback") << QByteArray("{\\rtf1 \\u8364?x}") << QString::fromUtf8("€x");
        QTest::newRow("uc1") << QByteArray("{\\rtf1 \\uc1\\u8364?x}") << QString::fromUtf8("€x");
        // With no substitute announced nothing is skipped. The space only ends the control word,
        // so it does not appear either.
        QTest::newRow("uc0") << QByteArray("{\\rtf1 \\uc0\\u8364 x}") << QString::fromUtf8("€x");
        // An escaped byte counts as one substitute character, not as four characters of source:
        // both escapes are dropped and x remains.
        QTest::newRow("uc2 with escaped fallback")
            << QByteArray("{\\rtf1 \\uc2\\u233\\'65\\'27x}") << QString::fromUtf8("éx");
        // A whole control word counts as one substitute, so the dash is dropped together with its
        // delimiting space.
        QTest::newRow("fallback counts a control word")
            << QByteArray("{\\rtf1 \\uc1\\u233\\emdash x}") << QString::fromUtf8("éx");
        // Three substitutes are announced but the group closes first. The count must not carry on
        // outside, or it would swallow "ab".
        QTest::newRow("fallback stops at a group end")
            << QByteArray("{\\rtf1 {\\uc3\\u233}ab}") << QString::fromUtf8("éab");
        // The zero set in the inner group ends with it. Outside, the default of one applies again
        // and the '?' is dropped.
        QTest::newRow("uc is scoped to its group")
            << QByteArray("{\\rtf1 {\\uc0\\u233 }\\u233?}") << QString::fromUtf8("éé");
        // The parameter is a signed 16-bit number, so negative values wrap: -4064 + 65536 = 61472,
        // which is U+F020.
        QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-4064?}") << QString(QChar(0xf020));
        // The values wrap to D83D and DE00, the two halves of U+1F600. The substitute '?' between
        // them is skipped and must not keep them from joining.
        QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}")
                                        << QString::fromUtf8("\U0001F600");
        // A first half without its second cannot stand in a string as a character, so U+FFFD takes
        // its place.
        QTest::newRow("lone surrogate replaced") << QByteArray("{\\rtf1 \\u-10179?x}") << QString::fromUtf8("\uFFFDx");
        // In the symbol font bytes are glyph numbers: B7 is a bullet, "a" an alpha, B3 a "greater
        // or equal" sign. After the group the same byte B7 is a middle dot again.
        QTest::newRow("symbol font glyphs")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset2 Symbol;}}{\\f3 \\'b7 a\\'b3}\\'b7}")
            << QString::fromUtf8("• α≥·");
        // -3913 wraps to U+F0B7, a private code for glyph B7, and the font in use gives its
        // meaning. In the symbol font it becomes a bullet and the escaped byte after it is dropped
        // as the substitute; outside such a font the private code is kept.
        QTest::newRow("symbol font glyphs as private unicode")
            << QByteArray("{\\rtf1{\\fonttbl{\\f3\\fcharset2 Symbol;}{\\f4\\fcharset2 Wingdings;}}"
                          "{\\f3\\u-3913\\'b7}{\\f4\\u-3880?\\'a7}\\u-3913?}")
            << QString::fromUtf8("•➢▪\uF0B7");
        // The number is too large for any character and yields nothing, yet its substitute is
        // still skipped.
        QTest::newRow("unicode out of range ignored") << QByteArray("{\\rtf1 \\u99999999?x}") << "x";
    }

    void decoding()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        QCOMPARE(read(data), expected);
    }

    void characterFormat_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strike");
        // The colour is a name such as "#008000". Empty means that no foreground was set at all,
        // which differs from an explicit black.
        QTest::addColumn<QString>("color"); // empty: the default colour

        // Without any size word the text is 12 points, the RTF default of 24 half points.
        QTest::newRow("defaults") << QByteArray("X") << "Arial" << 12.0 << false << false << false << false << "";
        QTest::newRow("font") << QByteArray("\\f1 X") << "Times New Roman" << 12.0 << false << false << false << false
                              << "";
        // A number missing from the font table leaves the family unset; it does not fall back to
        // the default font.
        QTest::newRow("missing font") << QByteArray("\\f7 X") << "" << 12.0 << false << false << false << false << "";
        QTest::newRow("size") << QByteArray("\\fs36 X") << "Arial" << 18.0 << false << false << false << false << "";
        // Sizes are in half points, so 21 is 10.5; dividing in whole numbers would lose the half.
        QTest::newRow("odd half points") << QByteArray("\\fs21 X") << "Arial" << 10.5 << false << false << false
                                         << false << "";
        QTest::newRow("size zero is the default")
            << QByteArray("\\fs0 X") << "Arial" << 12.0 << false << false << false << false << "";
        // The number does not fit in 32 bits. It must end at the upper limit of 1638 points and
        // not wrap round to a small or negative size.
        QTest::newRow("huge size clamped")
            << QByteArray("\\fs99999999999 X") << "Arial" << 1638.0 << false << false << false << false << "";
        QTest::newRow("bold") << QByteArray("\\b X") << "Arial" << 12.0 << true << false << false << false << "";
        QTest::newRow("bold off") << QByteArray("\\b a\\b0 X") << "Arial" << 12.0 << false << false << false << false
                                  << "";
        QTest::newRow("italic") << QByteArray("\\i X") << "Arial" << 12.0 << false << true << false << false << "";
        QTest::newRow("underline") << QByteArray("\\ul X") << "Arial" << 12.0 << false << false << true << false << "";
        QTest::newRow("double underline")
            << QByteArray("\\uldb X") << "Arial" << 12.0 << false << false << true << false << "";
        QTest::newRow("underline none") << QByteArray("\\ul a\\ulnone X") << "Arial" << 12.0 << false << false << false
                                        << false << "";
        QTest::newRow("underline zero") << QByteArray("\\ul a\\ul0 X") << "Arial" << 12.0 << false << false << false
                                        << false << "";
        QTest::newRow("strike") << QByteArray("\\strike X") << "Arial" << 12.0 << false << false << false << true << "";
        QTest::newRow("strike zero") << QByteArray("\\strike a\\strike0 X") << "Arial" << 12.0 << false << false
                                     << false << false << "";
        QTest::newRow("colour") << QByteArray("\\cf2 X") << "Arial" << 12.0 << false << false << false << false
                                << "#008000";
        QTest::newRow("colour zero is the default")
            << QByteArray("\\cf1 a\\cf0 X") << "Arial" << 12.0 << false << false << false << false << "";
        QTest::newRow("colour out of the table")
            << QByteArray("\\cf99 X") << "Arial" << 12.0 << false << false << false << false << "";
        // Closing the group brings back all the character properties in force when it was opened,
        // including font, size and colour.
        QTest::newRow("group end restores") << QByteArray("{\\b\\i\\ul\\f1\\fs40\\cf1 a}X") << "Arial" << 12.0 << false
                                            << false << false << false << "";
        QTest::newRow("plain resets") << QByteArray("\\b\\i\\strike\\f1\\fs40\\cf1 a\\plain X") << "Arial" << 12.0
                                      << false << false << false << false << "";
        // \pard resets the paragraph only. Bold and the 40 half points, 20 points, carry on into
        // the next paragraph.
        QTest::newRow("paragraph reset keeps characters")
            << QByteArray("\\b\\fs40 a\\par\\pard X") << "Arial" << 20.0 << true << false << false << false << "";
    }

    void characterFormat()
    {
        QFETCH(QByteArray, body);
        QTextDocument document;
        QVERIFY(RtfReader::read(QByteArray(FontHeader) + body + "}", &document));
        // The search respects case, and X is the only capital of that letter in a body, so text
        // placed before it to set up a state is not matched.
        const QTextCursor found = document.find(QStringLiteral("X"), 0, QTextDocument::FindCaseSensitively);
        QVERIFY(!found.isNull());
        // The cursor stands at the end of the match and charFormat() describes the character
        // before it, which is the X itself.
        const QTextCharFormat format = found.charFormat();
        const QStringList families = format.fontFamilies().toStringList();
        // value(0) gives an empty string when no family is set, which is what the missing font row
        // expects.
        QTEST(families.value(0), "family");
        QTEST(format.fontPointSize(), "pointSize");
        QTEST(format.fontWeight() >= QFont::Bold, "bold");
        QTEST(format.fontItalic(), "italic");
        QTEST(format.fontUnderline(), "underline");
        QTEST(format.fontStrikeOut(), "strike");
        // The property is tested first because foreground() returns a default brush when none is
        // set, and that would look like a real colour.
        QTEST(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name() : QString(),
              "color");
    }

    void verticalAlignmentAndBackground()
    {
        QTextDocument document;
        // The last letter follows the closed groups and shows that raised text, lowered text and
        // highlighting all end with them. Colour 2 of the shared header is the green expected
        // below.
        RtfReader::read(QByteArray(FontHeader) + "a{\\super S}{\\sub B}{\\highlight2 H}N}", &document);
        auto formatOf = [&](const char *text) {
            return document.find(QString::fromLatin1(text), 0, QTextDocument::FindCaseSensitively).charFormat();
        };
        QCOMPARE(formatOf("S").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(formatOf("B").verticalAlignment(), QTextCharFormat::AlignSubScript);
        QCOMPARE(formatOf("H").background().color(), QColor(0, 128, 0));
        QCOMPARE(formatOf("N").verticalAlignment(), QTextCharFormat::AlignNormal);
        QVERIFY(!formatOf("N").hasProperty(QTextFormat::BackgroundBrush));
    }

    void blockFormat_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<qreal>("left");
        QTest::addColumn<qreal>("right");
        QTest::addColumn<qreal>("indent");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("bottom");
        QTest::addColumn<int>("lineHeightType");
        QTest::addColumn<qreal>("lineHeight");

        const int left = Qt::AlignLeft;
        const int single = QTextBlockFormat::SingleHeight;
        // Lengths in pixels of 1/96 inch: 15 twips each.
        QTest::newRow("defaults") << QByteArray("X") << left << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << single << 0.0;
        QTest::newRow("centred") << QByteArray("\\qc X") << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                 << single << 0.0;
        QTest::newRow("right") << QByteArray("\\qr X") << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                               << single << 0.0;
        QTest::newRow("justified") << QByteArray("\\qj X") << int(Qt::AlignJustify) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                   << single << 0.0;
        QTest::newRow("left after centred")
            << QByteArray("\\qc\\ql X") << left << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << single << 0.0;
        // 1440, 720 and -360 twips divided by 15 give 96, 48 and -24 pixels. A negative first line
        // hangs out to the left of the indent.
        QTest::newRow("indents") << QByteArray("\\li1440\\ri720\\fi-360 X") << left << 96.0 << 48.0 << -24.0 << 0.0
                                 << 0.0 << single << 0.0;
        QTest::newRow("spacing") << QByteArray("\\sb240\\sa120 X") << left << 0.0 << 0.0 << 0.0 << 16.0 << 8.0 << single
                                 << 0.0;
        // The sign of the line spacing chooses its kind: positive is a minimum, negative in the
        // next row an exact height. 360 twips are 24 pixels and 300 are 20.
        QTest::newRow("line spacing at least") << QByteArray("\\sl360 X") << left << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                               << int(QTextBlockFormat::MinimumHeight) << 24.0;
        QTest::newRow("line spacing exactly") << QByteArray("\\sl-300 X") << left << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                              << int(QTextBlockFormat::FixedHeight) << 20.0;
        // With the multiple flag the value counts in 240ths of a line, so 360 / 240 is 150
        // percent.
        QTest::newRow("line spacing multiple") << QByteArray("\\sl360\\slmult1 X") << left << 0.0 << 0.0 << 0.0 << 0.0
                                               << 0.0 << int(QTextBlockFormat::ProportionalHeight) << 150.0;
        QTest::newRow("paragraph reset") << QByteArray("\\qc\\li720\\sb100\\sl360 a\\par\\pard X") << left << 0.0 << 0.0
                                         << 0.0 << 0.0 << 0.0 << single << 0.0;
        QTest::newRow("carried to the next paragraph") << QByteArray("\\qc\\li720 a\\par X") << int(Qt::AlignHCenter)
                                                       << 48.0 << 0.0 << 0.0 << 0.0 << 0.0 << single << 0.0;
        // The alignment and indent come after the X and still apply to it: a paragraph takes the
        // properties in force at its end, so its block cannot be finished when its text begins.
        QTest::newRow("taken at the paragraph mark") << QByteArray("X\\qr\\li150\\par") << int(Qt::AlignRight) << 10.0
                                                     << 0.0 << 0.0 << 0.0 << 0.0 << single << 0.0;
        // With no closing mark the end of the input has to apply the pending properties to the
        // last paragraph.
        QTest::newRow("last paragraph without mark")
            << QByteArray("a\\par\\qc X") << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << single << 0.0;
        // A negative space before the paragraph counts as none, so the margin stays at zero.
        QTest::newRow("negative spacing ignored")
            << QByteArray("\\sb-240 X") << left << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << single << 0.0;
    }

    void blockFormat()
    {
        QFETCH(QByteArray, body);
        QTextDocument document;
        QVERIFY(RtfReader::read("{\\rtf1 " + body + "}", &document));
        const QTextCursor found = document.find(QStringLiteral("X"), 0, QTextDocument::FindCaseSensitively);
        QVERIFY(!found.isNull());
        const QTextBlockFormat format = found.block().blockFormat();
        // The mask keeps the horizontal flags only, so a vertical flag in the format cannot upset
        // the comparison.
        QTEST(int(format.alignment() & Qt::AlignHorizontal_Mask), "alignment");
        QTEST(format.leftMargin(), "left");
        QTEST(format.rightMargin(), "right");
        QTEST(format.textIndent(), "indent");
        QTEST(format.topMargin(), "top");
        QTEST(format.bottomMargin(), "bottom");
        QTEST(format.lineHeightType(), "lineHeightType");
        QTEST(format.lineHeight(), "lineHeight");
    }

    void pageBreak_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("breaks"); // one flag per paragraph

        // A page break inside a paragraph splits it, since the document model can only put a break
        // before a block. The second half carries the flag.
        QTest::newRow("inside a paragraph") << QByteArray("a\\page b") << "a|b"
                                            << "01";
        QTest::newRow("after a paragraph mark") << QByteArray("a\\par\\page b") << "a|b"
                                                << "01";
        // The break opens a new paragraph and the mark then closes it while still empty. The flag
        // stays on that blank one and does not move to b.
        QTest::newRow("before a paragraph mark") << QByteArray("a\\page\\par b") << "a||b"
                                                 << "010";
        QTest::newRow("only on the next paragraph") << QByteArray("a\\page b\\par c") << "a|b|c"
                                                    << "010";
        // The break is dropped without splitting the cell: a and b stay joined. The three blocks
        // are the paragraph before the table, the cell and the paragraph after it.
        QTest::newRow("ignored in a table") << QByteArray("\\trowd\\cellx1000\\intbl a\\page b\\cell\\row") << "|ab|"
                                            << "000";
    }

    void pageBreak()
    {
        QFETCH(QByteArray, body);
        QTextDocument document;
        RtfReader::read("{\\rtf1 " + body + "}", &document);
        QTEST(blocksText(document), "text");
        QString breaks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            breaks += block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? u'1' : u'0';
        QTEST(breaks, "breaks");
    }

    void tabStops_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QTextOption::Tab>>("tabs");

        using Tab = QTextOption::Tab;
        // Positions count from the start of the paragraph's first line.
        QTest::newRow("none") << QByteArray("X") << QList<Tab>{};
        QTest::newRow("left stops") << QByteArray("\\tx1440\\tx2880 X")
                                    << QList<Tab>{Tab(96, QTextOption::LeftTab), Tab(192, QTextOption::LeftTab)};
        // A kind word applies to the one stop that follows it, and the third stop is a left one
        // again. 1500, 3000 and 4500 twips are 100, 200 and 300 pixels.
        QTest::newRow("kinds apply to the next stop only")
            << QByteArray("\\tqr\\tx1500\\tqc\\tx3000\\tx4500 X")
            << QList<Tab>{Tab(100, QTextOption::RightTab), Tab(200, QTextOption::CenterTab),
                          Tab(300, QTextOption::LeftTab)};
        // The decimal stop lines numbers up on a comma, the decimal sign in French text.
        QTest::newRow("decimal stop") << QByteArray("\\tqdec\\tx1500 X")
                                      << QList<Tab>{Tab(100, QTextOption::DelimiterTab, u',')};
        // RTF counts stops from the margin, the document from the line's start: (1500 - 750) / 15
        // = 50. In the next row the difference is negative, so the stop is dropped.
        QTest::newRow("measured from the indent")
            << QByteArray("\\li750\\tx1500 X") << QList<Tab>{Tab(50, QTextOption::LeftTab)};
        QTest::newRow("stop before the indent dropped") << QByteArray("\\li1500\\tx750 X") << QList<Tab>{};
        // The first line starts at 900 - 300 = 600 twips, so the indent lies (900 - 600) / 15 = 20
        // pixels further on. A stop there lines up the text after a list mark.
        QTest::newRow("hanging indent makes a stop at the indent")
            << QByteArray("\\fi-300\\li900 X") << QList<Tab>{Tab(20, QTextOption::LeftTab)};
        QTest::newRow("paragraph reset drops stops") << QByteArray("\\tx1440 a\\par\\pard X") << QList<Tab>{};
    }

    void tabStops()
    {
        QFETCH(QByteArray, body);
        QTextDocument document;
        RtfReader::read("{\\rtf1 " + body + "}", &document);
        const QTextCursor found = document.find(QStringLiteral("X"), 0, QTextDocument::FindCaseSensitively);
        QVERIFY(!found.isNull());
        QTEST(found.block().blockFormat().tabPositions(), "tabs");
    }

    void pictures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSizeF>("size");

        const QByteArray png = imageBytes("PNG");
        const QByteArray pngHex = png.toHex();
        QByteArray wrappedHex = pngHex;
        // Working from the end backwards keeps the positions still to come valid, as an insertion
        // moves only what follows it.
        for (qsizetype i = wrappedHex.size() - 32; i > 0; i -= 32)
            wrappedHex.insert(i, "\r\n");
        // A BMP file starts with a 14-byte file header that a bitmap inside RTF does not have, so
        // it is cut off to get the embedded form.
        const QByteArray dib = imageBytes("BMP").mid(14);

        QTest::newRow("png in hex") << "{\\pict\\pngblip\\picw4\\pich3 " + pngHex + "}" << 1 << QSizeF(4, 3);
        QTest::newRow("png in hex over several lines")
            << "{\\pict\\pngblip\r\n" + wrappedHex + "\r\n}" << 1 << QSizeF(4, 3);
        // The byte count comes before the data, because raw PNG bytes may contain braces and
        // backslashes that must not be read as RTF.
        QTest::newRow("png in binary") << "{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}"
                                       << 1 << QSizeF(4, 3);
        QTest::newRow("jpeg") << "{\\pict\\jpegblip " + imageBytes("JPEG").toHex() + "}" << 1 << QSizeF(4, 3);
        QTest::newRow("device independent bitmap") << "{\\pict\\dibitmap0 " + dib.toHex() + "}" << 1 << QSizeF(4, 3);
        // No format word is given, so the type has to be recognised from the bytes themselves.
        QTest::newRow("format guessed from the data") << "{\\pict " + pngHex + "}" << 1 << QSizeF(4, 3);
        // The goal size is in twips and replaces the picture's own size: 1500 / 15 by 750 / 15
        // gives 100 by 50.
        QTest::newRow("shown size from the goal")
            << "{\\pict\\pngblip\\picwgoal1500\\pichgoal750 " + pngHex + "}" << 1 << QSizeF(100, 50);
        // The scales are percentages applied to each side: half of 4 is 2 and twice 3 is 6.
        QTest::newRow("scaled") << "{\\pict\\pngblip\\picscalex50\\picscaley200 " + pngHex + "}" << 1 << QSizeF(2, 6);
        // Goal times scale would overflow 32 bits, so the width must be limited to 20000. The
        // height has neither goal nor scale and keeps its own 3.
        QTest::newRow("huge goal clamped")
            << "{\\pict\\pngblip\\picwgoal2147483647\\picscalex2147483647 " + pngHex + "}" << 1 << QSizeF(20000, 3);
        // No picture may appear in these rows, and the undecoded data must not turn up as text
        // either; the slot checks both.
        QTest::newRow("metafile not shown") << QByteArray("{\\pict\\wmetafile8 0102030405}") << 0 << QSizeF();
        QTest::newRow("corrupt png") << QByteArray("{\\pict\\pngblip 89504e470d0a1a0a0000}") << 0 << QSizeF();
        QTest::newRow("half of a png") << "{\\pict\\pngblip " + pngHex.left(pngHex.size() / 2) + "}" << 0 << QSizeF();
        QTest::newRow("bitmap header lying about its size")
            << QByteArray("{\\pict\\dibitmap0 ffffff7f0400000003000000010020000000000000}") << 0 << QSizeF();
        QTest::newRow("empty picture") << QByteArray("{\\pict\\pngblip}") << 0 << QSizeF();
        // Writers store the picture twice, the second time for older readers. Both groups hold the
        // same PNG data here, so a count of one shows that the second was skipped.
        QTest::newRow("shape picture once")
            << "{\\*\\shppict{\\pict\\pngblip " + pngHex + "}}{\\nonshppict{\\pict\\wmetafile8 " + pngHex + "}}" << 1
            << QSizeF(4, 3);
        // The inner group also holds hexadecimal digits. They must not be added to the picture's
        // data, which would spoil the start of the PNG.
        QTest::newRow("nested starred group in a picture")
            << "{\\pict{\\*\\blipuid 0123456789abcdef}\\pngblip " + pngHex + "}" << 1 << QSizeF(4, 3);
    }

    void pictures()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QTextDocument document;
        // Words directly before and after the picture show that the text goes on at the right
        // place once the group ends.
        RtfReader::read("{\\rtf1 before" + body + "after}", &document);
        const QList<Image> found = images(document);
        QCOMPARE(found.size(), count);
        if (count > 0) {
            QVERIFY(found.first().decoded);
            QTEST(found.first().size, "size");
        }
        // Each inline picture stands in the text as one replacement character. Without it the two
        // words must meet, so no picture data has leaked between them.
        QCOMPARE(document.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("beforeafter"));
    }

    void tables_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("cells"); // one entry per table
        QTest::addColumn<QString>("text"); // a document never starts with a table: a paragraph comes first

        const QByteArray row = "\\trowd\\cellx2000\\cellx4000";
        QTest::newRow("two by two") << "Avant\\par " + row + "\\intbl A\\cell B\\cell\\row " + row
                + "\\intbl C\\cell D\\cell\\row\\pard Apres"
                                    << QStringList{"A,B;C,D"} << "Avant|A|B|C|D|Apres";
        // The definition comes after the cells it describes, so the reader can settle the row's
        // layout only at the row mark.
        QTest::newRow("row defined after its cells")
            << QByteArray("\\intbl A\\cell B\\cell\\trowd\\cellx2000\\cellx4000\\row\\pard x") << QStringList{"A,B"}
            << "|A|B|x";
        // The third cell lies beyond the single defined edge, yet it gets its own column, so no
        // text is lost.
        QTest::newRow("more cells than defined")
            << QByteArray("\\trowd\\cellx1000\\intbl A\\cell B\\cell C\\cell\\row\\pard") << QStringList{"A,B,C"}
            << "|A|B|C|";
        // The input ends before the second row mark; the cells already collected must still make a
        // row.
        QTest::newRow("row not closed at the end")
            << row + "\\intbl A\\cell B\\cell\\row\\intbl C\\cell D\\cell" << QStringList{"A,B;C,D"} << "|A|B|C|D|";
        QTest::newRow("paragraphs in a cell")
            << row + "\\intbl A\\par B\\cell C\\cell\\row\\pard" << QStringList{"A|B,C"} << "|A|B|C|";
        QTest::newRow("empty cells") << row + "\\intbl\\cell B\\cell\\row\\pard" << QStringList{",B"} << "||B|";
        // The row defines two columns but fills one, so each table has an empty second cell. The
        // paragraph between the tables keeps them from being merged into one.
        QTest::newRow("two tables") << row + "\\intbl A\\cell\\row\\pard x\\par " + row + "\\intbl B\\cell\\row\\pard y"
                                    << QStringList{"A,", "B,"} << "|A||x|B||y";
        // Outside a table the mark has no cells to close and is ignored; it does not even end the
        // paragraph.
        QTest::newRow("row mark without a table") << QByteArray("a\\row b") << QStringList{} << "ab";
        // Only the row part is repeated, so all 3000 rows use the single definition at the start.
        // The size also makes work that grows with the square of the row count noticeable.
        QTest::newRow("long table") << row + QByteArray("\\intbl a\\cell b\\cell\\row ").repeated(3000) + "\\pard x"
                                    << QStringList{QStringList(3000, QStringLiteral("a,b")).join(u';')}
                                    << u'|' + QStringList(3000, QStringLiteral("a|b")).join(u'|')
                + QStringLiteral("|x");
        // A row is limited to 64 columns. The first 63 cells stay separate and the other 4937 run
        // together in the last one, 5000 in all, so no text is dropped.
        QTest::newRow("thousands of cells in a row")
            << QByteArray("\\trowd\\cellx1000\\intbl ") + QByteArray("x\\cell ").repeated(5000) + "\\row\\pard"
            << QStringList{QStringList(63, "x").join(u',') + u',' + QString(4937, u'x')}
            << u'|' + QStringList(63, "x").join(u'|') + u'|' + QString(4937, u'x') + u'|';
    }

    void tables()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, cells);
        QTextDocument document;
        RtfReader::read("{\\rtf1 " + body + "}", &document);
        QStringList found;
        for (QTextTable *table : tablesOf(document))
            found << cellsText(table);
        // The lists are compared whole, so a wrong number of tables fails as well as wrong cells.
        QCOMPARE(found, cells);
        QTEST(blocksText(document), "text");
    }

    void tableRowFormat_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<qreal>("leftMargin");
        QTest::addColumn<QList<QTextLength>>("widths");
        QTest::addColumn<QStringList>("backgrounds"); // first row, one per cell

        using L = QTextLength;
        // RTF gives the right edge of each cell, so the widths are differences: 1500 / 15 = 100
        // and (4500 - 1500) / 15 = 200.
        QTest::newRow("cell edges") << QByteArray("\\trowd\\cellx1500\\cellx4500") << int(Qt::AlignLeft) << 0.0
                                    << QList<L>{L(L::FixedLength, 100), L(L::FixedLength, 200)} << QStringList{"", ""};
        // The row starts at 750 twips, a margin of 50 pixels, and the first cell is only as wide
        // as the rest up to its edge: (1500 - 750) / 15 = 50.
        QTest::newRow("row indented") << QByteArray("\\trowd\\trleft750\\cellx1500\\cellx4500") << int(Qt::AlignLeft)
                                      << 50.0 << QList<L>{L(L::FixedLength, 50), L(L::FixedLength, 200)}
                                      << QStringList{"", ""};
        QTest::newRow("row centred") << QByteArray("\\trowd\\trqc\\cellx1500\\cellx4500") << int(Qt::AlignHCenter)
                                     << 0.0 << QList<L>{L(L::FixedLength, 100), L(L::FixedLength, 200)}
                                     << QStringList{"", ""};
        QTest::newRow("row right") << QByteArray("\\trowd\\trqr\\cellx1500\\cellx4500") << int(Qt::AlignRight) << 0.0
                                   << QList<L>{L(L::FixedLength, 100), L(L::FixedLength, 200)} << QStringList{"", ""};
        // Cell properties come before the edge that closes their cell. The shading follows the
        // first edge, so it belongs to the second cell.
        QTest::newRow("shaded cell") << QByteArray("\\trowd\\cellx1500\\clcbpat1\\cellx4500") << int(Qt::AlignLeft)
                                     << 0.0 << QList<L>{L(L::FixedLength, 100), L(L::FixedLength, 200)}
                                     << QStringList{"", "#ff0000"};
        // The table that the slot adds has one colour after the empty entry, so number 9 matches
        // nothing and the cell stays unshaded.
        QTest::newRow("shading outside the colour table")
            << QByteArray("\\trowd\\clcbpat9\\cellx1500\\cellx4500") << int(Qt::AlignLeft) << 0.0
            << QList<L>{L(L::FixedLength, 100), L(L::FixedLength, 200)} << QStringList{"", ""};
        // The second edge lies left of the first and would give a negative width. The cell gets
        // the smallest width instead, one twip or 1/15 pixel.
        QTest::newRow("edges out of order")
            << QByteArray("\\trowd\\cellx4500\\cellx1500") << int(Qt::AlignLeft) << 0.0
            << QList<L>{L(L::FixedLength, 300), L(L::FixedLength, 1.0 / 15)} << QStringList{"", ""};
    }

    void tableRowFormat()
    {
        QFETCH(QByteArray, row);
        QTextDocument document;
        RtfReader::read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}" + row + "\\intbl A\\cell B\\cell\\row}",
                        &document);
        const QList<QTextTable *> found = tablesOf(document);
        QCOMPARE(found.size(), 1);
        const QTextTableFormat format = found.first()->format();
        QTEST(int(format.alignment() & Qt::AlignHorizontal_Mask), "alignment");
        QTEST(format.leftMargin(), "leftMargin");
        QTEST(format.columnWidthConstraints(), "widths");
        QStringList backgrounds;
        // A cell without a background gives a null string, which compares equal to the empty
        // strings in the rows.
        for (int c = 0; c < found.first()->columns(); ++c) {
            const QTextCharFormat cell = found.first()->cellAt(0, c).format();
            backgrounds << (cell.hasProperty(QTextFormat::BackgroundBrush) ? cell.background().color().name()
                                                                           : QString());
        }
        QTEST(backgrounds, "backgrounds");
    }

    // Whatever the damage, the reader must return, still report RTF and keep the text it could
    // read.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");

        // The first brace closes the document. Everything after it is ignored, text as well as
        // further braces.
        QTest::newRow("closing braces in excess") << QByteArray("{\\rtf1 a}}}b") << "a";
        QTest::newRow("closing braces missing") << QByteArray("{\\rtf1 {\\b a") << "a";
        QTest::newRow("cut in a control word") << QByteArray("{\\rtf1 a\\pa") << "a";
        QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 a\\") << "a";
        // One hexadecimal digit is not enough for a byte, so the unfinished escape adds nothing.
        QTest::newRow("cut in an escaped byte") << QByteArray("{\\rtf1 a\\'e") << "a";
        QTest::newRow("cut in the font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << "";
        QTest::newRow("cut in a picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e") << "a";
        // Five substitutes are announced but only x and y are left; the input runs out while they
        // are being skipped.
        QTest::newRow("cut in a unicode fallback") << QByteArray("{\\rtf1 a\\uc5\\u233 xy") << QString::fromUtf8("aé");
        // The count is larger than the data left, so the skip has to stop at the end of the input
        // instead of running past it.
        QTest::newRow("binary length beyond the data") << QByteArray("{\\rtf1 a\\bin2147483647 xyz") << "a";
        // The group's end stops even a huge count: "abc" is swallowed as substitutes, but d lies
        // outside and is kept.
        QTest::newRow("huge fallback count")
            << QByteArray("{\\rtf1 {\\uc2147483647\\u233 abc}d}") << QString::fromUtf8("éd");
        QTest::newRow("huge indents") << QByteArray("{\\rtf1 \\li2147483647\\fi-2147483647\\sl-2147483647 x}") << "x";
        QTest::newRow("huge font and colour numbers") << QByteArray("{\\rtf1 \\f2147483647\\cf2147483647 x}") << "x";
        QTest::newRow("only braces") << QByteArray("{\\rtf1 }}}}{{{{") << "";
        QTest::newRow("empty document") << QByteArray("{\\rtf}") << "";
        QTest::newRow("header only") << QByteArray("{\\rtf") << "";
        // Components outside 0 to 255 and a missing semicolon must not upset the colour table; the
        // text after it still comes through.
        QTest::newRow("colour table without separators")
            << QByteArray("{\\rtf1{\\colortbl\\red300\\green-5\\blue2}\\cf0 x}") << "x";
        QTest::newRow("font table without semicolons")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial}{\\f1 Times}}\\f1 x}") << "x";
        // The word stands in the document's own group and not in one of its own. Skipping to the
        // end of that group would lose the whole text, so a is kept.
        QTest::newRow("destination at the outer level") << QByteArray("{\\rtf1\\info a}") << "a";
        // The length is given because the array would otherwise end at the NUL. The reader drops
        // that byte and goes on with b.
        QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 11) << "ab";
        // A reader calling itself for each group could run out of stack at this depth. Closing
        // must also balance exactly, or y would be lost.
        QTest::newRow("deep nesting") << "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}"
                                      << "xy";
        QTest::newRow("deep nesting never closed") << "{\\rtf1 " + QByteArray(100000, '{') + "x"
                                                   << "x";
        // Skipped groups have to be counted too: the y comes back only when the skip ends at the
        // brace that matches its start.
        QTest::newRow("deep nesting of skipped groups")
            << "{\\rtf1 {\\*\\x " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}y}"
            << "y";
    }

    void malformed()
    {
        QFETCH(QByteArray, data);
        bool isRtf = false;
        QTEST(read(data, &isRtf), "expected");
        QVERIFY(isRtf);
    }

    void formatBeyondDepthLimit()
    {
        // Groups past the nesting limit share the state of the deepest
        // kept group; closing them must not undo the outer groups' state.
        const QByteArray data = "{\\rtf1 " + QByteArray("{\\b").repeated(2000) + " x" + QByteArray(2000, '}') + "y}";
        QTextDocument document;
        RtfReader::read(data, &document);
        QCOMPARE(blocksText(document), QStringLiteral("xy"));
        const QTextCursor x = document.find(QStringLiteral("x"));
        const QTextCursor y = document.find(QStringLiteral("y"));
        // All 2000 groups are closed before y, so it must have the weight of the outermost level,
        // while x has that of the deepest state kept.
        QCOMPARE(x.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(y.charFormat().fontWeight(), int(QFont::Normal));
    }

    void plainText_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isRtf");
        QTest::addColumn<QString>("expected");

        QTest::newRow("ascii lines") << QByteArray("Hello\nWorld") << false << "Hello|World";
        QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9") << false << QString::fromUtf8("Café");
        // E9 followed by a space is not valid UTF-8, so the bytes are taken as Windows-1252, where
        // 80 is the euro sign.
        QTest::newRow("windows-1252") << QByteArray("Caf\xe9 \x80") << false << QString::fromUtf8("Café €");
        // The explicit length of 10 covers the mark and four two-byte units, zeros included. The
        // literal is split after the mark because the C that follows would be read as part of the
        // hexadecimal escape.
        QTest::newRow("utf-16 with byte order mark") << QByteArray("\xff\xfe"
                                                                   "C\0a\0f\0\xe9\0",
                                                                   10)
                                                     << false << QString::fromUtf8("Café");
        // The opening must be complete to count as RTF. Here a letter is missing, so the
        // characters are shown as they stand.
        QTest::newRow("almost rtf") << QByteArray("{\\rt") << false << "{\\rt";
        QTest::newRow("rtf not at the start") << QByteArray("x{\\rtf1 a}") << false << "x{\\rtf1 a}";
        QTest::newRow("empty") << QByteArray() << false << "";
        // Blank characters before the opening brace, or a byte order mark as in the next row, do
        // not hide RTF, whereas any letter does, as in the earlier row with x in front.
        QTest::newRow("rtf after blank lines") << QByteArray(" \r\n{\\rtf1 a}") << true << "a";
        QTest::newRow("rtf after a utf-8 byte order mark") << QByteArray("\xef\xbb\xbf{\\rtf1 a}") << true << "a";
    }

    void plainText()
    {
        QFETCH(QByteArray, data);
        // Starts as true so that the check fails if read() does not write the result for plain
        // text.
        bool isRtf = true;
        const QString text = read(data, &isRtf);
        QTEST(isRtf, "isRtf");
        QTEST(text, "expected");
    }

    void documentClearedFirst()
    {
        QTextDocument document;
        // The old content has a table on purpose, since a frame left behind would show up in the
        // text or in the table count.
        document.setHtml(QStringLiteral("<p>old</p><table><tr><td>x</td></tr></table>"));
        RtfReader::read("{\\rtf1 new\\par\\trowd\\cellx100\\intbl x\\cell\\row}", &document);
        QCOMPARE(blocksText(document), QStringLiteral("new|x|"));
        QVERIFY(document.isUndoRedoEnabled());
        // Undo is enabled again after the load, but its history is empty, so a user cannot undo
        // back into the previous or half-built document.
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(tablesOf(document).size(), 1);
        RtfReader::read("{\\rtf1 new}", &document);
        QCOMPARE(blocksText(document), QStringLiteral("new"));
        QVERIFY(tablesOf(document).isEmpty());
        // The plain text path has to clear the document just as the RTF path does.
        RtfReader::read("plain", &document);
        QCOMPARE(blocksText(document), QStringLiteral("plain"));
        // Without a document there is nothing to fill: the call returns false, even for valid RTF,
        // and does not touch the pointer.
        QVERIFY(!RtfReader::read("{\\rtf1 x}", nullptr));
    }

    // Whole files complement the short snippets, as they combine many features at once. The
    // expected text covers bullets, a table and the quotation marks with their non-breaking
    // spaces.
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");

        QTest::newRow("wordpad") << "wordpad.rtf"
                                 << QString::fromUtf8("Mots croisés|Une grille de 15 × 15 cases.|"
                                                      "Rime : «\u00a0chanson\u00a0» et «\u00a0maison\u00a0».");
        QTest::newRow("word processor") << "word.rtf"
                                        << QString::fromUtf8("Liste des modes|•\tRime phonétique|•\tScrabble|"
                                                             "Lettre|Valeur|A|1|K|10|Voir le site Lexiscan.|Fin");
    }

    void fixtures()
    {
        QFETCH(QString, file);
        QFile input(QStringLiteral(LEXISCAN_FIXTURES_DIR "/rtf/") + file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        bool isRtf = false;
        QTEST(read(input.readAll(), &isRtf), "expected");
        QVERIFY(isRtf);
    }

    // Checks selected features instead of the full text: the headings, at least one table and a
    // decoded first picture.
    void informationDocument()
    {
        QFile input(QStringLiteral(LEXISCAN_SOURCE_DIR "/LexiscanV3.rtf"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QTextDocument document;
        QVERIFY(RtfReader::read(input.readAll(), &document));
        const QString text = document.toPlainText();
        const QStringList modes = {
            QString::fromUtf8("Rime phonétique de :"),
            QStringLiteral("Rime graphique de :"),
            QStringLiteral("Terminant par :"),
            QStringLiteral("Commencant par :"),
            QStringLiteral("Contenant :"),
            QStringLiteral("Mode Scrabble :"),
            QString::fromUtf8("Mode Mot Croisé :"),
            QString::fromUtf8("Définition :"),
            QStringLiteral("Mot(s) approchant :"),
        };
        for (const QString &mode : modes)
            QVERIFY2(text.contains(mode), qPrintable(mode));
        QVERIFY(!tablesOf(document).isEmpty());
        const QList<Image> pictures = images(document);
        QVERIFY(!pictures.isEmpty());
        QVERIFY(pictures.first().decoded);
        // A backslash in the text would mean that a control word was shown instead of interpreted,
        // and a replacement character that some bytes could not be decoded.
        QVERIFY(!text.contains(u'\\'));
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
    }
};

// The application object made here exists before any slot runs, as fonts and images in the
// documents rely on it.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
