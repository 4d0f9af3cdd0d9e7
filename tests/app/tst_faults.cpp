// Faults of the database and the file system, each on a copy of the fixture
// dictionary, with the program's window in a process of its own
// (fault_probe): the user is told once, in French, what is wrong; nothing
// is written over; the window stays usable; the next activation or save
// tries again and succeeds once the fault is gone.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <csignal>
#include <unistd.h>

namespace {

struct Report
{
    QStringList messages;
    QString label;
};

// The window of fault_probe, one command at a time.
class Probe
{
public:
    Probe(const QString &folder, const QString &settings, rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        m_process.setWorkingDirectory(folder);
        m_process.setProgram(QStringLiteral(FAULT_PROBE));
        m_process.setArguments({settings});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        if (fileSizeLimit != RLIM_INFINITY) {
            m_process.setChildProcessModifier([fileSizeLimit] {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{fileSizeLimit, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        m_process.start();
        m_start = read();
    }
    ~Probe()
    {
        if (m_process.state() == QProcess::Running) {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(10000))
                m_process.kill();
        }
    }
    const Report &start() const { return m_start; }
    Report run(const QByteArray &command)
    {
        m_process.write(command + '\n');
        return read();
    }
    qint64 pid() const { return m_process.processId(); }
    bool alive() const { return m_process.state() == QProcess::Running; }

private:
    Report read()
    {
        Report report;
        for (;;) {
            while (!m_process.canReadLine()) {
                if (!m_process.waitForReadyRead(60000))
                    return report;
            }
            const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
            if (line == u"done")
                return report;
            if (line.startsWith(u"message: "))
                report.messages << line.mid(9);
            else if (line.startsWith(u"label: "))
                report.label = line.mid(7);
        }
    }

    QProcess m_process;
    Report m_start;
};

QMap<QString, QByteArray> checksums(const QString &folder)
{
    QMap<QString, QByteArray> sums;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sums.insert(QDir(folder).relativeFilePath(path),
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
}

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

void overwrite(const QString &path, qint64 at, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite) && file.seek(at))
        file.write(bytes);
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void damagedTables_data();
    void damagedTables();
    void damageFoundBySearch();
    void missingMessageFile();
    void missingCharacterSets();
    void dataFolderHeldByAnotherProcess();
    void settingsFileThatIsAFolder();
    void settingsFileThatCannotBeRead();
    void fullDiskWhileSaving();
    void rackWithoutLetters();

private:
    // A program folder with a fresh copy of the fixture dictionary.
    QString programFolder(const QString &name);
    QString dictionary(const QString &folder) const { return folder + QStringLiteral("/data/dictionnaire"); }
    QString countLabel() const { return QStringLiteral("Il y a : %1 possibilités.").arg(m_words); }

    QTemporaryDir m_root;
    QString m_fixture;
    int m_words = 0;
};

void TestFaults::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_fixture = m_root.filePath(QStringLiteral("fixture"));
    QProcess maker;
    maker.start(QStringLiteral(FIXTURE_MAKER), {m_fixture});
    QVERIFY(maker.waitForFinished(120000));
    QCOMPARE(maker.exitCode(), 0);
    m_words = QString::fromUtf8(maker.readAllStandardOutput()).trimmed().split(u'\n').last().toInt();
    QVERIFY(m_words > 0);
}

QString TestFaults::programFolder(const QString &name)
{
    const QString folder = m_root.filePath(name);
    copyTree(m_fixture + QStringLiteral("/share"), folder + QStringLiteral("/share"));
    for (const char *database : {"dictionnaire", "mysql"})
        copyTree(m_fixture + QStringLiteral("/data/") + QLatin1String(database),
                 folder + QStringLiteral("/data/") + QLatin1String(database));
    return folder;
}

void TestFaults::damagedTables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("told");

    QTest::newRow("truncated data file") << "dico.MYD"
                                         << "truncate"
                                         << "Le dictionnaire est endommagé : la table « dico » est incomplète : "
                                            "son fichier « dico.MYD » compte";
    QTest::newRow("damaged index file") << "dico.MYI"
                                        << "overwrite"
                                        << "Le dictionnaire est endommagé : la table « dico » ne peut pas être "
                                           "ouverte. | Le serveur de la base de données dit : ";
    QTest::newRow("truncated search table") << "recherche.MYD"
                                            << "truncate"
                                            << "Le dictionnaire est endommagé : la table « recherche » est "
                                               "incomplète : son fichier « recherche.MYD » compte";
    QTest::newRow("missing index file") << "anagrammes.MYI"
                                        << "remove"
                                        << "Le dictionnaire est endommagé : la table « anagrammes » ne peut pas "
                                           "être ouverte. | Le serveur de la base de données dit : ";
}

void TestFaults::damagedTables()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QString, told);
    const QString folder = programFolder(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    const QString path = dictionary(folder) + u'/' + file;
    const QString original = path + QStringLiteral(".good");
    QVERIFY(QFile::copy(path, original));
    if (damage == u"truncate")
        QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
    else if (damage == u"overwrite")
        overwrite(path, 0, QByteArray(256, '\xA5'));
    else
        QVERIFY(QFile::remove(path));
    const auto before = checksums(dictionary(folder));

    Probe probe(folder, folder + QStringLiteral("/Lexiscan.ini"));
    Report report = probe.run("activate");
    QCOMPARE(report.messages.size(), 1);
    QVERIFY2(report.messages.first().startsWith(told), qPrintable(report.messages.first()));
    QVERIFY2(report.messages.first().contains(u"scripts/run.sh"), qPrintable(report.messages.first()));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(report.messages.first()));
    // No count of a dictionary that cannot be searched.
    QVERIFY(report.label != countLabel());
    // The window answers, the damaged files are left as they are.
    report = probe.run("save");
    QCOMPARE(report.messages, QStringList());
    QCOMPARE(checksums(dictionary(folder)), before);

    // Mended, the next activation opens the dictionary.
    QFile::remove(path);
    QVERIFY(QFile::rename(original, path));
    report = probe.run("activate");
    QCOMPARE(report.messages, QStringList());
    QCOMPARE(report.label, countLabel());
}

