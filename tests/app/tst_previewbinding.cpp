/*
 * Checks the binding to the print-preview plug-in, from a folder without the library to a preview
 * drawn and destroyed. A library that is missing or unreadable must leave the entries checked here
 * null and show no warning, which is why a counting handler is installed before each test. The
 * tests that need the real plug-in skip themselves when it isn't built. They follow the order the
 * entries are used in: create a window, send it script text, show it, destroy it by its handle.
 */
#include "plugins/pluginloader.h"
#include "plugins/previewbinding.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

class TestPreviewBinding : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_warnings = 0;
        pluginloader::setWarning([this](const QString &, const QString &) { ++m_warnings; });
    }

    void startupScript()
    {
        // The height comes first and is passed on as it is, while a width of 600 is written as
        // 515. The text ends without a line break, so whatever is sent next must bring its own.
        QCOMPARE(TDocRtf::StartupScript(400, 600),
                 QString("HEIGHT|400|Pixel|False\r\nWIDTH|515|Pixel|False\r\nBEGINDOC\r\nPAPERCOLOR|$00FFFFFF\r\nPAGE|"
                         "500|500|500|500"));
    }

    void missingLibraryIsSilent()
    {
        TDocRtf binding(QStringLiteral("/nonexistent/folder"));
        QVERIFY(!binding.isLoaded());
        QVERIFY(!binding.CreateIncApercus && !binding.DrawInPreviewAll && !binding.RenderRTFFile
                && !binding.ShowIncApercus && !binding.DestroyApercus);
        QCOMPARE(m_warnings, 0);
    }

    void notALibraryIsSilent()
    {
        // A file of that name that is no library fails to load quietly.
        QTemporaryDir dir;
        // Both spellings of the file name are laid out, so the load meets an unusable file whether
        // or not it puts "lib" in front.
        for (const char *name : {"libPrintlet.so", "Printlet.so"}) {
            // The file object ends with each pass of the loop, which closes the file and writes
            // its content before the binding looks at it.
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a library");
        }
        TDocRtf binding(dir.path());
        QVERIFY(!binding.CreateApercus);
        QCOMPARE(m_warnings, 0);
    }

    void realLibraryResolvesEverything()
    {
        TDocRtf binding(QStringLiteral(LEXISCAN_PROGRAM_DIR));
        if (!binding.isLoaded())
            QSKIP("the plug-in is not built in this tree");
        QVERIFY(binding.CreateApercus && binding.CreateIncApercus && binding.DestroyApercus && binding.ShowApercus
                && binding.ShowIncApercus && binding.DrawInPreview && binding.DrawInPreviewAll && binding.DrawAdd
                && binding.DrawClear && binding.SetNbPrint && binding.AutoBegin && binding.RenderRTFFile
                && binding.RenderForm && binding.RenderRTFStream);
        QCOMPARE(m_warnings, 0);

        // The start-up sequence of the main window on a tab page.
        QWidget tab;
        tab.resize(600, 400);
        tab.show();
        const TDocRtf::Handle h = binding.CreateIncApercus(&tab);
        QVERIFY(h);
        binding.DrawClear(h);
        const QString script = TDocRtf::StartupScript(tab.height(), tab.width());
        // utf16() points into the string's own buffer, so the script is kept in a named variable
        // that lives through the call.
        binding.DrawInPreviewAll(h, reinterpret_cast<const char16_t *>(script.utf16()));
        // This file doesn't exist; the steps after it must still succeed.
        binding.RenderRTFFile(h, u"/nonexistent/LexiscanV3.rtf");
        binding.DrawInPreviewAll(h, u"\r\nENDDOC");
        QCOMPARE(binding.ShowIncApercus(h), 0);
        QWidget *preview = tab.findChild<QWidget *>("Apercus");
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(preview->size(), tab.size());
        binding.DestroyApercus(h);
        // The wait runs the event loop, so the window may also be deleted a little after the call
        // returns.
        QTRY_VERIFY(!tab.findChild<QWidget *>("Apercus"));
    }

    void windowsOutliveTheBinding()
    {
        // The binding frees its library object but leaves the plug-in
        // loaded: a window it made still works through the entries.
        auto binding = std::make_unique<TDocRtf>(QStringLiteral(LEXISCAN_PROGRAM_DIR));
        if (!binding->isLoaded())
            QSKIP("the plug-in is not built in this tree");
        // The entries are copied out because the binding's own members are gone after the reset.
        const TDocRtf::TCreateApercus create = binding->CreateApercus;
        const TDocRtf::TDrawInPreviewAll draw = binding->DrawInPreviewAll;
        const TDocRtf::TDestroyApercus destroy = binding->DestroyApercus;
        const TDocRtf::Handle h = create();
        QVERIFY(h);
        binding.reset();
        // A QPointer becomes null by itself when its widget is deleted, which is what the last
        // check waits for.
        QPointer<QWidget> window;
        // create() was given no parent, so the window is looked for among the top-level widgets by
        // its object name.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"Apercus")
                window = w;
        QVERIFY(window);
        draw(h, u"BEGINDOC\r\nLINE|0|0|1000|1000\r\nENDDOC");
        destroy(h);
        QTRY_VERIFY(window.isNull());
    }

private:
    int m_warnings = 0;
};

QTEST_MAIN(TestPreviewBinding)
#include "tst_previewbinding.moc"
