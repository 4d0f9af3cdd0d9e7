/*
 * Runs scripts through a preview document and checks the state, the page counts and the pixels
 * they produce. RunScriptLine takes one command and RunScript a text of several lines; what they
 * draw is recorded in the document's page store, and renderPage() replays a page into an image to
 * be measured. The store is ready, creating a document or editing a page, and many results depend
 * on which of these a run meets. Coordinates are in hundredths of a millimetre unless a script
 * changes the unit, so 1000 is 10 mm and, at 4 pixels per millimetre, pixel 40.
 */
#include "pagerender.h"
#include "previewdocument.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QColor::name() gives lower-case #rrggbb without alpha, so expected texts must be written in that
// form.
QString colourName(const QColor &c)
{
    return c.name();
}

// A readable summary of one aspect of a preview document.
QString describe(PreviewDocument &doc, const QString &key)
{
    // One text for each key lets a single table compare settings of quite different types.
    PageStore &store = doc.store();
    const DrawState &s = doc.interpreter().FDrawState;
    const PageSetupValues &v = doc.pageSetup();
    if (key == "units")
        return QString::number(int(store.units()));
    if (key == "paper")
        return QStringLiteral("%1 x %2").arg(store.paperWidth()).arg(store.paperHeight());
    if (key == "setup")
        return QStringLiteral("%1,%2,%3,%4,%5,%6")
            .arg(v.marginLeft)
            .arg(v.marginTop)
            .arg(v.marginRight)
            .arg(v.marginBottom)
            .arg(v.pageWidth)
            .arg(v.pageHeight);
    if (key == "useprinter")
        return store.usePrinterOptions() ? "1" : "0";
    if (key == "state") {
        // Indexed by the store's state, so the order of the words must follow the order of that
        // enum.
        static const char *names[] = {"ready", "creating", "printing", "editing"};
        return names[store.state()];
    }
    if (key == "pages")
        return QString::number(store.pageCount());
    // The order is colour, style, mode, width, with the enums as numbers: "#000000 0 4 1" is a
    // black, solid, copying pen of width 1.
    if (key == "pen")
        return QStringLiteral("%1 %2 %3 %4")
            .arg(colourName(s.pen.color))
            .arg(int(s.pen.style))
            .arg(int(s.pen.mode))
            .arg(s.pen.width);
    if (key == "brush")
        return QStringLiteral("%1 %2").arg(colourName(s.brush.color)).arg(int(s.brush.style));
    if (key == "font") {
        QString flags;
        flags += s.font.bold ? 'B' : '-';
        flags += s.font.italic ? 'I' : '-';
        flags += s.font.underline ? 'U' : '-';
        flags += s.font.strikeOut ? 'S' : '-';
        return QStringLiteral("%1 %2 %3 %4").arg(s.font.name).arg(s.font.size).arg(colourName(s.font.color), flags);
    }
    if (key == "colours")
        return QStringLiteral("%1 %2 %3")
            .arg(colourName(store.paperColor()), colourName(store.borderColor()), colourName(store.shadowColor()));
    // A mistyped key gives a text that no row expects, so the row fails instead of passing
    // unnoticed.
    return QStringLiteral("?");
}

// Feeds the commands one at a time. Unlike RunScript this opens no page edit around them, so on a
// ready store BEGINDOC starts a new document and other commands change only the drawing state.
void runLines(PreviewDocument &doc, const QStringList &lines)
{
    for (const QString &line : lines)
        doc.RunScriptLine(line);
}

// Saves the pages of one document and loads them into another.
bool copyPages(PreviewDocument &from, PreviewDocument &into)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    from.store().savePages(&buffer);
    // After writing, the buffer stands at its end, so it must be rewound before the pages can be
    // read.
    buffer.seek(0);
    return into.store().loadPages(&buffer);
}

// Horizontal extent (in mm) of the dark pixels on the row at y mm.
QPair<double, double> darkExtentOnRow(const QImage &image, double yMm, double pxPerMm)
{
    // Looks at the row and its two neighbours, so that rounding or a thin line falling between two
    // pixels is not missed. The rows are not clipped: the position must lie at least one pixel
    // inside the image.
    const int y = qRound(yMm * pxPerMm);
    int first = -1, last = -1;
    for (int dy = -1; dy <= 1; ++dy)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image.pixel(x, y + dy))) {
                // A later row can hold a dark pixel further left, so the first one found is not
                // necessarily the leftmost.
                if (first < 0 || x < first)
                    first = x;
                last = std::max(last, x);
            }
    // A row without ink gives -1 for both ends, which the tests use to mean that nothing was
    // drawn.
    if (first < 0)
        return {-1, -1};
    // Adding one moves from the last pixel's left edge to its right edge: pixels 40 to 199 at 4
    // pixels per millimetre give 10 to 50 mm.
    return {first / pxPerMm, (last + 1) / pxPerMm};
}

// QVERIFY returns from the function it stands in, so a failed save marks the test as failed and
// leaves only this helper.
void writeBitmap(const QString &path, const QColor &colour, QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, format));
}

} // namespace