void TestFaults::damageFoundBySearch()
{
    // Bytes overwritten inside the data file: the sizes are right, so the
    // damage shows only when a search reads that far; it is told with the
    // server's words and the way to rebuild.
    const QString folder = programFolder(QStringLiteral("inside"));
    const QString path = dictionary(folder) + QStringLiteral("/dico.MYD");
    const qint64 size = QFileInfo(path).size();
    for (qint64 at = 64; at < size; at += 512)
        overwrite(path, at, QByteArray(200, '\xA5'));
    const auto before = checksums(dictionary(folder));

    Probe probe(folder, folder + QStringLiteral("/Lexiscan.ini"));
    Report report = probe.run("activate");
    QCOMPARE(report.messages, QStringList());
    report = probe.run("search 4 e");
    QCOMPARE(report.messages.size(), 1);
    QVERIFY2(report.messages.first().contains(u"Le dictionnaire est endommagé. Pour le reconstruire"),
             qPrintable(report.messages.first()));
    qInfo("damage inside the data file: %s", qPrintable(report.messages.first()));
    report = probe.run("save");
    QCOMPARE(report.messages, QStringList());
    QVERIFY(probe.alive());
    QCOMPARE(checksums(dictionary(folder)), before);
}

void TestFaults::missingMessageFile()
{
    const QString folder = programFolder(QStringLiteral("messages"));
    const QString file = folder + QStringLiteral("/share/french/errmsg.sys");
    QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
    Probe probe(folder, folder + QStringLiteral("/Lexiscan.ini"));
    Report report = probe.run("activate");
    QCOMPARE(report.messages.size(), 1);
    QVERIFY2(report.messages.first().startsWith(
                 u"Impossible de trouver le fichier de messages « ./share/french/errmsg.sys »"),
             qPrintable(report.messages.first()));
    qInfo("missing message file: %s", qPrintable(report.messages.first()));
    QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
    report = probe.run("activate");
    QCOMPARE(report.messages, QStringList());
    QCOMPARE(report.label, countLabel());
}

void TestFaults::missingCharacterSets()
{
    // The server has the Latin-1 set built in: without the folder of
    // character sets the dictionary reads as before, accents included.
    const QString folder = programFolder(QStringLiteral("charsets"));
    QVERIFY(QDir(folder + QStringLiteral("/share/charsets")).removeRecursively());
    Probe probe(folder, folder + QStringLiteral("/Lexiscan.ini"));
    Report report = probe.run("activate");
    QCOMPARE(report.messages, QStringList());
    QCOMPARE(report.label, countLabel());
    report = probe.run("search 3 é");
    QCOMPARE(report.messages, QStringList());
    QVERIFY2(report.label.startsWith(u"Il y a : ") && report.label != u"Il y a : 0 possibilités.",
             qPrintable(report.label));
}

