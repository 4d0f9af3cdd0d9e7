/*
 * Exercises ProfileFile on real ini files, then the text shown for a failed save and
 * FormSettings::splitPath(). Each test starts in a fresh folder made by init(), usually puts a
 * file there with writeFile(), drives a ProfileFile over it and compares the bytes on disk as well
 * as the values read back. The helpers identity(), modeOf() and contentOf() look at the file
 * without going through ProfileFile, so a needless rewrite, a lost mode or a damaged line shows. A
 * slot ending in _data() fills the rows for the slot of the same name, which runs once per row.
 */
#include "formsettings.h"
#include "profilefile.h"

#include "unsavedsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's inode and modification time: a replaced file has another
// inode.
QPair<qint64, qint64> identity(const QString &path)
{
    // The struct keyword is needed because a function of the same name hides the type; the braces
    // zero the fields.
    struct stat st
    {
    };
    // A path that cannot be examined gives {-1, -1}. stat() follows links, so a link has the
    // identity of the file it names.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {-1, -1};
    // Seconds and nanoseconds are joined in one number: 2 s and 5 ns give 2000000005. The cast
    // before the product keeps it in 64 bits.
    return {qint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100640 for a
    // regular file becomes 0640.
    return st.st_mode & 07777;
}

// Gives an empty array both for an empty file and for one that cannot be opened, so a comparison
// with non-empty bytes fails in either case.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files may not grow beyond a few bytes while it lives, as on a full disk.
class FullDisk
{
public:
    // The limit holds for the whole process and every file it writes, so the object should live
    // only around the save under test.
    explicit FullDisk(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Passing the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
        // the write fails with an error that the code under test can handle.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit goes down. The hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Runs also when the save throws. The limit is restored before the handler, so the signal
    // stays ignored for as long as the low limit holds.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

// QTest runs the private slots as tests, except init(), which it calls before each test and each
// row of data.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsWhatTheFileHolds_data();
    void readsWhatTheFileHolds();
    void integersAndBooleans_data();
    void integersAndBooleans();
    void firstWriteCreatesTheFile();
    void writesValueByValueKeepingOtherLines();
    void eraseSectionRemovesOnlyThatSection();
    void failedWriteLeavesTheFileAndRaises();
    void batchWritesOnceAtCommit();
    void unchangedBatchLeavesTheFileAlone();
    void otherLinesKeepTheirBytes_data();
    void otherLinesKeepTheirBytes();
    void replacedFileKeepsItsMode();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void failureMessageNamesFileAndCause();

    void pathSplit_data();
    void pathSplit();

private:
    // Kept out of the slots so that QTest does not run it as a test.
    QString writeFile(const QByteArray &content);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    // Assigning a new folder destroys the previous one, which removes its contents, so no row sees
    // files left by the row before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Puts content under one fixed name in the test's folder and returns the path, or an empty string
// if the file cannot be opened. A second call in the same test replaces the first content. The
// QFile closes on return, so the bytes are in the file before a ProfileFile opens it.
QString TestSettings::writeFile(const QByteArray &content)
{
    const QString path = m_dir->filePath(QStringLiteral("Lexiscan.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

// The text <default> appears in no content, so a row expecting it proves that the lookup found
// nothing.
void TestSettings::readsWhatTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray basic = "[Config]\nNomUser=Jean\n[Mon jeu]\nedA=7\n";
    QTest::newRow("exact names") << basic << "Config"
                                 << "NomUser"
                                 << "Jean";
    QTest::newRow("section in other case") << basic << "CONFIG"
                                           << "NomUser"
                                           << "Jean";
    QTest::newRow("key in other case") << basic << "Config"
                                       << "nomuser"
                                       << "Jean";
    QTest::newRow("section with a space") << basic << "mon JEU"
                                          << "EDA"
                                          << "7";
    QTest::newRow("missing key") << basic << "Config"
                                 << "cbJeux"
                                 << "<default>";
    QTest::newRow("missing section") << basic << "Autre"
                                     << "edA"
                                     << "<default>";
    // edA exists, but only under [Mon jeu], so the search must stop where [Config] ends.
    QTest::newRow("key of another section") << basic << "Config"
                                            << "edA"
                                            << "<default>";
    QTest::newRow("spaces around names and value") << QByteArray("[ Config ]\n  NbMotMin =  7  \n") << "Config"
                                                   << "NbMotMin"
                                                   << "7";
    QTest::newRow("windows line ends") << QByteArray("[Config]\r\nA=1\r\nB=2\r\n") << "Config"
                                       << "B"
                                       << "2";
    // The mark stands before the first bracket. Left in the text, it would hide the [Config]
    // header and the lookup would give the default.
    QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF[Config]\nNomUser=Zo\xC3\xA9\n") << "Config"
                                                << "NomUser" << u"Zoé"_qs;
    // Only the first = separates: k=a=b is the key k with the value a=b.
    QTest::newRow("value holding =") << QByteArray("[S]\nk=a=b\n") << "S"
                                     << "k"
                                     << "a=b";
    // k and K are the same key, as case does not count, and the earlier line wins.
    QTest::newRow("first of two equal keys") << QByteArray("[S]\nk=1\nK=2\n") << "S"
                                             << "k"
                                             << "1";
    QTest::newRow("empty section name") << QByteArray("[]\nedA=3\n") << ""
                                        << "edA"
                                        << "3";
    // k=0 belongs to no section, so [S] must answer 1 although the other line comes first.
    QTest::newRow("lines before any section") << QByteArray("k=0\n[S]\nk=1\n") << "S"
                                              << "k"
                                              << "1";
}

void TestSettings::readsWhatTheFileHolds()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const ProfileFile file(writeFile(content));
    QCOMPARE(file.readString(section, key, QStringLiteral("<default>")), expected);
}

void TestSettings::integersAndBooleans_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("integer"); // with default -1
    QTest::addColumn<bool>("boolean"); // with default true

    QTest::newRow("decimal") << QByteArray("12") << 12 << true;
    // The one row whose boolean differs from the default, so it shows that the value is really
    // read.
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    QTest::newRow("five is true") << QByteArray("5") << 5 << true;
    QTest::newRow("negative") << QByteArray("-3") << -3 << true;
    QTest::newRow("letters count as missing") << QByteArray("abc") << -1 << true;
    // The text must be a number as a whole: 5x is not read as 5 but gives the default -1.
    QTest::newRow("digits then letters count as missing") << QByteArray("5x") << -1 << true;
    QTest::newRow("empty counts as missing") << QByteArray("") << -1 << true;
}

void TestSettings::integersAndBooleans()
{
    QFETCH(QByteArray, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    const ProfileFile file(writeFile("[Config]\nk=" + value + "\n"));
    QCOMPARE(file.readInteger(QStringLiteral("Config"), QStringLiteral("k"), -1), integer);
    QCOMPARE(file.readBool(QStringLiteral("Config"), QStringLiteral("k"), true), boolean);
}

void TestSettings::firstWriteCreatesTheFile()
{
    const QString path = m_dir->filePath(QStringLiteral("new.ini"));
    ProfileFile file(path);
    // A missing file reads as an empty one, and reading must not create it, as the next check
    // shows.
    QCOMPARE(file.readString(QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("d")), u"d"_qs);
    QVERIFY(!QFile::exists(path));
    // No batch is open, so this write reaches the disk at once.
    file.writeString(QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("v"));
    QVERIFY(QFile::exists(path));
    // The names were written as Config and k; the lookup in another case must still find them.
    QCOMPARE(file.readString(QStringLiteral("config"), QStringLiteral("K"), QString()), u"v"_qs);
}

void TestSettings::writesValueByValueKeepingOtherLines()
{
    const QString path = writeFile("; note\n[Config]\nNbMotMin=3\n\n[Jeu]\nedA=1\n");
    ProfileFile file(path);
    // The line is found without regard to case and takes the key as spelled here: NbMotMin=3
    // becomes nbmotmin=4. The header keeps its own spelling.
    file.writeString(QStringLiteral("CONFIG"), QStringLiteral("nbmotmin"), QStringLiteral("4"));
    // A new key goes after the last key of its section, before the blank line that separates it
    // from [Jeu].
    file.writeString(QStringLiteral("Config"), QStringLiteral("cbJeux"), QStringLiteral("Scrabble,Jeu"));
    // A section that does not exist yet is added at the end of the file, header first.
    file.writeString(QStringLiteral("Autre"), QStringLiteral("edB"), QStringLiteral("2"));

    // Read with a separate QFile, so the comparison is with the disk and not with what the object
    // holds.
    QFile read(path);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(),
             QByteArray("; note\n[Config]\nnbmotmin=4\ncbJeux=Scrabble,Jeu\n\n[Jeu]\nedA=1\n"
                        "[Autre]\nedB=2\n"));
}

void TestSettings::eraseSectionRemovesOnlyThatSection()
{
    const QString path = writeFile("[Config]\ncbJeux=Scrabble,mots\n[mots]\nedA=2\nedB=3\n[Autre]\nedA=4\n");
    ProfileFile file(path);
    file.eraseSection(QStringLiteral("MOTS"));
    QVERIFY(!file.sectionExists(QStringLiteral("mots")));
    // The remaining sections come in file order and in the file's spelling.
    QCOMPARE(file.sections(), QStringList({u"Config"_qs, u"Autre"_qs}));
    // [mots] and [Autre] both had an edA. Reading 4 shows that the erasure did not reach past its
    // own section.
    QCOMPARE(file.readString(QStringLiteral("Autre"), QStringLiteral("edA"), QString()), u"4"_qs);
    // Erasing what does not exist changes nothing.
    file.eraseSection(QStringLiteral("absent"));
    QCOMPARE(file.sections(), QStringList({u"Config"_qs, u"Autre"_qs}));
}

void TestSettings::failedWriteLeavesTheFileAndRaises()
{
    // A folder in the file's place cannot be replaced.
    const QString path = m_dir->filePath(QStringLiteral("folder.ini"));
    QVERIFY(QDir().mkpath(path));
    ProfileFile file(path);
    // Outside a batch writeString() saves at once, so it raises the error itself and no commit()
    // is needed.
    QVERIFY_THROWS_EXCEPTION(ProfileError,
                             file.writeString(QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(QFileInfo(path).isDir());
}

void TestSettings::batchWritesOnceAtCommit()
{
    const QByteArray before = "; mine\n[Config]\nNbMotMin=3\n";
    const QString path = writeFile(before);
    const auto identityBefore = identity(path);
    ProfileFile file(path);
    file.beginBatch();
    // The three writes cover a changed key, a new key in an existing section and a new section.
    file.writeInteger(u"Config"_qs, u"NbMotMin"_qs, 4);
    file.writeString(u"Config"_qs, u"cbJeux"_qs, u"Scrabble"_qs);
    file.writeString(u"Mon jeu"_qs, u"edA"_qs, u"2"_qs);
    // Reads in the batch see its writes; the file has not changed yet.
    QCOMPARE(file.readInteger(u"Config"_qs, u"NbMotMin"_qs, 0), 4);
    QCOMPARE(contentOf(path), before);
    QCOMPARE(identity(path), identityBefore);
    file.commit();
    QCOMPARE(contentOf(path), QByteArray("; mine\n[Config]\nNbMotMin=4\ncbJeux=Scrabble\n[Mon jeu]\nedA=2\n"));
    // commit() also closes the batch, so later writes are saved one by one again.
    QVERIFY(!file.inBatch());
}

void TestSettings::unchangedBatchLeavesTheFileAlone()
{
    // The values written are those the file holds, however they are spaced.
    const QByteArray before = "[Config]\n  NbMotMin =  7  \ncbJeux=Scrabble\n";
    const QString path = writeFile(before);
    const auto identityBefore = identity(path);
    // The pause lets the clock move on. Without it, a rewrite in place could get the same
    // modification time on a coarse clock and pass unnoticed.
    QTest::qSleep(20);
    ProfileFile file(path);
    file.beginBatch();
    // The value equals the 7 in the file once the spaces are trimmed, so even the key's spelling
    // stays. A changed value would have rewritten the line.
    file.writeInteger(u"config"_qs, u"NBMOTMIN"_qs, 7);
    file.writeString(u"Config"_qs, u"cbJeux"_qs, u"Scrabble"_qs);
    file.commit();
    QCOMPARE(identity(path), identityBefore);
    QCOMPARE(contentOf(path), before);
}

// Bytes are compared, not text, since the danger is in decoding and encoding again. \x81 has no
// character in Windows-1252 and must still come back as the same byte. When the file turns to
// UTF-8, \x80, the euro sign in that code page, becomes \xE2\x82\xAC.
void TestSettings::otherLinesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("read"); // the value of Config/NomUser read first
    QTest::addColumn<QString>("written"); // then written there
    QTest::addColumn<QByteArray>("after");

    // Another program's section and a key name in Windows-1252, Windows
    // line ends: the file is read in that code page and written in it.
    QTest::newRow("windows-1252 with another program's section")
        << QByteArray("[Autre programme]\r\nCl\xE9=caf\xE9 cr\xE8me \x80\x81\r\n[Config]\r\nNomUser=Zo\xE9\r\n")
        << u"Zoé"_qs << u"Léa"_qs
        << QByteArray("[Autre programme]\r\nCl\xE9=caf\xE9 cr\xE8me \x80\x81\r\n[Config]\r\nNomUser=L\xE9\x61\r\n");
    // Before and after are equal, which the test takes to mean that no write may happen.
    QTest::newRow("windows-1252, the same value again") << QByteArray("[Config]\nNomUser=Zo\xE9\n") << u"Zoé"_qs
                                                        << u"Zoé"_qs << QByteArray("[Config]\nNomUser=Zo\xE9\n");
    // A character beyond the code page: the whole file becomes UTF-8, each
    // line keeping what it says.
    QTest::newRow("windows-1252 given a character beyond it")
        << QByteArray("[Autre]\nCl\xE9=\x80\n[Config]\nNomUser=a\n") << u"a"_qs << u"Zoë ★"_qs
        << QByteArray("[Autre]\nCl\xC3\xA9=\xE2\x82\xAC\n[Config]\nNomUser=Zo\xC3\xAB \xE2\x98\x85\n");
    // The mark and the spaces around the other key and value must survive. In the expected bytes
    // the letter a is written \x61, because a plain a after \xA9 would be taken as another hex
    // digit.
    QTest::newRow("utf-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Autre]\n  Cl\xC3\xA9 =  v  \n[Config]\nNomUser=Zo\xC3\xA9\n") << u"Zoé"_qs
        << u"Léa"_qs << QByteArray("\xEF\xBB\xBF[Autre]\n  Cl\xC3\xA9 =  v  \n[Config]\nNomUser=L\xC3\xA9\x61\n");
    // These three bytes are valid UTF-8 for U+FFFD. Taking that character as a sign of failed
    // decoding would read the file as Windows-1252 and give three characters.
    QTest::newRow("utf-8 holding the replacement character")
        << QByteArray("[Config]\nNomUser=\xEF\xBF\xBD\n") << u"\uFFFD"_qs << u"é"_qs
        << QByteArray("[Config]\nNomUser=\xC3\xA9\n");
}

void TestSettings::otherLinesKeepTheirBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, read);
    QFETCH(QString, written);
    QFETCH(QByteArray, after);
    const QString path = writeFile(before);
    const auto identityBefore = identity(path);
    QTest::qSleep(20);
    ProfileFile file(path);
    // Checks the decoding by itself, before any write can disturb the result.
    QCOMPARE(file.readString(u"Config"_qs, u"NomUser"_qs, QString()), read);
    // As the window saves: one batch of every value.
    file.beginBatch();
    file.writeString(u"Config"_qs, u"NomUser"_qs, written);
    file.commit();
    QCOMPARE(contentOf(path), after);
    // Nothing changed, nothing written.
    QCOMPARE(identity(path) == identityBefore, before == after);
}

void TestSettings::replacedFileKeepsItsMode()
{
    const QString path = writeFile("[Config]\nk=1\n");
    // 0640 differs from the usual 0644 of a new file, so a replacement made with default
    // permissions would show.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ProfileFile file(path);
    file.beginBatch();
    file.writeInteger(u"Config"_qs, u"k"_qs, 2);
    file.commit();
    QCOMPARE(contentOf(path), QByteArray("[Config]\nk=2\n"));
    QCOMPARE(modeOf(path), mode_t(0640));
    // A link is followed: the file it names is replaced, the link stays.
    const QString link = m_dir->filePath(u"link.ini"_qs);
    QVERIFY(QFile::link(path, link));
    ProfileFile linked(link);
    linked.writeInteger(u"Config"_qs, u"k"_qs, 3);
    // Renaming a new file over the link's own name would have turned the link into a plain file
    // and left the target at k=2.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentOf(path), QByteArray("[Config]\nk=3\n"));
    QCOMPARE(modeOf(path), mode_t(0640));
}

void TestSettings::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<QString>("fault");
    // The reason travels as an int, so a failed comparison prints the two numbers.
    QTest::addColumn<int>("reason");

    // Read-only even for a user whom the system lets write anywhere.
    QTest::newRow("read-only file") << "readonly" << int(ProfileError::Reason::ReadOnly);
    QTest::newRow("folder in the file's place") << "folder" << int(ProfileError::Reason::IsFolder);
    QTest::newRow("file of many megabytes") << "large" << int(ProfileError::Reason::TooLarge);
    QTest::newRow("missing folder") << "nofolder" << int(ProfileError::Reason::NoFolder);
    QTest::newRow("full disk") << "full" << int(ProfileError::Reason::DiskFull);
    QTest::newRow("link to a device") << "device" << int(ProfileError::Reason::Unreadable);
}

// Sets up one fault, fills a batch and expects commit() to throw with the reason of the row. After
// that the content and mode must be as before, with no temporary file left. For the faults that
// can be lifted, a further save must work.
void TestSettings::failedSaveKeepsTheFile()
{
    QFETCH(QString, fault);
    QFETCH(int, reason);
    const QByteArray before = "[Config]\nk=1\n";
    QString path = writeFile(before);
    // What the file must hold after the failure; only the large row changes it.
    QByteArray kept = before;
    mode_t mode = 0644;
    if (fault == u"readonly") {
        mode = 0444;
    } else if (fault == u"folder") {
        path = m_dir->filePath(u"folder.ini"_qs);
        QVERIFY(QDir().mkpath(path));
    } else if (fault == u"large") {
        // The 13 bytes of before come on top of kMaxSize, so the file is over the limit by just
        // those 13.
        kept = before + QByteArray(int(ProfileFile::kMaxSize), ';');
        path = writeFile(kept);
    } else if (fault == u"nofolder") {
        path = m_dir->filePath(u"absent/Lexiscan.ini"_qs);
    } else if (fault == u"device") {
        path = m_dir->filePath(u"device.ini"_qs);
        QVERIFY(QFile::link(u"/dev/full"_qs, path));
    }
    // False for the folder, the absent path and the link to a device, so the mode of /dev/full is
    // not touched. Setting the mode explicitly makes the later check independent of the umask.
    if (QFileInfo(path).isFile())
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);

    ProfileFile file(path);
    file.beginBatch();
    // Reads of an unreadable file give the defaults.
    QCOMPARE(file.readString(u"Config"_qs, u"absent"_qs, u"d"_qs), u"d"_qs);
    // With 200 characters the new content is well over the 64 bytes that FullDisk allows, while
    // the old 13 bytes would have fitted.
    file.writeString(u"Config"_qs, u"k"_qs, QString(200, u'x'));
    try {
        if (fault == u"full") {
            // Destroyed while the exception leaves this block, so the normal limit is back before
            // the handler and the checks run.
            const FullDisk full(64);
            file.commit();
        } else {
            file.commit();
        }
        // QFAIL records the failure and returns from the test, so the handler below is not
        // entered.
        QFAIL("the save did not fail");
    } catch (const ProfileError &error) {
        QCOMPARE(int(error.reason()), reason);
    }
    if (QFileInfo(path).isFile()) {
        QCOMPARE(contentOf(path), kept);
        QCOMPARE(modeOf(path), mode);
    }
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Hidden | QDir::Files).filter(u"Lexiscan.ini."_qs), QStringList());
    // The next save tries again, and succeeds once the fault is gone.
    if (fault == u"full" || fault == u"readonly") {
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // Reaches the disk without a commit(), so the failed commit() must have ended the batch.
        file.writeString(u"Config"_qs, u"k"_qs, u"2"_qs);
        QCOMPARE(contentOf(path), QByteArray("[Config]\nk=2\n"));
    }
}

