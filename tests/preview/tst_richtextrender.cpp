/*
 * Renders rich text through PreviewDocument and checks the stored pages by state, count and
 * pixels. Most tests feed the document script lines, render an RTF stream or file, then turn a
 * stored page into an image and measure its ink. The scale given to renderPage has to match the
 * one given to inkBox, which divides pixels by it to get millimetres. Lengths in the script lines
 * measured here are hundredths of a millimetre, so 1000 is 10 mm, or 40 pixels at scale 4. One
 * test calls Paginator directly on a PageStore to check where it stops.
 */
#include "pagerender.h"
#include "previewdocument.h"
#include "richtext/paginator.h"

#include <QFile>
#include <QPicture>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// One paragraph per line, numbered from 1 so that a test can look for the last one. The accent is
// written as an RTF byte escape, which keeps the stream pure ASCII and lets callers pass it
// through fromLatin1 unchanged.
QByteArray longRtf(int lines)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= lines; ++i)
        rtf += "Ligne num\\'e9ro " + QByteArray::number(i) + " du texte\\par\n";
    return rtf + "}";
}

// The path comes back even when the file could not be opened, so such a failure shows up later, in
// the checks of the calling test. The file is closed on return, which flushes the data before the
// caller reads it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
    return path;
}

// Bounding box of the non-white pixels, in millimetres.
QRectF inkBox(const QImage &image, double pxPerMm)
{
    // A null rectangle united with a pixel gives just that pixel, so no first-pixel case is
    // needed. With no ink the result is empty at 0,0. One pixel at (40, 20) with 4 pixels per mm
    // gives x 10, y 5 and sides of 0.25.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return QRectF(box.x() / pxPerMm, box.y() / pxPerMm, box.width() / pxPerMm, box.height() / pxPerMm);
}

} // namespace

// Each slot builds its own PreviewDocument or PageStore, so the tests share no state and can run
// alone or in any order.
class TestRichTextRender : public QObject
{
    Q_OBJECT

private slots:
    void longTextFillsPagesWithOverlayOnEach()
    {
        PreviewDocument doc;
        // A plain white line would not show on white paper. The XOR mode has to turn it into
        // visible ink for the strip check below to pass.
        doc.DrawAdd("PENCOLOR|clWhite");
        doc.DrawAdd("PENMODE|pmXor");
        doc.DrawAdd("LINE|1000|500|5000|500"); // in the top margin, once per page
        doc.RenderRTFStream(QString::fromLatin1(longRtf(200)));
        const PageStore &store = doc.store();
        // With a single page the overlay would prove little; at least four pages make the line
        // repeat across several page breaks.
        QVERIFY2(store.pageCount() >= 4, qPrintable(QString::number(store.pageCount())));
        QCOMPARE(store.state(), PageStore::Ready);
        QVERIFY(doc.FRichTextShown);
        for (int i = 0; i < store.pageCount(); ++i) {
            const QImage image = renderPage(store, i, 4);
            // The line runs from 10 to 50 mm at 5 mm from the top: x 40 to 200, y 20 at 4 pixels
            // per mm. The strip covers rows 19 to 21, so rounding by a pixel does no harm.
            QCOMPARE(inkIn(image, QRect(40, 19, 160, 3)) > 100, true);
            // Text stays inside the 25 mm margins.
            QCOMPARE(inkIn(image, QRect(0, 30, 96, image.height() - 60)), 0);
            // 96 pixels are 24 mm, one less than the margin, which leaves room for smoothed edges
            // of the text.
            QCOMPARE(inkIn(image, QRect(0, image.height() - 96, image.width(), 96)), 0);
        }
    }

