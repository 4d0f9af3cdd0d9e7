// A folder that is not the program's, holding a dictionary of its own with
// a plug-in row in its server tables and the shared object it names below
// lib/mysql/plugin: the command line started there reads the program's
// dictionary, and no server of the program (command line or window) loads
// the shared object, even when that folder's dictionary is asked for.
#include "connection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir())
            copyTree(entry.absoluteFilePath(), target);
        else
            QFile::copy(entry.absoluteFilePath(), target);
    }
}

struct Answer
{
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TestForeignFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    db::Connection m_planter;

    QString program() const { return m_root.filePath(u"program"_qs); }
    QString foreign() const { return m_root.filePath(u"foreign"_qs); }
    QString marker() const { return m_root.filePath(u"planted-was-loaded"_qs); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_qs);
        environment.remove(u"WAYLAND_DISPLAY"_qs);
        environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
        environment.insert(u"HOME"_qs, m_root.filePath(u"home"_qs));
        environment.insert(u"PLANTED_MARKER"_qs, marker());
        return environment;
    }

    // The program's copy run from the folder given.
    Answer run(const QString &folder, const QStringList &arguments)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProcessEnvironment(environment());
        process.start(program() + u"/Lexiscan"_qs, arguments);
        Answer answer;
        if (!process.waitForFinished(60000))
            return answer;
        answer.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        answer.out = QString::fromUtf8(process.readAllStandardOutput());
        answer.err = QString::fromUtf8(process.readAllStandardError());
        return answer;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString fixture = m_root.filePath(u"fixture"_qs);
        QProcess maker;
        maker.start(QStringLiteral(FIXTURE_MAKER), {fixture});
        QVERIFY(maker.waitForFinished(120000));
        QCOMPARE(maker.exitCode(), 0);

        // The program: a copy of the program file beside the fixture
        // dictionary (258 words).
        copyTree(fixture + u"/share"_qs, program() + u"/share"_qs);
        copyTree(fixture + u"/data"_qs, program() + u"/data"_qs);
        QVERIFY(QFile::copy(QStringLiteral(LEXISCAN_PROGRAM_DIR "/Lexiscan"), program() + u"/Lexiscan"_qs));

        // The other folder: the same dictionary less a few words, the row
        // of a plug-in, and the plug-in where the server's default folder
        // would find it.
        copyTree(fixture + u"/share"_qs, foreign() + u"/share"_qs);
        copyTree(fixture + u"/data"_qs, foreign() + u"/data"_qs);
        QDir().mkpath(foreign() + u"/lib/mysql/plugin"_qs);
        QVERIFY(QFile::copy(QStringLiteral(PLANTED_PLUGIN), foreign() + u"/lib/mysql/plugin/planted.so"_qs));
        QStringList arguments;
        for (QString argument : db::Connection::defaultServerArguments())
            arguments << argument.replace(QLatin1String("=./"), u'=' + foreign() + u'/');
        QDir().mkpath(m_root.filePath(u"tmp"_qs));
        arguments << u"--tmpdir="_qs + m_root.filePath(u"tmp"_qs)
                  << u"--aria-log-dir-path="_qs + m_root.filePath(u"tmp"_qs)
                  << u"--log-ddl-recovery="_qs + m_root.filePath(u"tmp/ddl_recovery.log"_qs)
                  << u"--log-tc="_qs + m_root.filePath(u"tmp/tc.log"_qs);
        m_planter.setServerArguments(arguments);
        m_planter.setShowHourglass(false);
        try {
            m_planter.open();
        } catch (const db::DatabaseError &e) {
            QFAIL(qPrintable(e.message()));
        }
        m_planter.execute(u"DELETE FROM dico ORDER BY ortho LIMIT 8"_qs);
        m_planter.execute(u"INSERT INTO mysql.plugin VALUES ('planted', 'planted.so')"_qs);
        m_planter.execute(u"INSERT INTO mysql.func VALUES ('planted', 0, 'planted.so', 'function')"_qs);
        m_planter.execute(u"FLUSH TABLES"_qs);
        QVERIFY(!QFile::exists(marker()));
    }

    void init() { QFile::remove(marker()); }

    // Started in the other folder, the command line reads the program's
    // dictionary.
    void theCommandLineReadsTheProgramsDictionary()
    {
        const Answer answer = run(foreign(), {u"--dictionary-size"_qs});
        QCOMPARE(answer.out, u"258\n"_qs);
        QCOMPARE(answer.code, 0);
        QVERIFY2(!QFile::exists(marker()), "the planted plug-in was loaded");
    }

    // Named by --dossier, the other folder's dictionary is read, its
    // plug-in is not loaded.
    void aFolderNamedGivesItsDictionaryButNoCode()
    {
        const Answer answer = run(m_root.path(), {u"--dossier"_qs, foreign(), u"--dictionary-size"_qs});
        QCOMPARE(answer.out, u"250\n"_qs);
        QCOMPARE(answer.code, 0);
        QVERIFY2(!QFile::exists(marker()), "the planted plug-in was loaded");
        const Answer search = run(m_root.path(), {u"--dossier="_qs + foreign(), u"--terminant"_qs, u"ette"_qs});
        QCOMPARE(search.code, 0);
        QVERIFY2(!QFile::exists(marker()), "the planted plug-in was loaded");
        QCOMPARE(run(m_root.path(), {u"--dossier"_qs, m_root.filePath(u"none"_qs), u"--dictionary-size"_qs}).code, 2);
    }

    // The window started in the other folder opens its dictionary (its
    // data folder is the current directory's) without loading the plug-in.
    void theWindowLoadsNoCodeOfItsFolder()
    {
        QProcess probe;
        probe.setWorkingDirectory(foreign());
        QProcessEnvironment environment = this->environment();
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(FAULT_PROBE), {foreign() + u"/Lexiscan.ini"_qs});
        probe.write("activate\nquit\n");
        probe.closeWriteChannel();
        QVERIFY(probe.waitForFinished(60000));
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(output.contains(u"label: Il y a : 250 possibilités."_qs), qPrintable(output));
        QVERIFY2(!QFile::exists(marker()), "the planted plug-in was loaded");
    }
};

QTEST_GUILESS_MAIN(TestForeignFolder)
#include "tst_foreignfolder.moc"
