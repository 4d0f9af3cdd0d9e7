// The program's binding to the interface plug-in: loading the library from
// the program's folder, and the start-up step that applies "Lexiscan.xml".

#include "plugins/interfacebinding.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Closes any modal box that opens and counts it, so that a box the binding
// should not show fails the test instead of blocking it.
class ModalWatcher : public QObject
{
public:
    // A modal box run with exec() blocks its caller but spins its own event loop, so this timer
    // still fires and can close it. Having this object as context ends the connection when the
    // watcher is destroyed.
    ModalWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++count;
                modal->close();
            }
        });
        m_timer.start(20);
    }
    int count = 0;

private:
    QTimer m_timer;
};

// A stand-alone form whose label starts as "design"; that text still being there shows that no
// description was applied. The label is a child of the widget, which deletes it.
struct Window
{
    Window()
    {
        widget.setObjectName(QStringLiteral("PendForm"));
        label = new QLabel(QStringLiteral("design"), &widget);
        label->setObjectName(QStringLiteral("lbTitre"));
    }
    QWidget widget;
    QLabel *label;
};

// A failed QVERIFY leaves only this helper, not the calling test. The file is closed on return, so
// the bytes are written out before the code under test opens it.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QByteArray kValid = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Interface>\n"
                          "  <Compo Name=\"lbTitre\" Info=\"Text\" Value=\"Bienvenue\"/>\n</Interface>\n";

} // namespace

class TestInterfaceBinding : public QObject
{
    Q_OBJECT

private slots:
    void bindingResolvesExports_data();
    void bindingResolvesExports();
    void startUpStep_data();
    void startUpStep();
    void descriptionInCurrentDirectoryIsNotRead();
};

void TestInterfaceBinding::bindingResolvesExports_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("library in the program's folder") << QStringLiteral("Skinlet") << true;
    QTest::newRow("library by absolute path")
        << QCoreApplication::applicationDirPath() + QStringLiteral("/libSkinlet.so") << true;
    QTest::newRow("library missing") << QStringLiteral("NoSuchSkinlet") << false;
    // An empty name must count as no library, like a missing one.
    QTest::newRow("empty name") << QString() << false;
}

void TestInterfaceBinding::bindingResolvesExports()
{
    QFETCH(QString, library);
    QFETCH(bool, loaded);

    ModalWatcher boxes;
    TInterface binding(library);
    // Loading is all or nothing here: with the library, all five functions are found; without it,
    // none.
    QCOMPARE(binding.isLoaded(), loaded);
    QCOMPARE(binding.hasInit(), loaded);
    QCOMPARE(binding.hasSetObj(), loaded);
    QCOMPARE(binding.hasLoadFromFile(), loaded);
    QCOMPARE(binding.hasLoadFromString(), loaded);
    QCOMPARE(binding.hasExit(), loaded);
    // Also called when nothing was loaded, where it must neither crash nor open a box.
    binding.Exit();
    QCoreApplication::processEvents();
    QCOMPARE(boxes.count, 0);
}

void TestInterfaceBinding::startUpStep_data()
{
    QTest::addColumn<QString>("library");
    // Null and empty differ: a default QByteArray is null and means that no file is written.
    QTest::addColumn<QByteArray>("description"); // null: no file
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("text");

    QTest::newRow("valid description") << QStringLiteral("Skinlet") << kValid << false << QStringLiteral("Bienvenue");
    QTest::newRow("no description file") << QStringLiteral("Skinlet") << QByteArray() << false
                                         << QStringLiteral("design");
    // The copy is needed because replace() changes the array in place.
    QTest::newRow("malformed description")
        << QStringLiteral("Skinlet") << QByteArray(kValid).replace("</Interface>", "</Interfac>") << true
        << QStringLiteral("design");
    QTest::newRow("no library") << QStringLiteral("NoSuchSkinlet") << kValid << false << QStringLiteral("design");
    // Without the library a broken description raises no error, so fails is false.
    QTest::newRow("no library, malformed description")
        << QStringLiteral("NoSuchSkinlet") << QByteArray("<Interface>") << false << QStringLiteral("design");
}

void TestInterfaceBinding::startUpStep()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, description);
    QFETCH(bool, fails);
    QFETCH(QString, text);

    QTemporaryDir programDir;
    if (!description.isNull())
        writeFile(programDir.filePath(QStringLiteral("Lexiscan.xml")), description);

    ModalWatcher boxes;
    Window window;
    QString error;
    try {
        // QTemporaryDir gives its path without a final slash, so one is added to name the folder.
        applyInterfaceDescription(&window.widget, library, programDir.path() + u'/');
    } catch (const InterfaceDescriptionError &e) {
        error = e.text();
    }
    QCoreApplication::processEvents();
    QCOMPARE(!error.isEmpty(), fails);
    if (fails)
        QVERIFY2(error.contains(QStringLiteral("ligne 4")), qPrintable(error));
    QCOMPARE(window.label->text(), text);
    QCOMPARE(boxes.count, 0);

    // The step always ends with the parser destroyed: a second start-up
    // step works from a fresh parser.
    writeFile(programDir.filePath(QStringLiteral("Lexiscan.xml")), kValid);
    // No try here: the file is now valid, so even after a malformed first step an exception would
    // be a failure.
    applyInterfaceDescription(&window.widget, library, programDir.path() + u'/');
    QCOMPARE(window.label->text(), library == u"Skinlet" ? QStringLiteral("Bienvenue") : QStringLiteral("design"));
}

void TestInterfaceBinding::descriptionInCurrentDirectoryIsNotRead()
{
    QTemporaryDir programDir;
    QTemporaryDir current;
    // The valid description goes only into the current directory; the program's folder stays
    // empty.
    writeFile(current.filePath(QStringLiteral("Lexiscan.xml")), kValid);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));

    Window window;
    applyInterfaceDescription(&window.widget, QStringLiteral("Skinlet"), programDir.path() + u'/');
    // The current directory belongs to the whole process. It is restored before the comparison,
    // which returns at once on failure, and before the temporary folder is removed.
    QDir::setCurrent(previous);
    QCOMPARE(window.label->text(), QStringLiteral("design"));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestInterfaceBinding)
#include "tst_interfacebinding.moc"