    void overlayRichTextLeavesTheLaidOutTextAlone()
    {
        // An overlay line that renders rich text runs at every page break of
        // a long rich text: it must not reload or lay out the text being
        // paginated (its blocks would vanish under the paginator).
        QTemporaryDir dir;
        const QString other = writeFile(dir, "autre.rtf", "{\\rtf1\\ansi Autre texte.\\par}");
        PreviewDocument plain;
        plain.RenderRTFStream(QString::fromLatin1(longRtf(200)));
        // The same text without an overlay gives the reference count; the run with the RTF overlay
        // line must break into exactly as many pages.
        const int expectedPages = plain.store().pageCount();
        QVERIFY(expectedPages >= 4);

        PreviewDocument doc;
        doc.DrawAdd("RTF|" + other);
        doc.DrawAdd("LINE|1000|500|5000|500");
        doc.RenderRTFStream(QString::fromLatin1(longRtf(200)));
        QCOMPARE(doc.store().state(), PageStore::Ready);
        QCOMPARE(doc.store().pageCount(), expectedPages);
        // The last numbered line proves that the long text is still the loaded one, and complete,
        // after the overlay has run at each break.
        QVERIFY2(doc.richText().toPlainText().contains(QString::fromUtf8("Ligne numéro 200 du texte")),
                 qPrintable(doc.richText().toPlainText().right(60)));
        for (int i = 0; i < expectedPages; ++i) {
            const QImage image = renderPage(doc.store(), i, 4);
            QVERIFY2(inkIn(image, QRect(40, 19, 160, 3)) > 100, qPrintable(QString::number(i)));
            // This area starts at 25 mm from the left and top and is 160 by 250 mm, so it sees the
            // body text and not the overlay line at 5 mm.
            QVERIFY2(inkIn(image, QRect(100, 100, 640, 1000)) > 100, qPrintable(QString::number(i)));
        }
        // Outside a rendering the command works as before.
        doc.DrawClear();
        // With the overlay list cleared and no pagination under way, the same command must load
        // the other file and replace the long text.
        doc.RunScriptLine("RTF|" + other);
        QCOMPARE(doc.store().pageCount(), 1);
        QVERIFY(doc.richText().toPlainText().contains("Autre texte."));
    }

    void renderFileDiscardsOldPages()
    {
        QTemporaryDir dir;
        const QString file = writeFile(dir, "court.rtf", "{\\rtf1\\ansi Court.\\par}");
        PreviewDocument doc;
        // BEGINDOC opens the first page and each PAGENEW adds one, hence three. ENDDOC closes the
        // document, so the next rendering starts a new one.
        doc.RunScript("BEGINDOC\r\nPAGENEW\r\nPAGENEW\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 3);
        doc.RenderRTFFile(file);
        QCOMPARE(doc.store().pageCount(), 1);
        QCOMPARE(doc.store().state(), PageStore::Ready);
    }

    void renderContinuesAnOpenDocument()
    {
        QTemporaryDir dir;
        const QString file = writeFile(dir, "court.rtf", "{\\rtf1\\ansi Court.\\par}");
        PreviewDocument doc;
        // ENDDOC is left out on purpose: the document stays in the Creating state and the
        // rendering must go on with the open page instead of dropping it.
        doc.RunScript(
            "HEIGHT|1000|Pixel|False\r\nWIDTH|600|Pixel|False\r\nBEGINDOC\r\nPAGE|500|500|500|500\r\nLINE|0|0|100|0");
        QCOMPARE(doc.store().state(), PageStore::Creating);
        doc.RenderRTFFile(file);
        QCOMPARE(doc.store().state(), PageStore::Ready);
        QCOMPARE(doc.store().pageCount(), 1);
        const QImage image = renderPage(doc.store(), 0, 4);
        const QRectF ink = inkBox(image, 4);
        QVERIFY(ink.top() < 1); // the script's line stays on page 1
        // the text starts inside the 5 mm margins
        const QRectF text = inkBox(image.copy(0, 8, image.width(), image.height() - 8), 4);
        QVERIFY2(text.left() >= 4.5 && text.left() < 8, qPrintable(QString::number(text.left())));
    }

    void autoBeginZeroKeepsTheDocumentOpen()
    {
        PreviewDocument doc;
        doc.RunScript("BEGINDOC");
        doc.AutoBegin(0x100); // only the low byte counts: 0
        QCOMPARE(doc.FAutoBegin, quint8(0));
        doc.RenderRTFStream("{\\rtf1 Premier.\\par}");
        QCOMPARE(doc.store().state(), PageStore::Creating);
        QCOMPARE(doc.store().pageCount(), 1); // the text's page, then a fresh one open
        doc.RunScript("ENDDOC");
        QCOMPARE(doc.store().pageCount(), 2);
    }

    void autoBeginZeroBeforeTheDocumentIsLost()
    {
        PreviewDocument doc;
        doc.AutoBegin(0);
        doc.RunScript("BEGINDOC");
        // BEGINDOC puts the flag back to 1, so a zero set earlier has no effect and the rendering
        // ends the document itself.
        QCOMPARE(doc.FAutoBegin, quint8(1));
        doc.RenderRTFStream("{\\rtf1 Texte.\\par}");
        QCOMPARE(doc.store().state(), PageStore::Ready);
    }

    void rtfExtPaintsOnePageIntoTheRectangle()
    {
        QTemporaryDir dir;
        const QString file = writeFile(dir, "long.rtf", longRtf(300));
        PreviewDocument doc;
        // The corners are at 20,20 and 120,60 mm. Three hundred lines cannot fit there, so the
        // rest must be dropped without adding pages or painting outside; the checks allow half a
        // millimetre, 2 pixels.
        doc.RunScript("BEGINDOC\r\nRTFEXT|" + file + "|2000|2000|12000|6000\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 1);
        QVERIFY(!doc.FRichTextShown);
        const QImage image = renderPage(doc.store(), 0, 4);
        const QRectF ink = inkBox(image, 4);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.left() >= 19.5 && ink.top() >= 19.5 && ink.right() <= 120.5 && ink.bottom() <= 60.5,
                 qPrintable(QString("%1 %2 %3 %4").arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())));
    }

