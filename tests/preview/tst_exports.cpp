// Drives the plug-in as a host does: loads the library by file name and
// calls its exported functions only, typed as printlet_api.h declares them.

#include "printlet_api.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Handle = quintptr;

namespace {

// The full set of names the library must export. RenderRTFFile and RenderForm are only looked up;
// the other functions are also fetched into typed pointers below.
const char *const kExports[]
    = {"CreateApercus", "CreateIncApercus", "DestroyApercus", "ShowApercus",    "ShowIncApercus",
       "DrawInPreview", "DrawInPreviewAll", "DrawAdd",        "DrawClear",      "SetNbPrint",
       "AutoBegin",     "RenderRTFFile",    "RenderForm",     "RenderRTFStream"};

} // namespace

// Calls the library through pointers that initTestCase() fills once. The members bear the names of
// the functions they point to and hide the global declarations inside this class, so the tests
// read like the calls of a host.
class TestExports : public QObject
{
    Q_OBJECT

private:
    // QLibrary does not unload the library when it is destroyed, so code of the plug-in stays
    // mapped until the process ends.
    QLibrary m_library;
    // The type is taken from the declaration in the header, so a changed signature reaches the
    // calls below at compile time. decltype does not evaluate its operand, so no link to the
    // library is needed.
    decltype(&::CreateApercus) CreateApercus = nullptr;
    decltype(&::CreateIncApercus) CreateIncApercus = nullptr;
    decltype(&::DestroyApercus) DestroyApercus = nullptr;
    decltype(&::ShowApercus) ShowApercus = nullptr;
    decltype(&::ShowIncApercus) ShowIncApercus = nullptr;
    decltype(&::DrawInPreview) DrawInPreview = nullptr;
    decltype(&::DrawInPreviewAll) DrawInPreviewAll = nullptr;
    decltype(&::DrawAdd) DrawAdd = nullptr;
    decltype(&::DrawClear) DrawClear = nullptr;
    decltype(&::SetNbPrint) SetNbPrint = nullptr;
    decltype(&::AutoBegin) AutoBegin = nullptr;
    decltype(&::RenderRTFStream) RenderRTFStream = nullptr;

    // The stand-alone window a create call just made.
    QWidget *newWindow(const QWidgetList &before)
    {
        // A create call returns only a number, so its window is found as the top-level widget that
        // was not in the list taken just before. The object name rules out other new widgets; null
        // means that none was made.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->objectName() == "Apercus")
                return w;
        return nullptr;
    }

    // Takes the number of thumbnails as the number of pages. The short wait is needed before
    // counting, since the list lags behind the script until events have run.
    static int pageCount(QWidget *window)
    {
        QTest::qWait(10); // thumbnails are rebuilt once the events run
        return window->findChild<QListWidget *>("ThumbnailPreview")->count();
    }

    // Black pixels on the shown page (the sheet's frame is navy).
    static int darkPixels(QWidget *window)
    {
        // Grabs the preview widget alone, so that black text or icons elsewhere in the window are
        // not counted.
        QWidget *view = window->findChild<QWidget *>("PrintPreview");
        const QImage image = view->grab().toImage();
        // Only exact black counts: the alpha byte is masked off, and navy or the grey of smoothed
        // edges is left out.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                    ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        QDir::setCurrent(LEXISCAN_PROGRAM_DIR);
        // The name has no suffix; QLibrary adds the one the platform uses.
        m_library.setFileName(QStringLiteral(LEXISCAN_PROGRAM_DIR) + "/Printlet");
        QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
        // Looked up before the casts below, so that a missing export is reported by its name
        // instead of crashing a later test through a null pointer.
        for (const char *name : kExports)
            QVERIFY2(m_library.resolve(name), name);
        CreateApercus = reinterpret_cast<decltype(&::CreateApercus)>(m_library.resolve("CreateApercus"));
        CreateIncApercus = reinterpret_cast<decltype(&::CreateIncApercus)>(m_library.resolve("CreateIncApercus"));
        DestroyApercus = reinterpret_cast<decltype(&::DestroyApercus)>(m_library.resolve("DestroyApercus"));
        ShowApercus = reinterpret_cast<decltype(&::ShowApercus)>(m_library.resolve("ShowApercus"));
        ShowIncApercus = reinterpret_cast<decltype(&::ShowIncApercus)>(m_library.resolve("ShowIncApercus"));
        DrawInPreview = reinterpret_cast<decltype(&::DrawInPreview)>(m_library.resolve("DrawInPreview"));
        DrawInPreviewAll = reinterpret_cast<decltype(&::DrawInPreviewAll)>(m_library.resolve("DrawInPreviewAll"));
        DrawAdd = reinterpret_cast<decltype(&::DrawAdd)>(m_library.resolve("DrawAdd"));
        DrawClear = reinterpret_cast<decltype(&::DrawClear)>(m_library.resolve("DrawClear"));
        SetNbPrint = reinterpret_cast<decltype(&::SetNbPrint)>(m_library.resolve("SetNbPrint"));
        AutoBegin = reinterpret_cast<decltype(&::AutoBegin)>(m_library.resolve("AutoBegin"));
        RenderRTFStream = reinterpret_cast<decltype(&::RenderRTFStream)>(m_library.resolve("RenderRTFStream"));
    }

