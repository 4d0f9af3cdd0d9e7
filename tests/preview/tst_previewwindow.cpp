/*
 * These tests drive the preview window, its page store and its printing from outside: scripts or
 * rich text make pages, which are then checked as rendered images, as widget states, or as PDF
 * files read back with the pdfinfo, pdftoppm and pdftotext programs. Lengths in the scripts are
 * hundredths of a millimetre, so at 4 pixels per millimetre a position of 3000 falls on pixel 120.
 * Modal windows block the calling test, so their answer is queued with answerNextModal before the
 * call that opens them. The working directory matters too, since the window's button pictures are
 * found through it.
 */
#include "pageguides.h"
#include "pagerender.h"
#include "previewdocument.h"
#include "window/pageview.h"
#include "window/previewwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPageSetupDialog>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The preview window is passed as its handle in a plain integer. The C linkage here has to match
// that of the definition, or the linker finds no such name.
extern "C" void SetNbPrint(quintptr handle, int copies);

namespace {

// Answers the next modal window that the answer accepts (it returns true
// when it handled the window), and records its texts.
struct ModalAnswer
{
    QString title;
    // Stays empty when the answered window is not a message box, so check seen before reading
    // anything into an empty text.
    QString text;
    // Set only once an answer has accepted a window; it stays false when the polling ends after
    // ten seconds without one.
    bool seen = false;
};

// Polls every 20 ms for the active modal window. This works while the test is blocked in the modal
// call, because the nested event loop there still fires timers. Several calls may be pending at
// once: an answer that returns false leaves its poll running, so each one can wait for its own
// kind of window. The record may be null; otherwise it has to live until the poll has ended.
void answerNextModal(ModalAnswer *record, std::function<bool(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    // Gives up after ten seconds, so that a window that does not come leaves no poll to answer one
    // in a later test. The timer is also the context object, so this shot is dropped once the
    // timer is deleted after an answer.
    QTimer::singleShot(10000, timer, [timer] {
        timer->stop();
        timer->deleteLater();
    });
    QObject::connect(timer, &QTimer::timeout, [timer, record, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The texts are read before the answer runs, since the answer may close the window and the
        // box may then be gone.
        const QString title = modal->windowTitle();
        const auto *box = qobject_cast<QMessageBox *>(modal);
        const QString text = box ? box->text() : QString();
        if (!answer(modal))
            return;
        timer->stop();
        timer->deleteLater();
        if (record) {
            record->seen = true;
            record->title = title;
            record->text = text;
        }
    });
    timer->start();
}

// Returns false for anything but a message box, which keeps the poll waiting. The box must hold
// the wanted button, because button() gives null for one that it lacks.
bool clickMessageButton(QWidget *modal, QMessageBox::StandardButton which)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
        return false;
    box->button(which)->click();
    return true;
}

// Makes an answer that waits for a window of the given dialog class and ends it through accept or
// reject, without clicking in it. The flag is captured by value, since the answer is called long
// after this function has returned.
template <typename Dialog> std::function<bool(QWidget *)> closeDialog(bool accept)
{
    return [accept](QWidget *modal) {
        auto *dialog = qobject_cast<Dialog *>(modal);
        if (!dialog)
            return false;
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        return true;
    };
}

// Returns -1 when pdfinfo prints no page count, as with a file that is missing or unreadable, so a
// failed print cannot pass for a document of zero pages.
int pdfPages(const QString &file)
{
    QProcess p;
    p.start("pdfinfo", {file});
    p.waitForFinished();
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    for (const QString &line : out.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pdfPageSize(const QString &file)
{
    QProcess p;
    p.start("pdfinfo", {file});
    p.waitForFinished();
    for (const QString &line : QString::fromLatin1(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page size:"))
            return line.mid(10).trimmed().section(' ', 0, 2);
    return {};
}

// One page of a PDF as an image at a number of pixels per millimetre.
QImage pdfPageImage(const QString &file, int page, double pxPerMm)
{
    QTemporaryDir dir;
    QProcess p;
    p.start("pdftoppm",
            {"-png", "-r", QString::number(pxPerMm * 25.4), "-f", QString::number(page), "-l", QString::number(page),
             "-singlefile", file, dir.filePath("page")});
    p.waitForFinished();
    return QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

// The text of one page of a PDF, as a reader copying it would get it.
QString pdfPageText(const QString &file, int page)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A rich-text document of numbered paragraphs, each long enough to wrap
// over several lines, after a table of two rows.
QString wrappedParagraphsRtf(int count)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
                                 "\\trowd\\cellx3000\\cellx6000 \\intbl tableau\\cell deux\\cell\\row "
                                 "\\trowd\\cellx3000\\cellx6000 \\intbl lignes\\cell fin\\cell\\row\\pard ");
    for (int i = 1; i <= count; ++i)
        rtf += QStringLiteral("debut%1 les mots de ce paragraphe vont sur plusieurs lignes de la page "
                              "pour que des coupures tombent au milieu fin%1\\par\n")
                   .arg(i);
    return rtf + u'}';
}

// A table of many rows, so that a page break falls inside it; its first
// row starts the first page.
QString longTableRtf(int rows)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ");
    for (int i = 1; i <= rows; ++i)
        rtf += QStringLiteral("\\trowd\\cellx4000\\cellx8000 \\intbl ligne %1\\cell valeur\\cell\\row\n").arg(i);
    return rtf + QStringLiteral("\\pard}");
}

// A widget with a property named Color, which can be read by name through Qt's property system
// without knowing this class. It stands in for a host that has a colour to pass on, where a plain
// QWidget has none.
class ColourHost : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    using QWidget::QWidget;
    QColor color() const { return m_color; }
    void setColor(const QColor &c) { m_color = c; }

private:
    // The starting value is the colour that hostColour expects, so the test need not set it.
    QColor m_color = Qt::darkGreen;
};

} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    // The window loads its pictures relative to the working directory, so this has to come before
    // the first window is made.
    void initTestCase() { QDir::setCurrent(LEXISCAN_PROGRAM_DIR); }