    void missingFilesDoNothing()
    {
        PreviewDocument doc;
        doc.RunScript("BEGINDOC\r\nRTF|/nonexistent/a.rtf\r\nRTFEXT|/nonexistent/b.rtf|0|0|100|100\r\nENDDOC");
        QCOMPARE(doc.store().pageCount(), 1);
        QVERIFY(!doc.FRichTextShown);
    }

    void unitIsHiMetricAfterRendering()
    {
        PreviewDocument doc;
        // The unit is set to points first so that the check after the rendering can tell a real
        // change from an untouched default.
        doc.RunScript("METRIC|Points");
        doc.RenderRTFStream("{\\rtf1 Texte.\\par}");
        QCOMPARE(doc.store().units(), mmHiMetric);
        doc.RunScriptLine("BEGINDOC");
        doc.RunScriptLine("LINE|0|4000|1000|4000");
        doc.RunScriptLine("ENDDOC");
        // The line is 1000 units long, which is 10 mm only if the unit left behind by the
        // rendering still holds for the next document.
        const QRectF ink = inkBox(renderPage(doc.store(), 0, 4), 4);
        QVERIFY(qAbs(ink.width() - 10) < 0.5);
    }

    void marginsLeavingNoRoomStop_data()
    {
        QTest::addColumn<QString>("page");
        // Side margins of 150 mm each exceed the 210 mm width of A4. In the next row 150 and 147
        // mm add up to its 297 mm height, leaving exactly zero.
        QTest::newRow("margins crossing") << "PAGE|15000|15000|2500|2500";
        QTest::newRow("no height") << "PAGE|2500|2500|15000|14700";
    }

    void marginsLeavingNoRoomStop()
    {
        QFETCH(QString, page);
        PreviewDocument doc;
        doc.RunScript(page);
        // No line of text can ever fit here, so the rendering must give up after one page and
        // still finish the document.
        doc.RenderRTFStream(QString::fromLatin1(longRtf(50)));
        QCOMPARE(doc.store().state(), PageStore::Ready);
        QCOMPARE(doc.store().pageCount(), 1);
    }

