/*
 * Runs the external metafile helper on sample files and on scripts that misbehave, and checks what
 * reaches the caller. Data goes through toSvg or the render functions of PictureLoader, and a
 * failure on the way has to arrive as a null image. The helper path is shared by the whole
 * process, so the tests set it before use and cleanup puts the build's own helper back after each
 * of them.
 */
#include "metafileconversion.h"
#include "pictureloader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using MetafileConversion::Kind;

// The metafile helper as the plug-in starts it: a good file converts, and
// a helper that is missing, loops, crashes or floods gives no picture and
// leaves the calling process as it was.
class TestMetafileConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void helperConvertsMetafiles_data();
    void helperConvertsMetafiles();
    void damagedMetafileGivesNoPicture();
    void failingHelpers_data();
    void failingHelpers();

private:
    QString script(const QString &name, const QByteArray &body);
    static QByteArray fixture(const char *name);

    QTemporaryDir m_dir;
};

void TestMetafileConversion::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestMetafileConversion::cleanup()
{
    MetafileConversion::setHelperPath(QStringLiteral(SKINLET_METAFILE_HELPER));
}

// An unreadable file gives an empty array, which the caller can check before converting.
QByteArray TestMetafileConversion::fixture(const char *name)
{
    QFile file(QStringLiteral(LEXISCAN_SOURCE_DIR "/tests/interface/fixtures/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a shell script to be started in place of the helper and returns its path, or an empty one
// if the file cannot be written. The file is closed first, since a program still open for writing
// may fail to start, and it needs the owner's execute bit.
QString TestMetafileConversion::script(const QString &name, const QByteArray &body)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestMetafileConversion::helperConvertsMetafiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kind");
    QTest::newRow("enhanced metafile") << QByteArray("square.emf") << int(Kind::Enhanced);
    QTest::newRow("windows metafile") << QByteArray("square.wmf") << int(Kind::Windows);
}

void TestMetafileConversion::helperConvertsMetafiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, kind);
    MetafileConversion::setHelperPath(QStringLiteral(SKINLET_METAFILE_HELPER));
    const QByteArray data = fixture(file.constData());
    QVERIFY(!data.isEmpty());
    const QByteArray svg = MetafileConversion::toSvg(Kind(kind), data);
    QVERIFY2(svg.contains("<svg"), svg.left(200).constData());
    const QImage image = Kind(kind) == Kind::Enhanced ? PictureLoader::renderEnhancedMetafile(data)
                                                      : PictureLoader::renderWindowsMetafile(data);
    QCOMPARE(image.size(), QSize(40, 20));
}

void TestMetafileConversion::damagedMetafileGivesNoPicture()
{
    // A corrupt bitmap record on which the Windows metafile decoder loops
    // for ever: the helper is stopped at the time limit.
    MetafileConversion::setHelperPath(QStringLiteral(SKINLET_METAFILE_HELPER));
    const QByteArray data = fixture("damaged.wmf");
    QVERIFY(!data.isEmpty());
    QVERIFY(PictureLoader::renderWindowsMetafile(data).isNull());
    // The process carries on converting.
    QCOMPARE(PictureLoader::renderWindowsMetafile(fixture("square.wmf")).size(), QSize(40, 20));
}

void TestMetafileConversion::failingHelpers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("missing helper") << "absent" << QByteArray();
    // exec replaces the shell with sleep, so stopping the started process ends the sleep itself
    // and leaves no child behind.
    QTest::newRow("helper that never ends") << "loops" << QByteArray("exec sleep 60");
    // The output begins like an SVG before the crash, so looking at the output alone would not
    // reveal it. The next row does the same with a whole element and exit code 1.
    QTest::newRow("helper that crashes") << "crashes" << QByteArray("echo '<svg'; kill -SEGV $$");
    QTest::newRow("helper that fails") << "fails" << QByteArray("echo '<svg/>'; exit 1");
    // Zero bytes without end: reading has to stop at some limit instead of collecting until the
    // helper closes its output.
    QTest::newRow("helper that floods") << "floods" << QByteArray("exec cat /dev/zero");
    QTest::newRow("helper that is no SVG") << "garbage" << QByteArray("echo 'not a picture'");
}

void TestMetafileConversion::failingHelpers()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, body);
    // With an empty body no script is written, and the path names a file that does not exist.
    const QString helper = body.isEmpty() ? m_dir.filePath(name) : script(name, body);
    MetafileConversion::setHelperPath(helper);
    // The sleeping script lasts 60 seconds, so waiting for its end would exceed the 30000 ms
    // allowed below.
    QElapsedTimer clock;
    clock.start();
    const QImage image = PictureLoader::renderWindowsMetafile(fixture("square.wmf"));
    QVERIFY(image.isNull());
    // Not a measure of speed: a helper that does not end is not waited for.
    QVERIFY(clock.elapsed() < 30000);
}

QTEST_MAIN(TestMetafileConversion)
#include "tst_metafileconversion.moc"