    // Laying out rich text draws a table's frames through a device of its
    // own; the platform complains on standard error, once a page, about any
    // measure such a device leaves unanswered.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("has no metric information"))); }

    void components()
    {
        auto *w = new TApercus;
        QCOMPARE(w->windowTitle(), QString("Aperçu"));
        QCOMPARE(w->ZoomComboBox->count(), 7);
        QCOMPARE(w->ZoomComboBox->currentText(), QString("Largeur de la page"));
        QCOMPARE(w->cbBordure->text(), QString("Voir bordure de page :"));
        QVERIFY(!w->cbBordure->isChecked());
        QCOMPARE(w->Patience->text(), QString("Patience . . ."));
        QVERIFY(!w->BtMarges->isEnabled());
        QVERIFY(!w->PrintButton->isEnabled()); // no page yet
        QVERIFY(!w->PrintButton->icon().isNull());
        QCOMPARE(w->ThumbnailPreview->width(), 82);
        QCOMPARE(w->document().FCopies, 1);
        QCOMPARE(w->document().FAutoBegin, quint8(1));
        w->document().RunScript("BEGINDOC\r\nENDDOC");
        QVERIFY(w->PrintButton->isEnabled());
        // The window is not shown in this test, so isVisible would be false for every child.
        // isHidden tells whether the panel itself was hidden.
        QVERIFY(w->paWait->isHidden());
        delete w;
    }

    // The working directory is an empty folder only while the window is built, as the pictures are
    // loaded then. It is set back at once, before the folder is removed and before other tests
    // need it.
    void missingPicturesGiveTextButtons()
    {
        QTemporaryDir empty;
        QDir::setCurrent(empty.path());
        auto *w = new TApercus;
        QDir::setCurrent(LEXISCAN_PROGRAM_DIR);
        QVERIFY(w->PrintButton->icon().isNull());
        QVERIFY(!w->PrintButton->text().isEmpty());
        QVERIFY(!w->btExit->text().isEmpty());
        delete w;
    }