    // BEGINDOC opens the first page and each PAGENEW adds one, so the first window gets 3 pages
    // and the second 1, which shows that neither script reached the other window.
    void twoWindowsAreIndependent()
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        const Handle h1 = CreateApercus();
        QWidget *w1 = newWindow(before);
        // The list is taken again so that the first window is no longer new when the second is
        // looked for.
        const QWidgetList middle = QApplication::topLevelWidgets();
        const Handle h2 = CreateApercus();
        QWidget *w2 = newWindow(middle);
        QVERIFY(h1 && h2 && h1 != h2);
        QVERIFY(w1 && w2 && w1 != w2);
        QVERIFY(!w1->isVisible());
        DrawInPreviewAll(h1, u"BEGINDOC\r\nPAGENEW\r\nPAGENEW\r\nENDDOC");
        DrawInPreviewAll(h2, u"BEGINDOC\r\nENDDOC");
        QCOMPARE(pageCount(w1), 3);
        QCOMPARE(pageCount(w2), 1);
        // The windows are never shown, so isVisible() would be false for both lists. isVisibleTo()
        // tells whether the list would appear with its window: hidden for one page, present for
        // several.
        QVERIFY(!w2->findChild<QListWidget *>("ThumbnailPreview")->isVisibleTo(w2));
        QVERIFY(w1->findChild<QListWidget *>("ThumbnailPreview")->isVisibleTo(w1));
        DestroyApercus(h1);
        DestroyApercus(h2);
    }

    // DrawInPreview takes its text as a single command, so two PAGENEW joined by a line break
    // match no command and only the lone one adds a page, giving 2. DrawInPreviewAll splits the
    // text into lines.
    void lineBreakStaysInsideOneLine()
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        const Handle h = CreateApercus();
        QWidget *w = newWindow(before);
        DrawInPreview(h, u"BEGINDOC");
        DrawInPreview(h, u"PAGENEW\r\nPAGENEW");
        DrawInPreview(h, u"PAGENEW");
        DrawInPreview(h, u"ENDDOC");
        QCOMPARE(pageCount(w), 2);
        DrawInPreviewAll(h, u"BEGINDOC"); // inside an edit: keeps the pages
        QCOMPARE(pageCount(w), 2);
        // Given as a single line, BEGINDOC does start a new document, and the next script carries
        // on in it: one page plus two makes 3.
        DrawInPreview(h, u"BEGINDOC");
        DrawInPreviewAll(h, u"PAGENEW\r\nPAGENEW\r\nENDDOC");
        QCOMPARE(pageCount(w), 3);
        DestroyApercus(h);
    }

    // Lines given to DrawAdd are replayed on each page of the document. The script itself draws
    // nothing, so the black square of 100 mm a side seen on both pages can only come from the
    // overlay.
    void overlayLinesAddAndClear()
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        const Handle h = CreateApercus();
        QWidget *w = newWindow(before);
        w->resize(400, 500);
        QCOMPARE(ShowIncApercus(h), 0);
        QVERIFY(w->isVisible());
        DrawAdd(h, u"BRUSHSTYLE|bsSolid");
        DrawAdd(h, u"BRUSHCOLOR|clBlack");
        DrawAdd(h, u"RECTANGLE|0|0|10000|10000");
        DrawInPreviewAll(h,
                         u"HEIGHT|29700|HiMetric|False\r\nWIDTH|21000|HiMetric|False\r\nBEGINDOC\r\nPAGENEW\r\nENDDOC");
        auto *thumbs = w->findChild<QListWidget *>("ThumbnailPreview");
        QCOMPARE(pageCount(w), 2);
        for (int page = 0; page < 2; ++page) {
            thumbs->setCurrentRow(page);
            // The size of the square in pixels depends on the zoom, so the limit only separates a
            // filled square from a few stray pixels.
            QVERIFY2(darkPixels(w) > 2000, qPrintable(QString::number(page)));
        }
        DrawClear(h);
        DrawInPreviewAll(h, u"PAGENEW"); // inside an edit: nothing
        DrawInPreview(h, u"BEGINDOC");
        DrawInPreview(h, u"ENDDOC");
        QCOMPARE(darkPixels(w), 0);
        DestroyApercus(h);
    }

    // With the flag at 0 each rich text goes into the document that the host has opened. The count
    // of 3 is the page opened by BEGINDOC and one more for each of the two texts.
    void autoBeginAndRichText()
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        const Handle h = CreateApercus();
        QWidget *w = newWindow(before);
        DrawInPreviewAll(h, u"BEGINDOC");
        AutoBegin(h, 0);
        RenderRTFStream(h, u"{\\rtf1 Un.\\par}");
        RenderRTFStream(h, u"{\\rtf1 Deux.\\par}");
        DrawInPreview(h, u"ENDDOC");
        QCOMPARE(pageCount(w), 3);
        // With the flag back at 1 the rendering makes its own document.
        AutoBegin(h, 1);
        // The single page replaces the 3 from before, as the rendering started a document of its
        // own.
        RenderRTFStream(h, u"{\\rtf1 Seul.\\par}");
        QCOMPARE(pageCount(w), 1);
        QVERIFY(w->findChild<QToolButton *>("BtMarges")->isEnabled());
        DestroyApercus(h);
    }

    // A destroyed handle, invented numbers and zero with a null text must all be ignored, and the
    // show calls must return 0 at once rather than wait for a window.
    void deadHandlesDoNothing()
    {
        const Handle h = CreateApercus();
        DestroyApercus(h);
        // Lets the event loop finish the deletion, so that the calls below meet a window that is
        // really gone.
        QTest::qWait(10);
        DrawInPreviewAll(h, u"BEGINDOC\r\nENDDOC");
        DrawInPreview(h, u"BEGINDOC");
        SetNbPrint(h, 3);
        QCOMPARE(ShowApercus(h), 0);
        QCOMPARE(ShowIncApercus(0x7fffffff), 0);
        DrawAdd(0, nullptr);
        DrawInPreviewAll(12345, u"BEGINDOC");
    }

    // The QPointer turns null when the widget is deleted. The check polls while events run,
    // because the deletion may happen only after the call has returned.
    void destroyFreesTheWindow()
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        const Handle h = CreateApercus();
        QPointer<QWidget> w = newWindow(before);
        QVERIFY(w);
        DestroyApercus(h);
        QTRY_VERIFY(w.isNull());
    }

    void showModalResults_data()
    {
        QTest::addColumn<bool>("exitButton");
        QTest::addColumn<int>("result");
        QTest::newRow("exit button") << true << 1;
        QTest::newRow("closed otherwise") << false << 2;
    }

    // ShowApercus returns only when the window closes, so the click or the close is scheduled
    // beforehand and fires while the call is waiting.
    void showModalResults()
    {
        QFETCH(bool, exitButton);
        QFETCH(int, result);
        const QWidgetList before = QApplication::topLevelWidgets();
        const Handle h = CreateApercus();
        QPointer<QWidget> w = newWindow(before);
        // The pointer is captured as a QPointer, so the check inside still works if the window has
        // gone before the timer fires.
        QTimer::singleShot(50, [w, exitButton] {
            if (!w)
                return;
            if (exitButton)
                w->findChild<QToolButton *>("btExit")->click();
            else
                w->close();
        });
        QCOMPARE(ShowApercus(h), result);
        QTRY_VERIFY(w.isNull()); // closing frees the window
        // Nobody called DestroyApercus here: closing has already ended the handle, and a late
        // command must be ignored.
        DrawInPreview(h, u"BEGINDOC");
    }

    // Inside a host the window stays hidden until ShowIncApercus, then takes the host's whole area
    // and follows its size. The part named Haut stays hidden in this form.
    void embeddedWindowFillsItsHost()
    {
        QWidget host;
        host.resize(300, 200);
        host.show();
        const Handle h = CreateIncApercus(&host);
        QVERIFY(h);
        QWidget *w = host.findChild<QWidget *>("Apercus");
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(ShowIncApercus(h), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->size(), QSize(300, 200));
        host.resize(420, 260);
        QCOMPARE(w->size(), QSize(420, 260));
        QVERIFY(!w->findChild<QWidget *>("Haut")->isVisible());
        DestroyApercus(h);
        // Waits while the host still exists; otherwise the host's own destructor would delete its
        // child and hide a failure.
        QTRY_VERIFY(!host.findChild<QWidget *>("Apercus"));
    }

    void embeddedWindowWaitsForItsShow()
    {
        // Created in a host that is not shown yet, the window stays hidden
        // when the host appears, until the host asks for it.
        QWidget host;
        host.resize(300, 200);
        const Handle h = CreateIncApercus(&host);
        QVERIFY(h);
        QWidget *w = host.findChild<QWidget *>("Apercus");
        QVERIFY(w);
        host.show();
        // Showing a parent also shows children that were not explicitly hidden. The wait lets that
        // take effect before the test looks at the child.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!w->isVisible());
        QCOMPARE(ShowIncApercus(h), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->size(), QSize(300, 200));
        DestroyApercus(h);
        QTRY_VERIFY(!host.findChild<QWidget *>("Apercus"));
    }
};

QTEST_MAIN(TestExports)
#include "tst_exports.moc"