void TestSettings::failureMessageNamesFileAndCause()
{
    const QString path = m_dir->filePath(u"Lexiscan.ini"_qs);
    QCOMPARE(unsavedSettingsMessage(path, ProfileError::Reason::DiskFull),
             u"Les réglages n'ont pas pu être enregistrés dans le fichier « "_qs + path
                 + u" » : le disque est plein ; le fichier précédent est gardé tel quel.\n"
                   "Les changements de réglages seront perdus à la fermeture du programme."_qs);
    // Here the sentence ends right after the cause, unlike the full-disk text, which adds that the
    // previous file is kept.
    QVERIFY(unsavedSettingsMessage(path, ProfileError::Reason::ReadOnly)
                .contains(u" » : le fichier est en lecture seule."_qs));
}

void TestSettings::pathSplit_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");

    QTest::newRow("folder and name") << "C:\\Docs\\Jean"
                                     << "C:\\Docs\\"
                                     << "Jean";
    QTest::newRow("plain name") << "Jean Dupont"
                                << ""
                                << "Jean Dupont";
    QTest::newRow("colon only") << "Nom:Jean"
                                << "Nom:"
                                << "Jean";
    // Backslash and colon both count and the last of them decides: a\b:c splits after the colon,
    // not after the backslash.
    QTest::newRow("colon after the last backslash") << "a\\b:c"
                                                    << "a\\b:"
                                                    << "c";
    QTest::newRow("ends with a delimiter") << "C:\\"
                                           << "C:\\"
                                           << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestSettings::pathSplit()
{
    QFETCH(QString, value);
    QFETCH(QString, hint);
    QFETCH(QString, text);
    QString gotHint, gotText;
    FormSettings::splitPath(value, &gotHint, &gotText);
    QCOMPARE(gotHint, hint);
    QCOMPARE(gotText, text);
    // The delimiter stays in the hint, so joining the two parts must give back the value with
    // nothing lost or doubled.
    QCOMPARE(gotHint + gotText, value);
}

// No display is needed: splitPath() is called on the class, without a window.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