    void zoomList_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("zoom");
        // A zoom of -1 marks the entries that fit the page to the view: their percentage depends
        // on the window's size, so only the state is compared.
        QTest::addColumn<int>("state");
        QTest::newRow("%10") << 0 << 10 << int(PageView::zsZoomOther);
        QTest::newRow("%30") << 1 << 30 << int(PageView::zsZoomOther);
        QTest::newRow("%50") << 2 << 50 << int(PageView::zsZoomOther);
        QTest::newRow("%100") << 3 << 100 << int(PageView::zsZoomOther);
        QTest::newRow("page width") << 4 << -1 << int(PageView::zsZoomToWidth);
        QTest::newRow("page height") << 5 << -1 << int(PageView::zsZoomToHeight);
        QTest::newRow("whole page") << 6 << -1 << int(PageView::zsZoomToFit);
    }

    void zoomList()
    {
        QFETCH(int, index);
        QFETCH(int, zoom);
        QFETCH(int, state);
        TApercus w;
        w.show();
        // Another entry is selected first, so that the last comparison passes only if the window
        // itself selects the right one. Changing the index from code does not emit activated, so
        // the signal is emitted by hand as if a user had chosen the entry.
        w.ZoomComboBox->setCurrentIndex(index == 0 ? 1 : 0);
        w.ZoomComboBox->activated(index);
        QCOMPARE(int(w.PageViewer->zoomState()), state);
        if (zoom > 0)
            QCOMPARE(w.PageViewer->zoom(), zoom);
        QCOMPARE(w.ZoomComboBox->currentIndex(), index);
    }

    void zoomReachedOtherwise_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("index");
        QTest::newRow("75 percent") << 75 << -1;
        QTest::newRow("50 percent") << 50 << 2;
        QTest::newRow("100 percent") << 100 << 3;
    }

    // The list follows a zoom set directly on the view. A value that it does not offer, such as
    // 75, leaves no entry selected, which is index -1.
    void zoomReachedOtherwise()
    {
        QFETCH(int, zoom);
        QFETCH(int, index);
        TApercus w;
        w.PageViewer->setZoom(zoom);
        QCOMPARE(w.ZoomComboBox->currentIndex(), index);
    }

    // The list appears as soon as a second page is begun, before the document ends, and goes away
    // again when a new document has one page. The window must be shown, or isVisible would be
    // false throughout.
    void thumbnailsFromTheSecondPage()
    {
        TApercus w;
        w.show();
        w.document().RunScript("BEGINDOC");
        QVERIFY(!w.ThumbnailPreview->isVisible());
        QCOMPARE(w.windowTitle(), QString("Aperçu - Création des pages…"));
        w.document().RunScript("PAGENEW");
        QVERIFY(w.ThumbnailPreview->isVisible());
        w.document().RunScript("ENDDOC");
        QCOMPARE(w.windowTitle(), QString("Aperçu"));
        QVERIFY(w.ThumbnailPreview->isVisible());
        // The entries are filled in from the event loop and not during the script, so their number
        // has to be waited for.
        QTRY_COMPARE(w.ThumbnailPreview->count(), 2);
        w.document().RunScriptLine("BEGINDOC");
        w.document().RunScriptLine("ENDDOC");
        QVERIFY(!w.ThumbnailPreview->isVisible());
    }

    void thumbnailsShowTheirOwnPages()
    {
        // Every odd page is black: the thumbnails in view, at the top and
        // after a move to the last page, show the page they stand for.
        TApercus w;
        w.resize(600, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QString script = "BEGINDOC";
        for (int page = 1; page <= 60; ++page) {
            if (page > 1)
                script += "\r\nPAGENEW";
            if (page % 2 == 1)
                script += "\r\nBRUSHSTYLE|bsSolid\r\nBRUSHCOLOR|clBlack\r\nRECTANGLE|0|0|21000|29700";
        }
        w.document().RunScript(script + "\r\nENDDOC");
        QTRY_COMPARE(w.ThumbnailPreview->count(), 60);
        // Rows count from 0 and pages from 1: row 58 stands for page 59, which is odd and black,
        // and row 59 for page 60, which is white. The middle of the picture is sampled to keep
        // clear of any edge around the sheet.
        const auto centre = [&](int row) {
            const QImage image = w.ThumbnailPreview->item(row)->icon().pixmap(QSize(56, 80)).toImage();
            return image.pixel(image.width() / 2, image.height() / 2);
        };
        // Thumbnails are drawn after the fact, so the black one is waited for.
        QTRY_COMPARE(centre(0), qRgb(0, 0, 0));
        QCOMPARE(centre(1), qRgb(255, 255, 255));
        w.ThumbnailPreview->setCurrentRow(59);
        QCOMPARE(w.PrintPreview().currentPageNo(), 60);
        QTRY_COMPARE(centre(58), qRgb(0, 0, 0));
        QCOMPARE(centre(59), qRgb(255, 255, 255));
        // Drawing on the current page shows on its thumbnail.
        w.document().RunScript("BRUSHSTYLE|bsSolid\r\nBRUSHCOLOR|clBlack\r\nRECTANGLE|0|0|21000|29700");
        QTRY_COMPARE(centre(59), qRgb(0, 0, 0));
    }

    void setNbPrint_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("copies");
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -4 << 1;
        QTest::newRow("three") << 3 << 3;
    }

    // Copies set through the exported function reach the document of the window with that handle,
    // and anything below 1 becomes 1.
    void setNbPrint()
    {
        QFETCH(int, given);
        QFETCH(int, copies);
        TApercus w;
        SetNbPrint(w.handle(), given);
        QCOMPARE(w.document().FCopies, copies);
    }

    // Each guide spans the whole sheet and lies one margin in from its edge: the right one at
    // 21000 - 2500 = 18500, the lower one at 29700 - 2500 = 27200. With the printable area equal
    // to the sheet, its right guide falls on the sheet's edge at 21000.
    void guidesGeometry()
    {
        PageSetupValues setup; // margins 2500 on A4
        const PageGuides g = PageGuides::compute(QRectF(0, 0, 21000, 29700), QSizeF(21000, 29700), setup);
        QCOMPARE(g.margins.at(0), QLineF(2500, 0, 2500, 29700));
        QCOMPARE(g.margins.at(1), QLineF(18500, 0, 18500, 29700));
        QCOMPARE(g.margins.at(2), QLineF(0, 2500, 21000, 2500));
        QCOMPARE(g.margins.at(3), QLineF(0, 27200, 21000, 27200));
        QCOMPARE(g.printable.at(1), QLineF(21000, 0, 21000, 29700));
    }

    void guidesShowOnScreenOnly()
    {
        TApercus w;
        w.resize(500, 700);
        w.show();
        w.document().RunScript("HEIGHT|29700|HiMetric|False\r\nWIDTH|21000|HiMetric|False\r\nBEGINDOC\r\nENDDOC");
        // Counts the pixels in the guide colour on a grab of the view. The count of 0 before the
        // box is ticked shows that nothing else in the view has this exact colour, which makes the
        // later counts meaningful.
        const auto greenPixels = [&w] {
            const QImage image = w.PageViewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if ((image.pixel(x, y) & 0xFFFFFF) == 0xC0DCC0)
                        ++n;
            return n;
        };
        QCOMPARE(greenPixels(), 0);
        w.cbBordure->setChecked(true);
        QVERIFY(w.PageViewer->annotation());
        QVERIFY(greenPixels() > 100);
        // The guide 25 mm inside the left edge of the shown sheet.
        const QRect page = w.PageViewer->pageRect();
        const QImage image = w.PageViewer->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The margin of 25 mm is turned into a share of the sheet's width as shown: on a sheet 420
        // pixels wide the guide is 50 pixels from the left edge. One pixel to either side is
        // accepted for rounding.
        const int x = page.left() + qRound(25.0 / 210.0 * page.width());
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
            for (int y = page.top(); y < page.bottom() && !found; ++y)
                found = (image.pixel(x + dx, y) & 0xFFFFFF) == 0xC0DCC0;
        QVERIFY(found);
    }

    // A page smaller than the paper is printed as large as the paper
    // allows, its proportions kept, centred across and at the top. The
    // window stays open once the pages are printed.
    void printedPagesFillThePaper()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("panneau.pdf");
        // Made on the heap because the window deletes itself after its modal run. The guarded
        // pointer lets the test see that this happened.
        auto *w = new TApercus;
        QPointer<TApercus> guard(w);
        // A page of 117 by 86 mm, as the information panel makes, with a
        // line from 10 to 107 mm at 43 mm.
        w->document().RunScript("HEIGHT|8600|HiMetric|False\r\nWIDTH|11700|HiMetric|False\r\nBEGINDOC\r\n"
                                "PENSIZE|50\r\nLINE|1000|4300|10700|4300\r\nENDDOC");
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        w->printer().setPageSize(QPageSize(QPageSize::A4));
        // Both answers are queued before ShowModal blocks. The dialog's answer passes over the
        // preview window, and the other one accepts nothing but that window, so each finds its
        // own.
        answerNextModal(nullptr, closeDialog<QPrintDialog>(true));
        answerNextModal(nullptr, [w](QWidget *modal) {
            if (modal != w)
                return false;
            // The click is put off with a zero timer so that this answer returns and its poll
            // stops first. The click then opens the print dialog in a nested event loop, where the
            // other poll ends it.
            QTimer::singleShot(0, w, [w] {
                w->PrintButton->click();
                // Printed, and still open until its exit button.
                if (w->isVisible())
                    w->btExit->click();
            });
            return true;
        });
        QCOMPARE(w->ShowModal(), 1);
        QTRY_VERIFY(guard.isNull());

        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(pdfPageSize(pdf), QString("595 x 842"));
        // Scale 210 / 117: the line runs from 18 to 192 mm at 77 mm.
        const QImage page = pdfPageImage(pdf, 1, 4);
        // The scan stops at the first row with dark pixels and keeps its leftmost and rightmost
        // one; -1 means that none was found. That row is the upper edge of a thick line, so the
        // row is compared with a wider tolerance than the ends.
        int from = -1, to = -1, row = -1;
        for (int y = 0; y < page.height() && row < 0; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (isDark(page.pixel(x, y))) {
                    row = y;
                    from = from < 0 ? x : from;
                    to = x;
                }
        QVERIFY2(qAbs(row - 4 * 77) <= 6, qPrintable(QString::number(row)));
        QVERIFY2(qAbs(from - 4 * 18) <= 4 && qAbs(to - 4 * 192) <= 4, qPrintable(QString("%1 %2").arg(from).arg(to)));
    }

    // Copying or searching a printed PDF finds each line on its own page
    // only, with and without a table in the document.
    void eachPdfPageHoldsItsOwnText()
    {
        PreviewDocument doc;
        doc.RenderRTFStream(wrappedParagraphsRtf(80));
        const PageStore &store = doc.store();
        // With fewer pages there would be too few breaks inside paragraphs for the test to prove
        // anything.
        QVERIFY2(store.pageCount() >= 3, qPrintable(QString::number(store.pageCount())));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("texte.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setFullPage(true);
        QVERIFY(doc.store().printAllPages(printer, 1));
        QMap<QString, int> seen;
        for (int page = 1; page <= store.pageCount(); ++page) {
            const QString text = pdfPageText(pdf, page);
            // The digits are matched greedily, so "debut12" is not also counted as "debut1".
            static const QRegularExpression marker(QStringLiteral("(debut|fin)\\d+"));
            for (auto it = marker.globalMatch(text); it.hasNext();)
                ++seen[it.next().captured()];
        }
        for (int i = 1; i <= 80; ++i) {
            for (const char *edge : {"debut", "fin"}) {
                const QString key = QString::fromLatin1(edge) + QString::number(i);
                // A count of 0 means that the text was lost at a break, and 2 that it was written
                // on both pages around it, even if only one of them shows it.
                QVERIFY2(seen.value(key) == 1, qPrintable(key + " " + QString::number(seen.value(key))));
            }
        }
    }

    // A row that starts a page has its top border on that page, the
    // table's first row as the others.
    void tableRowStartingAPageKeepsItsTopBorder()
    {
        PreviewDocument doc;
        doc.RenderRTFStream(longTableRtf(80));
        const PageStore &store = doc.store();
        QVERIFY2(store.pageCount() >= 2, qPrintable(QString::number(store.pageCount())));
        for (int index = 0; index < store.pageCount(); ++index) {
            const QImage image = renderPage(store, index, 4);
            // The first inked row of the page is a line across the table.
            int first = -1;
            for (int y = 0; y < image.height() && first < 0; ++y)
                if (inkIn(image, QRect(0, y, image.width(), 1)) > 0)
                    first = y;
            QVERIFY(first >= 0);
            int dark = 0;
            // The border may be spread over two pixel rows, so the fuller of the two is taken.
            // More than 400 pixels is over 100 mm of ink, which the table's line reaches and the
            // short text of a row does not.
            for (int dy = 0; dy <= 1; ++dy)
                dark = std::max(dark, inkIn(image, QRect(0, first + dy, image.width(), 1)));
            QVERIFY2(dark > 4 * 100, qPrintable(QStringLiteral("page %1: %2 inked pixels").arg(index + 1).arg(dark)));
        }
    }

    void printsToPdfCopiesTimes()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("sortie.pdf");
        auto *w = new TApercus;
        QPointer<TApercus> guard(w);
        w->cbBordure->setChecked(true); // guides are not printed
        // The second page crosses the printer with a pen mode that depends on the colour beneath
        // it, so it checks more than plain lines.
        w->document().RunScript("HEIGHT|29700|HiMetric|False\r\nWIDTH|21000|HiMetric|False\r\nBEGINDOC\r\n"
                                "PENSIZE|50\r\nLINE|2000|3000|12000|3000\r\nPAGENEW\r\nPENSIZE|50\r\nPENCOLOR|clRed\r\n"
                                "PENMODE|pmXor\r\nLINE|2000|6000|12000|6000\r\nENDDOC");
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        SetNbPrint(w->handle(), 2);
        answerNextModal(nullptr, closeDialog<QPrintDialog>(true));
        answerNextModal(nullptr, [w](QWidget *modal) {
            if (modal != w)
                return false;
            QTimer::singleShot(0, w, [w] {
                w->PrintButton->click();
                if (w->isVisible())
                    w->btExit->click();
            });
            return true;
        });
        QCOMPARE(w->ShowModal(), 1);
        QTRY_VERIFY(guard.isNull());

        // Two pages times two copies. The copies are collated: PDF pages 1 and 2 are the first
        // copy, 3 and 4 the second, which is why the page numbers below step by 2.
        QCOMPARE(pdfPages(pdf), 4);
        QCOMPARE(pdfPageSize(pdf), QString("595 x 842")); // A4 in whole points
        for (int copy = 0; copy < 2; ++copy) {
            const QImage first = pdfPageImage(pdf, 1 + 2 * copy, 4);
            QVERIFY(qAbs(first.width() - 840) <= 2 && qAbs(first.height() - 1188) <= 2);
            // The line from 20 mm to 120 mm at 30 mm, nothing else on the page.
            int from = -1, to = -1;
            for (int x = 0; x < first.width(); ++x)
                if (isDark(first.pixel(x, 120))) {
                    from = from < 0 ? x : from;
                    to = x;
                }
            QVERIFY2(qAbs(from - 80) <= 2 && qAbs(to - 480) <= 2, qPrintable(QString("%1 %2").arg(from).arg(to)));
            // The line lies at row 120, so the rows above 100 and those from 140 down have to be
            // blank. A page guide printed by mistake would leave ink there.
            QCOMPARE(inkIn(first, QRect(0, 0, 840, 100)), 0);
            QCOMPARE(inkIn(first, QRect(0, 140, 840, 1048)), 0);
            // The raster operation survives the printer: red xor white is cyan.
            const QImage second = pdfPageImage(pdf, 2 + 2 * copy, 4);
            // This point is 75 mm across and 60 mm down, on the second page's line. FF0000 xor
            // FFFFFF gives 00FFFF; limits are used instead of equality because the colour has been
            // through the PDF and its rasteriser.
            const QRgb c = second.pixel(300, 240);
            QVERIFY2(qRed(c) < 60 && qGreen(c) > 200 && qBlue(c) > 200, qPrintable(QString::number(c, 16)));
        }
    }

    // "Annuler" in the waiting panel stops a print run between pages; the
    // PDF file begun is removed, no failure is told, the window stays. The
    // other input waits for the end of the run (here a click on "Fermer").
    void aPrintRunCanBeCanceled()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("longue.pdf");
        auto *w = new TApercus;
        QPointer<TApercus> guard(w);
        QString script = "HEIGHT|29700|HiMetric|False\r\nWIDTH|21000|HiMetric|False\r\nBEGINDOC\r\n";
        for (int page = 0; page < 6; ++page)
            script += "PENSIZE|50\r\nLINE|2000|3000|12000|3000\r\n" + QString(page < 5 ? "PAGENEW\r\n" : "");
        w->document().RunScript(script + "ENDDOC");
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->PrintPreview().pageCount(), 6);
        QVERIFY(!w->BtAnnulerImpression->isVisible());

        int printed = 0;
        // The signal comes from inside the print run, which makes page 2 a fixed moment to act on.
        // A failed QVERIFY in here leaves only this function, but still marks the test as failed.
        connect(&w->PrintPreview(), &PageStore::printProgress, w, [&](int page) {
            printed = page;
            if (page != 2)
                return;
            QVERIFY(w->BtAnnulerImpression->isVisible());
            // Clicked while the pages print: handled between two pages.
            QTimer::singleShot(0, w, [w] {
                QTest::mouseClick(w->btExit, Qt::LeftButton);
                QTest::mouseClick(w->BtAnnulerImpression, Qt::LeftButton);
            });
        });
        answerNextModal(nullptr, closeDialog<QPrintDialog>(true));
        w->PrintButtonClick();

        // The run may go a little past page 2 before the click is handled, but it must not reach
        // the sixth page, or nothing would have been cancelled.
        QVERIFY2(printed >= 2 && printed < 6, qPrintable(QString::number(printed)));
        QVERIFY(w->PrintPreview().printCanceled());
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(QApplication::activeModalWidget(), nullptr); // no "Impression impossible."
        QVERIFY(!guard.isNull());
        QVERIFY(w->isVisible());
        QVERIFY(!w->BtAnnulerImpression->isVisible());
        QVERIFY(w->PrintButton->isEnabled());
        delete w;
    }

    // Two separate causes: first a store without pages, then a store with one page and a file in a
    // folder that does not exist. Afterwards the store has to be Ready again and not left in its
    // printing state.
    void printingThatCannotStartIsNoSuccess()
    {
        PageStore store;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/nonexistent/folder/sortie.pdf");
        QVERIFY(!store.printAllPages(printer, 1)); // no pages
        store.startDocument();
        store.endDocument();
        QVERIFY(!store.printAllPages(printer, 1));
        QCOMPARE(store.state(), PageStore::Ready);
    }

    // Rejecting the print dialog leaves the modal result at 0, so the window does not count as
    // finished, and no file is begun.
    void cancelledPrintKeepsTheWindow()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("rien.pdf");
        TApercus w;
        w.document().RunScript("BEGINDOC\r\nENDDOC");
        w.printer().setOutputFormat(QPrinter::PdfFormat);
        w.printer().setOutputFileName(pdf);
        answerNextModal(nullptr, closeDialog<QPrintDialog>(false));
        w.PrintButtonClick();
        QCOMPARE(w.result(), 0);
        QVERIFY(!QFile::exists(pdf));
    }

    // Without a print system the next print offers the PDF file printed to
    // last, not "Impression.pdf" again.
    void lastPdfFileIsOfferedAgain()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a print system is installed: the printer is no PDF file");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("mes-rimes.pdf");
        {
            TApercus first;
            first.document().RunScript("BEGINDOC\r\nLINE|1000|1000|5000|1000\r\nENDDOC");
            first.printer().setOutputFileName(pdf);
            answerNextModal(nullptr, closeDialog<QPrintDialog>(true));
            first.PrintButtonClick();
            QCOMPARE(first.result(), 1);
            QVERIFY(QFile::exists(pdf));
        }
        TApercus next;
        QCOMPARE(next.printer().outputFileName(), pdf);
    }

    void doubleClickOpensAModalCopy()
    {
        TApercus w;
        w.document().RunScript("BEGINDOC\r\nLINE|1000|1000|5000|1000\r\nPAGENEW\r\nPAGENEW\r\nENDDOC");
        // These values would fail the checks below, so the test does not pass if no copy opens.
        // The answer can hold them by reference because the double click returns only after the
        // copy has closed.
        int copyPages = -1;
        bool copyThumbnails = false;
        int windowsAfterNestedClick = -1;
        bool samePicture = false;
        answerNextModal(nullptr, [&](QWidget *modal) {
            auto *copy = qobject_cast<TApercus *>(modal);
            if (!copy || copy == &w)
                return false;
            copyPages = copy->PrintPreview().pageCount();
            copyThumbnails = copy->ThumbnailPreview->isVisibleTo(copy);
            // Top-level windows are counted before and after the nested double click; a difference
            // of 0 shows that the copy opened no copy of itself.
            const int before = int(QApplication::topLevelWidgets().size());
            copy->PrintPreviewDblClick(); // a modal window ignores it
            windowsAfterNestedClick = int(QApplication::topLevelWidgets().size()) - before;
            samePicture = renderPage(copy->PrintPreview(), 0, 2) == renderPage(w.PrintPreview(), 0, 2);
            copy->close();
            return true;
        });
        // The event goes to the viewport, as a scroll area receives its mouse events there and not
        // on its frame.
        QTest::mouseDClick(w.PageViewer->viewport(), Qt::LeftButton);
        QCOMPARE(copyPages, 3);
        QVERIFY(copyThumbnails);
        QCOMPARE(windowsAfterNestedClick, 0);
        QVERIFY(samePicture);
    }

    void droppedHeader_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<bool>>("drawnOnPages");
        QTest::newRow("Yes: the current page") << int(QMessageBox::Yes) << QList<bool>{false, true, false};
        QTest::newRow("No: every page") << int(QMessageBox::No) << QList<bool>{true, true, true};
    }

    void droppedHeader()
    {
        QFETCH(int, answer);
        QFETCH(QList<bool>, drawnOnPages);
        QTemporaryDir dir;
        QFile header(dir.filePath("entete.txt"));
        QVERIFY(header.open(QIODevice::WriteOnly));
        // The file begins with a UTF-8 byte order mark and ends its lines with a bare line feed,
        // where the scripts run directly use CR LF. Reading it has to cope with both for the line
        // to be drawn.
        header.write("\xEF\xBB\xBFPENSIZE|40\nLINE|1000|1000|5000|1000\n");
        header.close();
        TApercus w;
        w.document().RunScript("BEGINDOC\r\nPAGENEW\r\nPAGENEW\r\nENDDOC");
        w.PrintPreview().setCurrentPageNo(2);
        ModalAnswer asked;
        answerNextModal(&asked,
                        [answer](QWidget *m) { return clickMessageButton(m, QMessageBox::StandardButton(answer)); });
        w.dropFiles({header.fileName()});
        QVERIFY(asked.seen);
        QCOMPARE(asked.title, QString("Ajout d'entete !"));
        QCOMPARE(asked.text, QString("Appliquer l''entête seulement à la page en cours ?"));
        QTRY_COMPARE(w.PrintPreview().state(), PageStore::Ready);
        for (int i = 0; i < 3; ++i) {
            // The header's line runs from 10 to 50 mm at 10 mm down, which is x 40 to 200 at row
            // 40. The rectangle covers rows 38 to 42 around it.
            const bool drawn = inkIn(renderPage(w.PrintPreview(), i, 4), QRect(40, 38, 160, 5)) > 0;
            QCOMPARE(drawn, drawnOnPages.at(i));
        }
    }

    // Two file names are dropped because that leads to a message without the files having to
    // exist.
    void dropEventTakesTheFileNames()
    {
        struct DropWindow : TApercus
        {
            using TApercus::dropEvent;
        };
        DropWindow w;
        ModalAnswer refused;
        answerNextModal(&refused, [](QWidget *m) { return clickMessageButton(m, QMessageBox::No); });
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")});
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        w.dropEvent(&drop);
        QVERIFY(drop.isAccepted());
        QTRY_VERIFY(refused.seen); // asked once the drop has ended
        QCOMPARE(refused.title, QString("Erreur !"));
    }

    // Even with Yes as the answer, nothing may be drawn: the rectangle is a whole A4 sheet at 2
    // pixels per millimetre.
    void severalDroppedFilesAreRefused()
    {
        TApercus w;
        w.document().RunScript("BEGINDOC\r\nENDDOC");
        ModalAnswer refused;
        answerNextModal(&refused, [](QWidget *m) { return clickMessageButton(m, QMessageBox::Yes); });
        w.dropFiles({"/tmp/a.txt", "/tmp/b.txt"});
        QVERIFY(refused.seen);
        QCOMPARE(refused.title, QString("Erreur !"));
        QCOMPARE(refused.text, QString("Vous ne pouvez glissez q''un fichier a la fois."));
        QCOMPARE(inkIn(renderPage(w.PrintPreview(), 0, 2), QRect(0, 0, 420, 594)), 0);
    }

    void hostColour_data()
    {
        QTest::addColumn<bool>("hostHasColour");
        QTest::addColumn<bool>("parentHasColour");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("host colour") << true << false << QColor(Qt::darkGreen);
        QTest::newRow("parent colour") << false << true << QColor(Qt::darkGreen);
        QTest::newRow("none: unchanged") << false << false << QColor(0xA6, 0xCA, 0xF0);
    }

    // The colour is looked for on the host and then on the host's parent; with neither, the view
    // keeps its own background. Being embedded also selects the whole-page zoom, entry 6 of the
    // list, and makes the window follow the host's size.
    void hostColour()
    {
        QFETCH(bool, hostHasColour);
        QFETCH(bool, parentHasColour);
        QFETCH(QColor, expected);
        QWidget *parent = parentHasColour ? new ColourHost : new QWidget;
        QWidget *host = hostHasColour ? new ColourHost(parent) : new QWidget(parent);
        host->resize(320, 240);
        parent->show();
        auto *w = new TApercus(host);
        QCOMPARE(w->PageViewer->background(), expected);
        QVERIFY(w->isEmbedded());
        QCOMPARE(w->PageViewer->zoomState(), PageView::zsZoomToFit);
        QCOMPARE(w->ZoomComboBox->currentIndex(), 6);
        w->show();
        QCOMPARE(w->size(), QSize(320, 240));
        host->resize(200, 150);
        QCOMPARE(w->size(), QSize(200, 150));
        delete parent;
    }

    void renderFormPaintsTheControl()
    {
        QWidget control;
        control.resize(300, 150);
        control.setAutoFillBackground(true);
        QPalette pal = control.palette();
        pal.setColor(QPalette::Window, Qt::red);
        control.setPalette(pal);
        TApercus w;
        // The document is left open without ENDDOC, so that the control is drawn on the page being
        // made.
        w.document().RunScript("HEIGHT|29700|HiMetric|False\r\nWIDTH|21000|HiMetric|False\r\nBEGINDOC");
        w.RenderForm(&control, 0);
        w.document().RunScript("ENDDOC");
        const QImage image = renderPage(w.PrintPreview(), 0, 4);
        // 15 mm from the left and top edges, scaled to the 180 mm wide area.
        QCOMPARE(image.pixel(62, 62) & 0xFFFFFF, QRgb(0xFF0000));
        QCOMPARE(image.pixel(57, 57) & 0xFFFFFF, QRgb(0xFFFFFF));
        QCOMPARE(image.pixel(60 + 715, 60 + 355) & 0xFFFFFF, QRgb(0xFF0000));
        QCOMPARE(image.pixel(60 + 725, 60 + 200) & 0xFFFFFF, QRgb(0xFFFFFF));
    }

    void marginsButtonRendersAgain()
    {
        TApercus w;
        w.document().RenderRTFStream("{\\rtf1 Texte.\\par}");
        QVERIFY(w.BtMarges->isEnabled());
        // The extra line, at 1 mm or row 4, marks the present pages: it is not part of the rich
        // text, so it cannot survive a new rendering.
        w.document().RunScript("LINE|0|100|21000|100");
        QVERIFY(inkIn(renderPage(w.PrintPreview(), 0, 4), QRect(0, 2, 840, 5)) > 0);
        // The page setup dialog is rejected, and the pages are still expected to be made again.
        answerNextModal(nullptr, closeDialog<QPageSetupDialog>(false));
        w.BtMargesClick();
        // Rendered again from scratch: the script's line is gone.
        QCOMPARE(w.PrintPreview().pageCount(), 1);
        QCOMPARE(inkIn(renderPage(w.PrintPreview(), 0, 4), QRect(0, 2, 840, 5)), 0);
    }
};

// Supplies a main function with a QApplication, which the widgets need. The include after it
// brings in the meta-object code for the Q_OBJECT classes defined in this source file, without
// which they would not link.
QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
