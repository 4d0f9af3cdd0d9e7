// Loading a plug-in library for the two bindings, and the warning of a
// failed load.
#include "plugins/pluginloader.h"

#include "printlet_api.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

class TestPluginLoader : public QObject
{
    Q_OBJECT

    QStringList m_warnings;

private slots:
    // Qt Test calls this before each test function, so the warnings one test provokes can't be
    // counted in the next.
    void init()
    {
        m_warnings.clear();
        pluginloader::setWarning(
            [this](const QString &caption, const QString &text) { m_warnings << caption + u'|' + text; });
    }
    // The handler captures this object, so it is taken out again before the object goes away.
    void cleanupTestCase() { pluginloader::setWarning({}); }

    void failureInALoadingStepShowsTheWarning()
    {
        bool after = false;
        pluginloader::guarded(QStringLiteral("Avertissement"), [&] {
            throw std::runtime_error("resolving failed");
            // The throw leaves the lambda before this assignment. That the checks below run at all
            // shows that guarded lets no exception through to its caller.
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(m_warnings, QStringList{QStringLiteral("Avertissement|Erreur de chargement...")});
    }

    void stepWithoutFailureShowsNothing()
    {
        bool ran = false;
        pluginloader::guarded(QStringLiteral("Lexiscan"), [&] { ran = true; });
        QVERIFY(ran);
        QVERIFY(m_warnings.isEmpty());
    }

    void missingOrBrokenLibraryGivesNothingAndNoWarning()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("libBroken.so")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a library");
        file.close();
        // The first two calls give a plain library name and a folder, the third a full path and no
        // folder. A failed load is reported by the null pointer alone.
        QCOMPARE(pluginloader::load(QStringLiteral("NoSuchPlugin"), dir.path()), nullptr);
        QCOMPARE(pluginloader::load(QStringLiteral("Broken"), dir.path()), nullptr);
        QCOMPARE(pluginloader::load(dir.filePath(QStringLiteral("libBroken.so"))), nullptr);
        QVERIFY(m_warnings.isEmpty());
    }

    void loadsFromTheFolderAndResolvesTypedEntries()
    {
        if (!QFile::exists(QStringLiteral(LEXISCAN_PROGRAM_DIR "/libPrintlet.so")))
            QSKIP("the print-preview plug-in is not built");
        // The caller owns the returned object, hence the unique_ptr. Deleting a QLibrary doesn't
        // unload the library.
        std::unique_ptr<QLibrary> library(pluginloader::load(QStringLiteral("Printlet"), LEXISCAN_PROGRAM_DIR));
        QVERIFY(library);
        // decltype only reads the signature from the header, so the test needn't link against the
        // plug-in.
        decltype(&::DrawClear) drawClear = nullptr;
        pluginloader::resolve(*library, drawClear, "DrawClear");
        QVERIFY(drawClear);
        drawClear(0); // no such handle: nothing happens
        // Starts from a valid address, so a null afterwards proves that resolve overwrites the
        // pointer when the export is missing.
        decltype(&::DrawClear) missing = drawClear;
        pluginloader::resolve(*library, missing, "NoSuchExport");
        QVERIFY(!missing);
    }
};

QTEST_GUILESS_MAIN(TestPluginLoader)
#include "tst_pluginloader.moc"
