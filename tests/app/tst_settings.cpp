#include "formsettings.h"
#include "profilefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

    void pathSplit_data();
    void pathSplit();

private:
    QString writeFile(const QByteArray &content);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestSettings::writeFile(const QByteArray &content)
{
    const QString path = m_dir->filePath(QStringLiteral("Lexiscan.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

void TestSettings::readsWhatTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray basic = "[Config]\nNomUser=Jean\n[Mon jeu]\nedA=7\n";
    QTest::newRow("exact names") << basic << "Config" << "NomUser" << "Jean";
    QTest::newRow("section in other case") << basic << "CONFIG" << "NomUser" << "Jean";
    QTest::newRow("key in other case") << basic << "Config" << "nomuser" << "Jean";
    QTest::newRow("section with a space") << basic << "mon JEU" << "EDA" << "7";
    QTest::newRow("missing key") << basic << "Config" << "cbJeux" << "<default>";
    QTest::newRow("missing section") << basic << "Autre" << "edA" << "<default>";
    QTest::newRow("key of another section") << basic << "Config" << "edA" << "<default>";
    QTest::newRow("spaces around names and value")
        << QByteArray("[ Config ]\n  NbMotMin =  7  \n") << "Config" << "NbMotMin" << "7";
    QTest::newRow("windows line ends") << QByteArray("[Config]\r\nA=1\r\nB=2\r\n") << "Config" << "B" << "2";
    QTest::newRow("utf-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Config]\nNomUser=Zo\xC3\xA9\n") << "Config" << "NomUser" << u"Zoé"_qs;
    QTest::newRow("value holding =") << QByteArray("[S]\nk=a=b\n") << "S" << "k" << "a=b";
    QTest::newRow("first of two equal keys") << QByteArray("[S]\nk=1\nK=2\n") << "S" << "k" << "1";
    QTest::newRow("empty section name") << QByteArray("[]\nedA=3\n") << "" << "edA" << "3";
    QTest::newRow("lines before any section") << QByteArray("k=0\n[S]\nk=1\n") << "S" << "k" << "1";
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
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    QTest::newRow("five is true") << QByteArray("5") << 5 << true;
    QTest::newRow("negative") << QByteArray("-3") << -3 << true;
    QTest::newRow("letters count as missing") << QByteArray("abc") << -1 << true;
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
    QCOMPARE(file.readString(QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("d")), u"d"_qs);
    QVERIFY(!QFile::exists(path));
    file.writeString(QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("v"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(file.readString(QStringLiteral("config"), QStringLiteral("K"), QString()), u"v"_qs);
}

void TestSettings::writesValueByValueKeepingOtherLines()
{
    const QString path = writeFile("; note\n[Config]\nNbMotMin=3\n\n[Jeu]\nedA=1\n");
    ProfileFile file(path);
    file.writeString(QStringLiteral("CONFIG"), QStringLiteral("nbmotmin"), QStringLiteral("4"));
    file.writeString(QStringLiteral("Config"), QStringLiteral("cbJeux"), QStringLiteral("Scrabble,Jeu"));
    file.writeString(QStringLiteral("Autre"), QStringLiteral("edB"), QStringLiteral("2"));

    QFile read(path);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), QByteArray("; note\n[Config]\nnbmotmin=4\ncbJeux=Scrabble,Jeu\n\n[Jeu]\nedA=1\n"
                                        "[Autre]\nedB=2\n"));
}

void TestSettings::eraseSectionRemovesOnlyThatSection()
{
    const QString path = writeFile("[Config]\ncbJeux=Scrabble,mots\n[mots]\nedA=2\nedB=3\n[Autre]\nedA=4\n");
    ProfileFile file(path);
    file.eraseSection(QStringLiteral("MOTS"));
    QVERIFY(!file.sectionExists(QStringLiteral("mots")));
    QCOMPARE(file.sections(), QStringList({u"Config"_qs, u"Autre"_qs}));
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
    QVERIFY_THROWS_EXCEPTION(ProfileError,
                             file.writeString(QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(QFileInfo(path).isDir());
}

void TestSettings::pathSplit_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");

    QTest::newRow("folder and name") << "C:\\Docs\\Jean" << "C:\\Docs\\" << "Jean";
    QTest::newRow("plain name") << "Jean Dupont" << "" << "Jean Dupont";
    QTest::newRow("colon only") << "Nom:Jean" << "Nom:" << "Jean";
    QTest::newRow("colon after the last backslash") << "a\\b:c" << "a\\b:" << "c";
    QTest::newRow("ends with a delimiter") << "C:\\" << "C:\\" << "";
    QTest::newRow("empty") << "" << "" << "";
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
    QCOMPARE(gotHint + gotText, value);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