    void textKeepsItsSizeAtAnyResolution()
    {
        PreviewDocument doc;
        doc.RenderRTFStream("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs48 MMMMMMMMMM\\par}");
        const QRectF low = inkBox(renderPage(doc.store(), 0, 3), 3);
        const QRectF high = inkBox(renderPage(doc.store(), 0, 12), 12);
        QVERIFY(low.width() > 30); // ten capitals at 24 points
        // One pixel is a third of a millimetre at the low scale, so the two widths are compared
        // with a tolerance and not for equality.
        QVERIFY2(qAbs(low.width() - high.width()) < 1.5 && qAbs(low.left() - high.left()) < 0.5,
                 qPrintable(QString("%1 vs %2").arg(low.width()).arg(high.width())));
    }

    void plainTextIsLoadedAsText()
    {
        PreviewDocument doc;
        doc.RenderRTFStream("Bonjour, pas de RTF ici.");
        QVERIFY(doc.richText().toPlainText().contains("Bonjour"));
        QVERIFY(!inkBox(renderPage(doc.store(), 0, 4), 4).isEmpty());
    }

    void paginatorReportsWhereItStopped()
    {
        QTextDocument text;
        PreviewDocument::loadRichText(longRtf(300), text);
        PageStore store;
        store.startDocument();
        int start = 0;
        // The fourth argument limits the pages and zero means no limit. The last one is read as
        // the starting point and written back as the point reached, or -1 once the text is used
        // up.
        QCOMPARE(Paginator::DrawRichText(store, QRectF(1000, 1000, 10000, 5000), text, 1, start), 1);
        QVERIFY(start > 0);
        const int firstStop = start;
        QCOMPARE(Paginator::DrawRichText(store, QRectF(1000, 1000, 10000, 5000), text, 2, start), 2);
        QVERIFY(start > firstStop);
        QCOMPARE(store.pageCount(), 1); // the second call went on the open page, then one more
        QVERIFY(Paginator::DrawRichText(store, QRectF(1000, 1000, 10000, 25000), text, 0, start) > 0);
        QCOMPARE(start, -1);
    }

    void formPictureInsideFifteenMillimetres_data()
    {
        QTest::addColumn<int>("topOffset");
        QTest::addColumn<double>("topMm");
        QTest::newRow("no offset") << 0 << 15.0;
        QTest::newRow("96 pixels lower") << 96 << 15.0 + 25.4;
    }

    void formPictureInsideFifteenMillimetres()
    {
        QFETCH(int, topOffset);
        QFETCH(double, topMm);
        QPicture picture;
        {
            // The inner block ends the painter, which completes the recording, before the picture
            // is used.
            QPainter p(&picture);
            p.fillRect(QRect(0, 0, 200, 100), Qt::red);
        }
        PreviewDocument doc;
        doc.RunScriptLine("BEGINDOC");
        // The offset is in pixels of 1/96 inch: 96 of them are 25.4 mm, which moves the top from
        // 15 to 40.4 mm. The picture is 200 by 100, so a width of 180 mm gives a height of 90.
        doc.RenderFormPicture(picture, QSize(200, 100), topOffset);
        doc.RunScriptLine("ENDDOC");
        const QRectF ink = inkBox(renderPage(doc.store(), 0, 4), 4);
        // A4 less 15 mm each side: 180 mm wide; the picture keeps its 2:1 shape.
        QVERIFY2(qAbs(ink.left() - 15) < 0.6 && qAbs(ink.top() - topMm) < 0.6 && qAbs(ink.width() - 180) < 1
                     && qAbs(ink.height() - 90) < 1,
                 qPrintable(QString("%1 %2 %3 %4").arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())));
    }
};

// Supplies main() and the application object that fonts and text layout need. The .moc file has to
// be included because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestRichTextRender)
#include "tst_richtextrender.moc"