void TestFaults::dataFolderHeldByAnotherProcess()
{
    const QString folder = programFolder(QStringLiteral("held"));
    const QString data = QDir(folder + QStringLiteral("/data")).canonicalPath();
    // Not inherited by the probes: closing it here lets the lock go.
    const int held = ::open(QFile::encodeName(data).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    Probe probe(folder, folder + QStringLiteral("/Lexiscan.ini"));
    Report report = probe.run("activate");
    QCOMPARE(report.messages.size(), 1);
    QCOMPARE(report.messages.first(),
             QStringLiteral("Dictionnaire déjà utilisé : son dossier de données « %1 » est ouvert par un autre "
                            "programme (processus %2). | Un dossier de données ne sert qu'à un programme à la fois. "
                            "Fermez l'autre programme, puis revenez dans cette fenêtre pour réessayer.")
                 .arg(data)
                 .arg(QCoreApplication::applicationPid()));
    QVERIFY(report.label != countLabel());

    // The other program ends: the next activation opens the dictionary.
    ::close(held);
    report = probe.run("activate");
    QCOMPARE(report.messages, QStringList());
    QCOMPARE(report.label, countLabel());

    // And now this program holds it: a second one is told at once.
    Probe second(folder, folder + QStringLiteral("/Other.ini"));
    report = second.run("activate");
    QCOMPARE(report.messages.size(), 1);
    QVERIFY(report.messages.first().contains(QStringLiteral("(processus %1)").arg(probe.pid())));
}

void TestFaults::settingsFileThatIsAFolder()
{
    const QString folder = programFolder(QStringLiteral("settings-folder"));
    const QString settings = folder + QStringLiteral("/Lexiscan.ini");
    QVERIFY(QDir().mkpath(settings + QStringLiteral("/inside")));
    Probe probe(folder, settings);
    const QString told = QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier « %1 » : "
                                        "un dossier porte ce nom. | Les changements de réglages seront perdus "
                                        "à la fermeture du programme.")
                             .arg(settings);
    QCOMPARE(probe.start().messages, QStringList{told});
    Report report = probe.run("activate");
    QCOMPARE(report.messages, QStringList());
    QCOMPARE(report.label, countLabel());
    report = probe.run("save");
    QCOMPARE(report.messages, QStringList{told});
    QVERIFY(QFileInfo::exists(settings + QStringLiteral("/inside")));
    QVERIFY(QDir(settings).removeRecursively());
    report = probe.run("save");
    QCOMPARE(report.messages, QStringList());
    QVERIFY(QFileInfo(settings).isFile());
}

void TestFaults::settingsFileThatCannotBeRead()
{
    // A link to a device in the settings file's place: not read (a device
    // gives bytes for ever), not written, the link stays.
    const QString folder = programFolder(QStringLiteral("settings-device"));
    const QString settings = folder + QStringLiteral("/Lexiscan.ini");
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), settings));
    Probe probe(folder, settings);
    QCOMPARE(probe.start().messages.size(), 1);
    QVERIFY2(probe.start().messages.first().contains(u" : le fichier ne peut pas être lu, il n'a pas été remplacé."),
             qPrintable(probe.start().messages.first()));
    qInfo("settings that cannot be read: %s", qPrintable(probe.start().messages.first()));
    QCOMPARE(QFileInfo(settings).symLinkTarget(), QStringLiteral("/dev/zero"));
    Report report = probe.run("activate");
    QCOMPARE(report.label, countLabel());
    QVERIFY(QFile::remove(settings));
    report = probe.run("save");
    QCOMPARE(report.messages, QStringList());
    QVERIFY(QFileInfo(settings).isFile());
}

void TestFaults::fullDiskWhileSaving()
{
    const QString folder = programFolder(QStringLiteral("full"));
    const QString settings = folder + QStringLiteral("/Lexiscan.ini");
    {
        Probe first(folder, settings);
        QCOMPARE(first.start().messages, QStringList());
    }
    const auto kept = checksums(folder).value(QStringLiteral("Lexiscan.ini"));
    QVERIFY(!kept.isEmpty());

    // No file of this process may grow beyond 100 bytes, as on a full disk.
    Probe probe(folder, settings, 100);
    // An unchanged file is not written: the start says nothing.
    QCOMPARE(probe.start().messages, QStringList());
    Report report = probe.run("search 3 mot");
    report = probe.run("save");
    QCOMPARE(report.messages.size(), 1);
    QVERIFY2(report.messages.first().contains(u" : le disque est plein ; le fichier précédent est gardé tel quel."),
             qPrintable(report.messages.first()));
    qInfo("full disk: %s", qPrintable(report.messages.first()));
    QCOMPARE(checksums(folder).value(QStringLiteral("Lexiscan.ini")), kept);
    QCOMPARE(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(u".Lexiscan.ini"), QStringList());

    // Room again: the next save writes the file.
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    QCOMPARE(::prlimit(pid_t(probe.pid()), RLIMIT_FSIZE, &unlimited, nullptr), 0);
    report = probe.run("save");
    QCOMPARE(report.messages, QStringList());
    QVERIFY(checksums(folder).value(QStringLiteral("Lexiscan.ini")) != kept);
}

void TestFaults::rackWithoutLetters()
{
    // Said in French, instead of the server's syntax error.
    const QString folder = programFolder(QStringLiteral("rack"));
    Probe probe(folder, folder + QStringLiteral("/Lexiscan.ini"));
    QCOMPARE(probe.run("activate").messages, QStringList());
    QCOMPARE(probe.run("search 5 12-!").messages,
             QStringList{QStringLiteral("Le tirage ne contient aucune lettre (de a à z, ou « ? » pour un joker).")});
    // A rack with letters is searched (the window shows its letters sorted).
    const Report report = probe.run("search 5 chat");
    QCOMPARE(report.messages, QStringList{QStringLiteral("acht")});
    QCOMPARE(report.label, QStringLiteral("Il y a : 4 possibilités."));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