// Each test builds its own document or store, so nothing drawn or set in one can influence
// another.
class TestInterpreter : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the commands to run one by one, the aspect to look at and its text from
    // describe(). Where a row ends with an unchanged value, the point is that the command was
    // ignored.
    void effects_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QString defaultPen = "#000000 0 4 1";
        QTest::newRow("empty line") << QStringList{""} << "pen" << defaultPen;
        QTest::newRow("pipes only") << QStringList{"|||"} << "state"
                                    << "ready";
        // An unknown command is ignored. The next rows show that command names must match exactly,
        // as neither lower case nor a trailing blank is forgiven.
        QTest::newRow("unknown command") << QStringList{"CIRCLE|1|2|3"} << "pen" << defaultPen;
        QTest::newRow("lower case command") << QStringList{"begindoc"} << "state"
                                            << "ready";
        QTest::newRow("blank after command") << QStringList{"BEGINDOC "} << "state"
                                             << "ready";
        // The name and colour of the initial font come from the platform, so they are read at run
        // time; only the size is fixed here.
        QTest::newRow("initial font") << QStringList{} << "font"
                                      << QStringLiteral("%1 8 %2 ----")
                                             .arg(ScriptInterpreter::initialDrawState().font.name,
                                                  QGuiApplication::palette().color(QPalette::Text).name());

        QTest::newRow("BEGINDOC creates") << QStringList{"BEGINDOC"} << "state"
                                          << "creating";
        // The second number is the brush style: 1 is bsClear, so shapes on a new document are
        // outlined but not filled.
        QTest::newRow("BEGINDOC clears the brush") << QStringList{"BEGINDOC"} << "brush"
                                                   << "#ffffff 1";
        QTest::newRow("BEGINDOC page font") << QStringList{"BEGINDOC"} << "font"
                                            << "Arial 199 #000000 ----";
        QTest::newRow("BEGINDOC ENDDOC") << QStringList{"BEGINDOC", "ENDDOC"} << "pages"
                                         << "1";
        // BEGINDOC opens the first page itself, so two PAGENEW give three pages, not two.
        QTest::newRow("two PAGENEW") << QStringList{"BEGINDOC", "PAGENEW", "PAGENEW", "ENDDOC"} << "pages"
                                     << "3";
        // Outside a document there is no page to end, so nothing is created.
        QTest::newRow("PAGENEW when ready") << QStringList{"PAGENEW"} << "pages"
                                            << "0";
        QTest::newRow("ENDDOC when ready") << QStringList{"ENDDOC"} << "state"
                                           << "ready";
        // The style returns to 0, which is solid, and not to the clear brush that BEGINDOC sets:
        // the first page and the following ones start with different brushes.
        QTest::newRow("PAGENEW resets the brush")
            << QStringList{"BEGINDOC", "BRUSHCOLOR|clRed", "BRUSHSTYLE|bsCross", "PAGENEW"} << "brush"
            << "#ffffff 0";
        // A document draws with a state of its own. The width 9 set inside is dropped at ENDDOC
        // and the 3 from before returns.
        QTest::newRow("ENDDOC gives back the trace-less surface's state")
            << QStringList{"PENSIZE|3", "BEGINDOC", "PENSIZE|9", "ENDDOC"} << "pen"
            << "#000000 0 4 3";

        QTest::newRow("USEPRINT False") << QStringList{"USEPRINT|False"} << "useprinter"
                                        << "0";
        QTest::newRow("USEPRINT 0") << QStringList{"USEPRINT|0"} << "useprinter"
                                    << "0";
        // The bad word fails before the setting is touched, so the 0 from the first command stays.
        QTest::newRow("USEPRINT bad") << QStringList{"USEPRINT|0", "USEPRINT|oui"} << "useprinter"
                                      << "0";

        // A change of unit keeps the physical size: 21000 by 29700 hundredths of a millimetre
        // become 2100 by 2970 tenths.
        QTest::newRow("METRIC converts the paper") << QStringList{"METRIC|LoMetric"} << "paper"
                                                   << "2100 x 2970";
        QTest::newRow("METRIC unit") << QStringList{"METRIC|TWIPS"} << "units" << QString::number(mmTWIPS);
        // An unknown unit is not an error that keeps LoMetric; it switches to HiMetric.
        QTest::newRow("METRIC unknown") << QStringList{"METRIC|LoMetric", "METRIC|cm"} << "units"
                                        << QString::number(mmHiMetric);

        // The unit is changed first, which converts the width to 2100; the height is then taken as
        // 297 in the new unit.
        QTest::newRow("HEIGHT LoMetric paper") << QStringList{"HEIGHT|297|LoMetric|False"} << "paper"
                                               << "2100 x 297";
        // The page setup stays in hundredths of a millimetre whatever the unit, so 297 tenths are
        // stored as 2970.
        QTest::newRow("HEIGHT LoMetric setup") << QStringList{"HEIGHT|297|LoMetric|False"} << "setup"
                                               << "2500,2500,2500,2500,21000,2970";
        QTest::newRow("HEIGHT LoMetric unit")
            << QStringList{"HEIGHT|297|LoMetric|False"} << "units" << QString::number(mmLoMetric);
        QTest::newRow("HEIGHT use printer") << QStringList{"HEIGHT|297|LoMetric|False"} << "useprinter"
                                            << "0";
        QTest::newRow("HEIGHT Inch is HiMetric")
            << QStringList{"HEIGHT|297|Inch|False"} << "units" << QString::number(mmHiMetric);
        // The unit takes effect before the last field is read. A bad boolean therefore leaves the
        // new unit and the converted paper, while the height of 297 is applied neither to the
        // paper nor to the setup.
        QTest::newRow("HEIGHT bad bool keeps the unit")
            << QStringList{"HEIGHT|297|LoMetric|Maybe"} << "units" << QString::number(mmLoMetric);
        QTest::newRow("HEIGHT bad bool keeps the paper") << QStringList{"HEIGHT|297|LoMetric|Maybe"} << "paper"
                                                         << "2100 x 2970";
        QTest::newRow("HEIGHT bad bool keeps the setup") << QStringList{"HEIGHT|297|LoMetric|Maybe"} << "setup"
                                                         << "2500,2500,2500,2500,21000,29700";
        // The boolean is applied before the number is read, so the printer flag changes even
        // though abc is no height.
        QTest::newRow("HEIGHT bad number sets the flag") << QStringList{"HEIGHT|abc|HiMetric|False"} << "useprinter"
                                                         << "0";
        // The paper is never less than 1 unit high, while the setup, as the next row shows with
        // -50, keeps the number as given.
        QTest::newRow("HEIGHT zero floors to one") << QStringList{"HEIGHT|0|HiMetric|0"} << "paper"
                                                   << "21000 x 1";
        QTest::newRow("HEIGHT negative") << QStringList{"HEIGHT|-50|HiMetric|0"} << "setup"
                                         << "2500,2500,2500,2500,21000,-50";
        // 72 points are one inch, which is 2540 hundredths of a millimetre.
        QTest::newRow("WIDTH Points") << QStringList{"WIDTH|72|Points|False"} << "setup"
                                      << "2500,2500,2500,2500,2540,29700";
        // The height left alone is converted too: 29700 / 2540 * 72 is 841.9, rounded to 842
        // points.
        QTest::newRow("WIDTH Points paper") << QStringList{"WIDTH|72|Points|False"} << "paper"
                                            << "72 x 842";
        QTest::newRow("WIDTH missing field") << QStringList{"WIDTH|72|Points"} << "setup"
                                             << "2500,2500,2500,2500,21000,29700";

        // The command gives left, right, top, bottom, while the description prints left, top,
        // right, bottom; that is why 200 and 300 change places.
        QTest::newRow("PAGE order") << QStringList{"PAGE|100|200|300|400"} << "setup"
                                    << "100,300,200,400,21000,29700";
        // Each margin is stored as soon as it is read. The left 100 and the right 200 are
        // therefore in place when the third field fails, and top and bottom keep 2500.
        QTest::newRow("PAGE fails at the third") << QStringList{"PAGE|100|200|x|400"} << "setup"
                                                 << "100,2500,200,2500,21000,29700";
        // Margins are stored as given: the 1 stays 1 although the unit is points, unlike the sizes
        // of HEIGHT and WIDTH.
        QTest::newRow("PAGE not converted") << QStringList{"METRIC|Points", "PAGE|1|2|3|4"} << "setup"
                                            << "1,3,2,4,21000,29700";

        // The command takes one sign and one capital letter. The rows below show that a small
        // letter or two styles in one field change nothing.
        QTest::newRow("FONTSTYLE +B") << QStringList{"FONTSTYLE|+B"} << "font" << describeFont("B---");
        QTest::newRow("FONTSTYLE +B -B") << QStringList{"FONTSTYLE|+B", "FONTSTYLE|-B"} << "font"
                                         << describeFont("----");
        QTest::newRow("FONTSTYLE +b") << QStringList{"FONTSTYLE|+b"} << "font" << describeFont("----");
        QTest::newRow("FONTSTYLE +B+I") << QStringList{"FONTSTYLE|+B+I"} << "font" << describeFont("----");
        QTest::newRow("FONTSTYLE all four")
            << QStringList{"FONTSTYLE|+I", "FONTSTYLE|+U", "FONTSTYLE|+S", "FONTSTYLE|+B", "FONTSTYLE|-U"} << "font"
            << describeFont("BI-S");
        QTest::newRow("FONTNAME FONTSIZE FONTCOLOR")
            << QStringList{"FONTNAME|Courier New", "FONTSIZE|12", "FONTCOLOR|clRed"} << "font"
            << "Courier New 12 #ff0000 ----";
        // The failing size leaves 12 in place, and the following command still runs.
        QTest::newRow("FONTSIZE bad keeps")
            << QStringList{"FONTNAME|Serif", "FONTSIZE|12", "FONTSIZE|12pt", "FONTCOLOR|clNavy"} << "font"
            << "Serif 12 #000080 ----";

        QTest::newRow("PENCOLOR") << QStringList{"PENCOLOR|$000000FF"} << "pen"
                                  << "#ff0000 0 4 1";
        QTest::newRow("PENSIZE") << QStringList{"PENSIZE|25"} << "pen"
                                 << "#000000 0 4 25";
        QTest::newRow("PENSTYLE") << QStringList{"PENSTYLE|psDash"} << "pen"
                                  << "#000000 1 4 1";
        // An unknown style becomes 5, psClear, and an unknown mode below becomes 0, pmBlack: these
        // replace the old value, unlike a bad colour, which keeps the pen as it was.
        QTest::newRow("PENSTYLE unknown") << QStringList{"PENSTYLE|dash"} << "pen"
                                          << "#000000 5 4 1";
        QTest::newRow("PENMODE") << QStringList{"PENMODE|pmXor"} << "pen"
                                 << "#000000 0 13 1";
        QTest::newRow("PENMODE unknown") << QStringList{"PENMODE|xor"} << "pen"
                                         << "#000000 0 0 1";
        QTest::newRow("PENCOLOR bad") << QStringList{"PENSIZE|7", "PENCOLOR|rouge"} << "pen"
                                      << "#000000 0 4 7";
        QTest::newRow("state survives a failing LINE") << QStringList{"PENSIZE|7", "LINE|a"} << "pen"
                                                       << "#000000 0 4 7";
        // On an open page the pen width is converted with the unit so that the line keeps its
        // thickness: 100 hundredths of a millimetre are 10 tenths.
        QTest::newRow("unit change converts the pen")
            << QStringList{"BEGINDOC", "PENSIZE|100", "METRIC|LoMetric"} << "pen"
            << "#000000 0 4 10";

        QTest::newRow("BRUSHCOLOR BRUSHSTYLE") << QStringList{"BRUSHCOLOR|clBlue", "BRUSHSTYLE|bsDiagCross"} << "brush"
                                               << "#0000ff 7";
        // The first command makes the brush clear, so the solid result proves that the unknown
        // name was applied as solid and not skipped.
        QTest::newRow("BRUSHSTYLE unknown is solid") << QStringList{"BRUSHSTYLE|bsClear", "BRUSHSTYLE|none"} << "brush"
                                                     << "#ffffff 0";

        QTest::newRow("paper colours") << QStringList{"PAPERCOLOR|clYellow", "BORDERCOLOR|clNavy",
                                                      "SHADOWCOLOR|$00808080"}
                                       << "colours"
                                       << "#ffff00 #000080 #808080";
        // A bad colour leaves the three defaults. The shadow colour is taken from Qt::gray instead
        // of being written out.
        QTest::newRow("PAPERCOLOR bad") << QStringList{"PAPERCOLOR|jaune"} << "colours"
                                        << "#ffffff #000000 " + QColor(Qt::gray).name();
    }

    void effects()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        PreviewDocument doc;
        runLines(doc, lines);
        QCOMPARE(describe(doc, key), expected);
    }

    // The expected row and ends are in millimetres, so lines drawn in different units can be
    // checked by the same code. A negative start means that no line may appear.
    void drawnLine_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<double>("yMm");
        QTest::addColumn<double>("fromMm");
        QTest::addColumn<double>("toMm");
        QTest::newRow("HiMetric") << "LINE|1000|2000|5000|2000" << 20.0 << 10.0 << 50.0;
        QTest::newRow("LoMetric") << "METRIC|LoMetric\r\nLINE|100|300|500|300" << 30.0 << 10.0 << 50.0;
        // 72 points are one inch, so the line runs from 25.4 to 50.8 mm.
        QTest::newRow("Points") << "METRIC|Points\r\nLINE|72|72|144|72" << 25.4 << 25.4 << 50.8;
        // The unit is a hundredth of an inch: 100 is 25.4 mm and 300 is 76.2 mm.
        QTest::newRow("LoEnglish") << "METRIC|LoEnglish\r\nLINE|100|100|300|100" << 25.4 << 25.4 << 76.2;
        // One unreadable coordinate cancels the whole command; no line is drawn with a replacement
        // value.
        QTest::newRow("fourth field not a number") << "LINE|1000|2000|5000|x" << 20.0 << -1.0 << -1.0;
        // The new unit applies from the next command on, so 200 now means 20 mm. The first line,
        // at 10 mm, is only there to have something drawn before the change.
        QTest::newRow("unit changed on the open page")
            << "LINE|1000|1000|2000|1000\r\nMETRIC|LoMetric\r\nLINE|100|200|500|200" << 20.0 << 10.0 << 50.0;
    }

    void drawnLine()
    {
        QFETCH(QString, script);
        QFETCH(double, yMm);
        QFETCH(double, fromMm);
        QFETCH(double, toMm);
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\n" + script + "\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 1);
        const double pxPerMm = 4;
        const QImage image = renderPage(doc.store(), 0, pxPerMm);
        const auto extent = darkExtentOnRow(image, yMm, pxPerMm);
        if (fromMm < 0) {
            QCOMPARE(extent.first, -1.0);
            return;
        }
        // Half a millimetre is two pixels here, enough for rounding and the thickness of the pen,
        // but far less than a mistaken unit would cause.
        QVERIFY2(qAbs(extent.first - fromMm) <= 0.5, qPrintable(QString::number(extent.first)));
        QVERIFY2(qAbs(extent.second - toMm) <= 0.5, qPrintable(QString::number(extent.second)));
    }

    // The widths are ranges because the installed fonts decide the exact figure; 0 to 0 demands an
    // empty page.
    void text_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("minWidthMm");
        QTest::addColumn<int>("maxWidthMm");
        QTest::newRow("one word") << "TEXTOUT|Bonne|1000|1000" << 5 << 20;
        // The lower limit is as high as the upper limit of the single word, so losing the text
        // after the blank would be noticed.
        QTest::newRow("blanks belong to the text") << "TEXTOUT|Bonne lecture|1000|1000" << 20 << 45;
        QTest::newRow("empty field is skipped") << "TEXTOUT||10|20" << 0 << 0;
        QTest::newRow("missing y") << "TEXTOUT|Bonne|1000" << 0 << 0;
    }

    // Finds the leftmost and rightmost dark pixel of the whole page, which works because the text
    // is the only thing drawn.
    void text()
    {
        QFETCH(QString, line);
        QFETCH(int, minWidthMm);
        QFETCH(int, maxWidthMm);
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nFONTSIZE|12\r\n" + line + "\r\nENDDOC");
        const QImage image = renderPage(doc.store(), 0, 4);
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isDark(image.pixel(x, y))) {
                    first = first < 0 ? x : std::min(first, x);
                    last = std::max(last, x);
                }
        // Four pixels make a millimetre; the division drops any fraction, so less than one
        // millimetre of ink counts as 0.
        const int width = first < 0 ? 0 : (last - first + 1) / 4;
        QVERIFY2(width >= minWidthMm && width <= maxWidthMm, qPrintable(QString::number(width)));
        if (width > 0) // top-left corner at (10 mm, 10 mm)
            QVERIFY(qAbs(first / 4.0 - 10) < 1.5);
    }

    void eachTextInItsOwnFont()
    {
        // The same text in turn regular, bold, regular again and larger,
        // each on a band of its own: each band shows the font asked for.
        PreviewDocument doc;
        doc.RunScript(
            "BEGINDOC\r\nFONTSIZE|12\r\nTEXTOUT|MMMMMM|1000|1000\r\nFONTSTYLE|+B\r\nTEXTOUT|MMMMMM|1000|3000"
            "\r\nFONTSTYLE|-B\r\nTEXTOUT|MMMMMM|1000|5000\r\nFONTSIZE|24\r\nTEXTOUT|MMMMMM|1000|7000\r\nENDDOC");
        const QImage image = renderPage(doc.store(), 0, 4);
        // Each band is 15 mm high and the texts start 20 mm apart, so no band reaches the next
        // text.
        const auto ink = [&](int topMm) { return inkIn(image, QRect(0, topMm * 4, image.width(), 15 * 4)); };
        const int regular = ink(10), bold = ink(30), again = ink(50), larger = ink(70);
        QVERIFY2(regular > 0, qPrintable(QString::number(regular)));
        // Bold must add at least a tenth more ink, which tells it from a regular text drawn twice.
        QVERIFY2(bold > regular * 11 / 10, qPrintable(QStringLiteral("%1 %2").arg(bold).arg(regular)));
        // Exact equality is possible because the two texts differ only by a shift of 40 mm, a
        // whole 160 pixels, so both are smoothed alike.
        QCOMPARE(again, regular);
        // Twice the size covers about four times the area; the limit of three leaves room for
        // rounding.
        QVERIFY2(larger > regular * 3, qPrintable(QStringLiteral("%1 %2").arg(larger).arg(regular)));
    }

    void rotatedText()
    {
        // A quarter turn counter-clockwise: the text rises from its point.
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nFONTSIZE|20\r\nTEXTROTATE|Bonjour|5000|15000|900\r\nENDDOC");
        const QImage image = renderPage(doc.store(), 0, 4);
        // Starts as a null rectangle, which the union ignores, so it ends up as the bounding box
        // of all dark pixels.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isDark(image.pixel(x, y)))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isNull());
        // Written level, the word is much wider than high, so this ratio can hold only if it was
        // turned. The angle field counts tenths of a degree: 900 is 90 degrees.
        QVERIFY2(ink.height() > 2 * ink.width(), qPrintable(QString("%1x%2").arg(ink.width()).arg(ink.height())));
        // The text starts at 50 mm across and 150 mm down, pixels 200 and 600. It must end no
        // lower and begin no further left than that, give or take 4 pixels.
        QVERIFY(ink.bottom() <= 15 * 4 * 10 + 4 && ink.left() >= 50 * 4 - 4);
    }

    // Each row names the colour expected inside a shape. Rows that give only a brush have their
    // rectangle added by fill().
    void fill_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("inside");
        QTest::newRow("BEGINDOC leaves shapes unfilled") << ""
                                                         << "white";
        QTest::newRow("solid brush") << "BRUSHSTYLE|bsSolid\r\nBRUSHCOLOR|clRed"
                                     << "red";
        QTest::newRow("ellipse with a solid brush")
            << "BRUSHSTYLE|bsSolid\r\nBRUSHCOLOR|clBlue\r\nELLIPSE|1000|1000|5000|5000"
            << "blue";
        // A hatched fill must show both the brush colour and the white between its lines.
        QTest::newRow("hatched") << "BRUSHSTYLE|bsCross\r\nBRUSHCOLOR|clRed"
                                 << "hatched";
        // Text is drawn on a box filled with the brush. The dot leaves most of its box empty, so a
        // sample there shows the white brush over the black square, or, with the clear brush of
        // the next row, the square itself.
        QTest::newRow("text box on a dark square")
            << "BRUSHSTYLE|bsSolid\r\nBRUSHCOLOR|clBlack\r\nRECTANGLE|1000|1000|5000|5000\r\nBRUSHCOLOR|"
               "clWhite\r\nFONTSIZE|40\r\nTEXTOUT|.|2000|2000"
            << "white";
        QTest::newRow("clear brush text on a dark square")
            << "BRUSHSTYLE|bsSolid\r\nBRUSHCOLOR|clBlack\r\nRECTANGLE|1000|1000|5000|5000\r\nBRUSHSTYLE|"
               "bsClear\r\nFONTSIZE|40\r\nTEXTOUT|.|2000|2000"
            << "black";
    }

    void fill()
    {
        QFETCH(QString, script);
        QFETCH(QString, inside);
        PreviewDocument doc;
        // A script that already draws an ellipse or a text is left as it is, since an added
        // rectangle would paint over what is being checked.
        const QString shape = script.contains("ELLIPSE") || script.contains("TEXTOUT")
            ? QString()
            : "\r\nRECTANGLE|1000|1000|5000|5000";
        doc.RunScript("BEGINDOC\r\n" + script + shape + "\r\nENDDOC");
        const QImage image = renderPage(doc.store(), 0, 4);
        // Sample an area around (21 mm, 21 mm).
        QSet<QRgb> colours;
        // Pixels 80 to 91 are 20 to 23 mm, well inside the shapes. The area is several pixels wide
        // so that it meets both the lines and the gaps of a hatch, and collecting the colours in a
        // set proves that a plain fill has exactly one.
        for (int y = 80; y < 92; ++y)
            for (int x = 80; x < 92; ++x)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        if (inside == "white")
            QCOMPARE(colours, QSet<QRgb>{0xFFFFFF});
        else if (inside == "black")
            QCOMPARE(colours, QSet<QRgb>{0x000000});
        else if (inside == "red")
            QCOMPARE(colours, QSet<QRgb>{0xFF0000});
        else if (inside == "blue")
            QCOMPARE(colours, QSet<QRgb>{0x0000FF});
        else
            QVERIFY(colours.contains(0xFF0000) && colours.contains(0xFFFFFF));
    }

    // Draws the same page at 6 and at 12 pixels per millimetre and counts the hatch lines over the
    // same 40 mm. A pattern fixed in pixels would show about twice as many lines at the higher
    // resolution.
    void hatchKeepsItsLookAtAnyResolution()
    {
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nBRUSHSTYLE|bsHorizontal\r\nBRUSHCOLOR|clBlack\r\nPENSTYLE|psClear\r\nRECTANGLE|1000|"
                      "1000|6000|6000\r\nENDDOC");
        QList<int> counts;
        for (double pxPerMm : {6.0, 12.0}) {
            const QImage image = renderPage(doc.store(), 0, pxPerMm);
            // Count the dark runs down a vertical line through the rectangle.
            const int x = qRound(30 * pxPerMm);
            int runs = 0;
            bool inRun = false;
            for (int y = qRound(15 * pxPerMm); y < qRound(55 * pxPerMm); ++y) {
                const bool dark = isDark(image.pixel(x, y));
                // A line is counted where light turns to dark, so its thickness in pixels does not
                // matter.
                if (dark && !inRun)
                    ++runs;
                inRun = dark;
            }
            counts << runs;
        }
        // Guards the comparison below, which would also hold if no hatch were drawn at all.
        QVERIFY(counts[0] > 5);
        // A difference of one is allowed because a line may fall just inside or outside the ends
        // of the scan.
        QVERIFY2(qAbs(counts[0] - counts[1]) <= 1, qPrintable(QString("%1 vs %2").arg(counts[0]).arg(counts[1])));
    }

    // The two styles are easily swapped, so each row fixes a direction rather than just the
    // presence of lines.
    void diagonalHatches_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("downToTheRight");
        QTest::newRow("bsFDiagonal: top left to bottom right") << "bsFDiagonal" << true;
        QTest::newRow("bsBDiagonal: bottom left to top right") << "bsBDiagonal" << false;
    }

    void diagonalHatches()
    {
        QFETCH(QString, style);
        QFETCH(bool, downToTheRight);
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nBRUSHSTYLE|" + style
                      + "\r\nBRUSHCOLOR|clBlack\r\nPENSTYLE|psClear\r\nRECTANGLE|1000|1000|6000|6000\r\nENDDOC");
        const QImage image = renderPage(doc.store(), 0, 8);
        // A hatch line goes on a few rows below, as many pixels to the
        // right (top left to bottom right) or to the left; the other way
        // crosses the gap between two lines.
        int right = 0, left = 0;
        // At 8 pixels per millimetre the rectangle covers pixels 80 to 480, so the scan and its
        // neighbours 4 pixels away stay within the hatch.
        for (int y = 100; y < 400; ++y)
            for (int x = 100; x < 400; ++x)
                if (isDark(image.pixel(x, y))) {
                    right += isDark(image.pixel(x + 4, y + 4));
                    left += isDark(image.pixel(x - 4, y + 4));
                }
        // Demands some hatch first; with no dark pixels both counts would be zero.
        QVERIFY2(right + left > 100, qPrintable(QString::number(right + left)));
        // Line thickness lets a few pixels match the wrong direction too, so the right one has to
        // win by more than three to one.
        QVERIFY2(downToTheRight ? right > 3 * left : left > 3 * right,
                 qPrintable(QString("%1 down to the right, %2 down to the left").arg(right).arg(left)));
    }

    // The %1 in each command is replaced by the path of the folder.
    void folderIsNotAFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("RTF") << "RTF|%1";
        QTest::newRow("RTFEXT") << "RTFEXT|%1|1000|1000|9000|9000";
        QTest::newRow("IMGEXT") << "IMGEXT|%1|1000|1000";
    }

    void folderIsNotAFile()
    {
        // A folder counts as a missing file: the command does nothing, and
        // the rich-text commands never reach the window.
        QFETCH(QString, line);
        // Takes the place of the window and notes each request for rich text, so the test can tell
        // a refused command from one handed on.
        struct Recorder : ScriptHost
        {
            QStringList calls;
            void renderRtfCommand(const QString &file) override { calls << "RTF " + file; }
            void renderRtfExtCommand(const QString &file, const QRectF &) override { calls << "RTFEXT " + file; }
        } host;
        QTemporaryDir dir;
        // The folder ends in .rtf, so its name alone gives no reason to refuse it.
        const QString folder = dir.filePath("dossier.rtf");
        QVERIFY(QDir().mkdir(folder));
        PageStore store;
        PageSetupValues setup;
        // The interpreter works on this store and setup, so both are declared before it and
        // outlive it.
        ScriptInterpreter interpreter(store, setup, &host);
        interpreter.RunScript("BEGINDOC\r\n" + line.arg(folder) + "\r\nENDDOC");
        QCOMPARE(host.calls, QStringList());
        QCOMPARE(store.pageCount(), 1);
        // Through the document: the pages made before stay.
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nLINE|1000|1000|5000|1000\r\nPAGENEW\r\nENDDOC");
        // Run on a finished document, the command is applied to the current page, so both pages
        // must remain and the line drawn at 10 mm must still be there.
        doc.RunScript(line.arg(folder));
        QCOMPARE(doc.store().pageCount(), 2);
        QVERIFY(darkExtentOnRow(renderPage(doc.store(), 0, 4), 10, 4).first > 0);
        QCOMPARE(doc.FRichTextShown, false);
    }

    void extremeNumbersDrawSafely_data()
    {
        // Whole-number extremes that must not overflow on the way to the
        // painter (a sanitizer build aborts on any signed overflow).
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("paper");
        // The smallest int has no positive counterpart in 32 bits, so simply changing its sign
        // would already overflow.
        QTest::newRow("rounded corners of the smallest int") << "ROUNDRECT|1000|1000|5000|5000|-2147483648|-2147483648"
                                                             << "21000 x 29700";
        QTest::newRow("rotated by the smallest int") << "TEXTROTATE|Bonjour|5000|5000|-2147483648"
                                                     << "21000 x 29700";
        // Sizes stop at 2000000000 hundredths of a millimetre, or 20 km. In points that is
        // 2000000000 / 2540 * 72, about 56692913; the same limit gives 1133858268 twips and
        // 75590551 pixels in the rows below.
        QTest::newRow("largest height in points") << "HEIGHT|2147483647|Points|False"
                                                  << "595 x 56692913";
        QTest::newRow("largest width in twips") << "WIDTH|2147483647|TWIPS|False"
                                                << "1133858268 x 16838";
        QTest::newRow("largest sizes in pixels") << "HEIGHT|2147483647|Pixel|False\r\nWIDTH|2147483647|Pixel|False"
                                                 << "75590551 x 75590551";
    }

    void extremeNumbersDrawSafely()
    {
        QFETCH(QString, script);
        QFETCH(QString, paper);
        PreviewDocument doc;
        doc.RunScript(script);
        // The script runs once with no document and once inside one, since the numbers take
        // different ways: the first sets up the paper, the second also draws and records a page.
        doc.RunScript("BEGINDOC\r\n" + script + "\r\nLINE|0|0|10|10\r\nENDDOC");
        QCOMPARE(describe(doc, "paper"), paper);
        QCOMPARE(doc.store().pageCount(), 1);
        const PageStore::Page &page = doc.store().page(0);
        // The page's bounds hold the whole sheet (at most 20 km a side).
        QVERIFY(page.size.width() <= 2.0e9 && page.size.height() <= 2.0e9);
        // Only a short line is certain to be drawn, so the recorded bounds can match the sheet
        // only if they are set from the page size.
        QCOMPARE(page.picture.boundingRect().size(), page.size.toSize());
    }

    // The expected colours are the bitwise results of a red pen, FF0000, on white or black. For
    // example pmXor on white gives FFFFFF xor FF0000, which is 00FFFF, and on black it leaves
    // FF0000. Rows come in both grounds where one alone would not tell the mode from another, as
    // with pmMask and pmMerge.
    void penModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("penColour");
        QTest::addColumn<bool>("onBlack");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("pmCopy") << "pmCopy"
                                << "clRed" << false << QRgb(0xFF0000);
        QTest::newRow("pmBlack") << "pmBlack"
                                 << "clRed" << false << QRgb(0x000000);
        QTest::newRow("pmWhite") << "pmWhite"
                                 << "clRed" << true << QRgb(0xFFFFFF);
        QTest::newRow("pmNop") << "pmNop"
                               << "clRed" << false << QRgb(0xFFFFFF);
        QTest::newRow("pmNot on white") << "pmNot"
                                        << "clRed" << false << QRgb(0x000000);
        QTest::newRow("pmNotCopy") << "pmNotCopy"
                                   << "clRed" << false << QRgb(0x00FFFF);
        QTest::newRow("pmXor on white") << "pmXor"
                                        << "clRed" << false << QRgb(0x00FFFF);
        QTest::newRow("pmXor on black") << "pmXor"
                                        << "clRed" << true << QRgb(0xFF0000);
        QTest::newRow("pmNotXor on white") << "pmNotXor"
                                           << "clRed" << false << QRgb(0xFF0000);
        QTest::newRow("pmMask on white") << "pmMask"
                                         << "clRed" << false << QRgb(0xFF0000);
        QTest::newRow("pmMask on black") << "pmMask"
                                         << "clRed" << true << QRgb(0x000000);
        QTest::newRow("pmMerge on black") << "pmMerge"
                                          << "clRed" << true << QRgb(0xFF0000);
        QTest::newRow("pmMerge on white") << "pmMerge"
                                          << "clRed" << false << QRgb(0xFFFFFF);
        QTest::newRow("pmNotMerge on black") << "pmNotMerge"
                                             << "clRed" << true << QRgb(0x00FFFF);
        QTest::newRow("pmNotMask on white") << "pmNotMask"
                                            << "clRed" << false << QRgb(0x00FFFF);
        QTest::newRow("pmMaskPenNot on black") << "pmMaskPenNot"
                                               << "clRed" << true << QRgb(0xFF0000);
        QTest::newRow("pmMaskNotPen on white") << "pmMaskNotPen"
                                               << "clRed" << false << QRgb(0x00FFFF);
        QTest::newRow("pmMergePenNot on white") << "pmMergePenNot"
                                                << "clRed" << false << QRgb(0xFF0000);
        QTest::newRow("pmMergeNotPen on black") << "pmMergeNotPen"
                                                << "clRed" << true << QRgb(0x00FFFF);
    }

    void penModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, penColour);
        QFETCH(bool, onBlack);
        QFETCH(QRgb, expected);
        PreviewDocument doc;
        QString script = "BEGINDOC\r\n";
        // The sheet is white by itself; a black ground is made by a filled square of 100 mm before
        // the pen mode is changed.
        if (onBlack)
            script += "BRUSHSTYLE|bsSolid\r\nBRUSHCOLOR|clBlack\r\nRECTANGLE|0|0|10000|10000\r\n";
        script += "PENSIZE|200\r\nPENCOLOR|" + penColour + "\r\nPENMODE|" + mode
            + "\r\nLINE|1000|5000|9000|5000\r\nENDDOC";
        doc.RunScript(script);
        const QImage image = renderPage(doc.store(), 0, 4);
        // The pen is 2 mm wide and its line runs at 50 mm, so it covers about rows 196 to 203.
        // Pixel 200 lies in its core, away from smoothed edges.
        QCOMPARE(image.pixel(200, 200) & 0xFFFFFF, expected);
    }

    // The area is where red is expected, in whole millimetres; an empty rectangle means that the
    // command must draw nothing.
    void pictures_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QRect>("redAreaMm");
        QTest::newRow("IMGEXT natural size") << "IMGEXT|%1/red.bmp|1000|1000" << QRect(10, 10, 5, 5);
        // The PNG is a valid picture of the same size, so its absence shows that IMGEXT refuses
        // the format, not the file.
        QTest::newRow("IMGEXT with a PNG draws nothing") << "IMGEXT|%1/red.png|1000|1000" << QRect();
        QTest::newRow("IMGEXT missing file") << "IMGEXT|%1/none.bmp|1000|1000" << QRect();
        // Without the proportional flag the square picture fills the whole box, 40 by 20 mm.
        QTest::newRow("IMGEXTEX stretched") << "IMGEXTEX|%1/red.bmp|1000|1000|5000|3000|0|0|0" << QRect(10, 10, 40, 20);
        // Keeping its proportions, a square fits the 40 by 20 mm box at 20 by 20 mm and sits at
        // the left edge.
        QTest::newRow("IMGEXTEX proportional")
            << "IMGEXTEX|%1/red.bmp|1000|1000|5000|3000|True|False|False" << QRect(10, 10, 20, 20);
        // Centred, the 20 mm left over in width are split in two, which moves the picture from 10
        // to 20 mm.
        QTest::newRow("IMGEXTEX proportional centred")
            << "IMGEXTEX|%1/red.bmp|1000|1000|5000|3000|1|0|1" << QRect(20, 10, 20, 20);
        // The picture is smaller than its box, and with the second flag set it may not be
        // enlarged, so it keeps its natural size.
        QTest::newRow("IMGEXTEX shrink only keeps a small picture")
            << "IMGEXTEX|%1/red.bmp|1000|1000|5000|3000|1|1|0" << QRect(10, 10, 5, 5);
        QTest::newRow("IMGEXTEX bad bool draws nothing") << "IMGEXTEX|%1/red.bmp|1000|1000|5000|3000|1|x|0" << QRect();
    }

    void pictures()
    {
        QFETCH(QString, line);
        QFETCH(QRect, redAreaMm);
        QTemporaryDir dir;
        // 20 screen pixels: 5.29 mm at 96 pixels per inch.
        writeBitmap(dir.filePath("red.bmp"), Qt::red, QSize(20, 20), "BMP");
        writeBitmap(dir.filePath("red.png"), Qt::red, QSize(20, 20), "PNG");
        PreviewDocument doc;
        // The line added at 100 mm shows that a refused picture does not stop the script.
        doc.RunScript("BEGINDOC\r\n" + line.arg(dir.path()) + "\r\nLINE|0|10000|20000|10000\r\nENDDOC");
        const QImage image = renderPage(doc.store(), 0, 4);
        QVERIFY(isDark(image.pixel(40, 400))); // the next line ran
        QRect red;
        // Stops above row 400, where the added line lies.
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                    red |= QRect(x, y, 1, 1);
        if (redAreaMm.isNull()) {
            QVERIFY(red.isNull());
            return;
        }
        const QRectF mm(red.x() / 4.0, red.y() / 4.0, red.width() / 4.0, red.height() / 4.0);
        // The tolerances take in that the natural size is 5.29 mm while the table says 5.
        QVERIFY2(qAbs(mm.x() - redAreaMm.x()) < 1 && qAbs(mm.y() - redAreaMm.y()) < 1
                     && qAbs(mm.width() - redAreaMm.width()) < 1.2 && qAbs(mm.height() - redAreaMm.height()) < 1.2,
                 qPrintable(QString("%1,%2 %3x%4").arg(mm.x()).arg(mm.y()).arg(mm.width()).arg(mm.height())));
    }

    void overlayRunsOncePerPageEnd()
    {
        // Drawn with xor, the overlay line disappears if it runs twice on a page.
        PreviewDocument doc;
        // White xor white is black, so one pass shows the line and a second would turn it back to
        // white.
        doc.DrawAdd("PENCOLOR|clWhite");
        doc.DrawAdd("PENMODE|pmXor");
        doc.DrawAdd("LINE|1000|1000|5000|1000");
        doc.RunScript("BEGINDOC\r\nPAGENEW\r\nPAGENEW\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const auto extent = darkExtentOnRow(renderPage(doc.store(), i, 4), 10, 4);
            QVERIFY2(qAbs(extent.first - 10) < 0.5 && qAbs(extent.second - 50) < 0.5, qPrintable(QString::number(i)));
        }
    }

    void overlayClearedDrawsNothing()
    {
        PreviewDocument doc;
        doc.DrawAdd("LINE|1000|1000|5000|1000");
        doc.DrawClear();
        doc.RunScript("BEGINDOC\r\nPAGENEW\r\nENDDOC");
        // 840 by 1188 pixels are the full sheet of 210 by 297 mm. Any pixel that is not pure white
        // counts, so even faint ink would fail.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(inkIn(renderPage(doc.store(), i, 4), QRect(0, 0, 840, 1188)), 0);
    }

    // Commands that open, end or close pages must have no effect inside an overlay, which is
    // itself replayed when a page ends.
    void overlayCannotBreakPages_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::newRow("PAGENEW") << "PAGENEW";
        QTest::newRow("ENDDOC") << "ENDDOC";
        QTest::newRow("BEGINDOC") << "BEGINDOC";
    }

    void overlayCannotBreakPages()
    {
        QFETCH(QString, overlay);
        PreviewDocument doc;
        doc.DrawAdd(overlay);
        doc.DrawAdd("LINE|1000|1000|5000|1000");
        doc.RunScript("BEGINDOC\r\nPAGENEW\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 2);
        QCOMPARE(doc.store().state(), PageStore::Ready);
        // The line after the refused command is still drawn, so the overlay goes on past it.
        QVERIFY(darkExtentOnRow(renderPage(doc.store(), 1, 4), 10, 4).first > 0);
    }

    // On a store that already has pages, RunScript works as an edit of the current page, where
    // BEGINDOC neither removes pages nor leaves a document open. It does still change the drawing
    // state, as the clear brush shows. The same command through RunScriptLine starts a real
    // document.
    void begindocAloneDiscardsPages()
    {
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nPAGENEW\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 2);
        doc.RunScript("BEGINDOC");
        QCOMPARE(doc.store().pageCount(), 2);
        QCOMPARE(doc.store().state(), PageStore::Ready);
        QCOMPARE(doc.interpreter().FDrawState.brush.style, bsClear);
        doc.RunScriptLine("BEGINDOC");
        QCOMPARE(doc.store().state(), PageStore::Creating);
        // The page being drawn is not counted until it is ended, so a document just begun has no
        // pages.
        QCOMPARE(doc.store().pageCount(), 0);
    }

    void scriptDrawsOnTheCurrentPage()
    {
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nPAGENEW\r\nENDDOC");
        // Current page numbers start at 1, while renderPage() takes an index from 0.
        doc.store().setCurrentPageNo(1);
        doc.RunScript("LINE|1000|1000|5000|1000");
        QVERIFY(darkExtentOnRow(renderPage(doc.store(), 0, 4), 10, 4).first > 0);
        // The other page must stay untouched, or the edit has gone further than the current page.
        QCOMPARE(darkExtentOnRow(renderPage(doc.store(), 1, 4), 10, 4).first, -1.0);
        // A single line on a ready store leaves no trace.
        doc.RunScriptLine("LINE|1000|3000|5000|3000");
        QCOMPARE(darkExtentOnRow(renderPage(doc.store(), 0, 4), 30, 4).first, -1.0);
    }

    // A run without any command must leave the page pixel for pixel as it was and bring the store
    // back to ready.
    void emptyScriptKeepsThePage()
    {
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nLINE|1000|1000|5000|1000\r\nENDDOC");
        const QImage before = renderPage(doc.store(), 0, 4);
        doc.RunScript(QString());
        QCOMPARE(doc.store().state(), PageStore::Ready);
        QCOMPARE(renderPage(doc.store(), 0, 4), before);
    }

    void documentLeftOpenContinues()
    {
        PreviewDocument doc;
        // There is no ENDDOC, and the store had no pages, so the document stays open after the
        // run.
        doc.RunScript("BEGINDOC\r\nLINE|1000|1000|5000|1000");
        QCOMPARE(doc.store().state(), PageStore::Creating);
        // The second run finds the document open and draws on the same page instead of starting an
        // edit, hence one page with both lines.
        doc.RunScript("LINE|1000|2000|5000|2000\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 1);
        const QImage image = renderPage(doc.store(), 0, 4);
        QVERIFY(darkExtentOnRow(image, 10, 4).first > 0);
        QVERIFY(darkExtentOnRow(image, 20, 4).first > 0);
    }

    void nestedRunJoinsTheOpenEdit()
    {
        // A run started while another run's edit is open (through message
        // processing) draws into that edit; the outer run still stores it.
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nENDDOC");
        bool nested = false;
        connect(&doc.store(), &PageStore::changed, this, [&] {
            // The flag limits this to one nested run, since that run may report changes of its
            // own, and the state check makes sure that the outer edit is really open.
            if (!nested && doc.store().state() == PageStore::Editing) {
                nested = true;
                doc.RunScript("LINE|1000|2000|5000|2000");
            }
        });
        doc.RunScript("LINE|1000|1000|5000|1000\r\nLINE|1000|3000|5000|3000");
        QVERIFY(nested);
        QCOMPARE(doc.store().state(), PageStore::Ready);
        const QImage image = renderPage(doc.store(), 0, 4);
        // All three lines must be there: losing the first or the last would mean that the inner
        // run had ended or replaced the outer edit.
        for (double y : {10.0, 20.0, 30.0})
            QVERIFY2(darkExtentOnRow(image, y, 4).first > 0, qPrintable(QString::number(y)));
    }

    void lineBreakInsideOneLine()
    {
        // A single line keeps its carriage return inside the last field.
        PreviewDocument doc;
        doc.RunScriptLine("BEGINDOC");
        // Taken as one line, this is not the name of any command, so no page is added and the
        // count stays at 1.
        doc.RunScriptLine("PAGENEW\r\nPAGENEW");
        doc.RunScriptLine("ENDDOC");
        QCOMPARE(doc.store().pageCount(), 1);
        doc.RunScriptLine("FONTNAME|Serif\r\nFONTSIZE|30");
        // The line is split only at the bars, so the second field is the name with the break and
        // the next word attached, and 30 is a field that the command does not use.
        QCOMPARE(doc.interpreter().FDrawState.font.name, QString("Serif\r\nFONTSIZE"));
    }

    // Covers text, shapes and several pages: the loaded copy must render to the same pixels as the
    // document it was saved from.
    void savedPagesLoadBackIdentical()
    {
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nFONTSIZE|14\r\nTEXTOUT|Bonjour|1000|1000\r\nPAGENEW\r\nBRUSHCOLOR|clRed\r\nELLIPSE|"
                      "1000|1000|8000|5000\r\nENDDOC");
        PreviewDocument copy;
        QVERIFY(copyPages(doc, copy));
        QCOMPARE(copy.store().pageCount(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(renderPage(copy.store(), i, 3), renderPage(doc.store(), i, 3));
        QBuffer garbage;
        garbage.setData("not pages");
        garbage.open(QIODevice::ReadOnly);
        // Unreadable data is reported by false, and the pages already present stay.
        QVERIFY(!copy.store().loadPages(&garbage));
        QCOMPARE(copy.store().pageCount(), 2);
    }

    void pagesLookedAtShowTheirLaterChanges()
    {
        // A page looked at, then edited, replaced by a new document or by
        // loaded pages, shows its new drawing; each page shows its own.
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nLINE|1000|1000|5000|1000\r\nPAGENEW\r\nLINE|1000|4000|5000|4000\r\nENDDOC");
        // Gives the heights, in millimetres, at which a page shows a line, so each page can be
        // told by its list.
        const auto linesOf = [&](int page) {
            const QImage image = renderPage(doc.store(), page, 4);
            QList<int> ys;
            for (int y : {10, 20, 30, 40})
                if (darkExtentOnRow(image, y, 4).first > 0)
                    ys << y;
            return ys;
        };
        QCOMPARE(linesOf(1), QList<int>{40});
        QCOMPARE(linesOf(0), QList<int>{10});
        // The first page was drawn in between, so a picture kept from an earlier look must still
        // belong to the right page.
        QCOMPARE(linesOf(1), QList<int>{40});

        doc.store().setCurrentPageNo(1);
        // The page is looked at just before it changes, so a picture kept from this look would be
        // out of date after the next command.
        QCOMPARE(linesOf(0), QList<int>{10});
        doc.RunScript("LINE|1000|2000|5000|2000");
        QCOMPARE(linesOf(0), (QList<int>{10, 20}));
        QCOMPARE(linesOf(1), QList<int>{40});

        // The commands are given one by one because RunScript would edit the existing page, where
        // BEGINDOC does not start a new document.
        runLines(doc, {"BEGINDOC", "LINE|1000|3000|5000|3000", "ENDDOC"});
        QCOMPARE(doc.store().pageCount(), 1);
        QCOMPARE(linesOf(0), QList<int>{30});

        PreviewDocument other;
        other.RunScript("BEGINDOC\r\nLINE|1000|4000|5000|4000\r\nENDDOC");
        QVERIFY(copyPages(other, doc));
        QCOMPARE(linesOf(0), QList<int>{40});
    }

    // Uses the store without a script. An edit needs an existing page, and numbers start at 1:
    // with one page, 0 and 2 are both refused.
    void pageEditNeedsAReadyStore()
    {
        PageStore store;
        QVERIFY(!store.beginPageEdit(1));
        store.startDocument();
        store.endDocument();
        QVERIFY(!store.beginPageEdit(0));
        QVERIFY(!store.beginPageEdit(2));
        QVERIFY(store.beginPageEdit(1));
        QCOMPARE(store.state(), PageStore::Editing);
        // A new page cannot be started while one is being edited, so the count stays at 1.
        store.startNewPage();
        QCOMPARE(store.pageCount(), 1);
        store.endPageEdit(true);
        QCOMPARE(store.state(), PageStore::Ready);
    }

private:
    // Builds the expected text from the initial font, so the style rows hold whatever font and
    // colour the platform supplies and only the four flags vary.
    static QString describeFont(const QString &flags)
    {
        const DrawFont f = ScriptInterpreter::initialDrawState().font;
        return QStringLiteral("%1 %2 %3 %4").arg(f.name).arg(f.size).arg(f.color.name(), flags);
    }
};

QTEST_MAIN(TestInterpreter)
#include "tst_interpreter.moc"
