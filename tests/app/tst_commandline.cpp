#include "commandline/options.h"

#include <QTest>

using CommandLine::Action;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void helpListsEveryOption();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("toolkit");

    const auto window = int(Action::OpenWindow);
    const auto refuse = int(Action::Refuse);
    QTest::newRow("nothing") << QStringList{} << window << QString() << QStringList{};
    QTest::newRow("--help") << QStringList{u"--help"_qs} << int(Action::ShowHelp) << QString() << QStringList{};
    QTest::newRow("-h") << QStringList{u"-h"_qs} << int(Action::ShowHelp) << QString() << QStringList{};
    QTest::newRow("-v") << QStringList{u"-v"_qs} << int(Action::ShowVersion) << QString() << QStringList{};
    QTest::newRow("--dictionary-size") << QStringList{u"--dictionary-size"_qs} << int(Action::PrintDictionarySize)
                                       << QString() << QStringList{};
    QTest::newRow("help wins over another answer")
        << QStringList{u"--version"_qs, u"--help"_qs} << int(Action::ShowHelp) << QString() << QStringList{};
    QTest::newRow("same option twice") << QStringList{u"-v"_qs, u"--version"_qs} << int(Action::ShowVersion)
                                       << QString() << QStringList{};
    QTest::newRow("two answers")
        << QStringList{u"--version"_qs, u"--dictionary-size"_qs} << refuse
        << u"les options --version et --dictionary-size s'excluent"_qs << QStringList{};
    QTest::newRow("unknown long option") << QStringList{u"--taille"_qs} << refuse
                                         << u"option inconnue : --taille"_qs << QStringList{};
    QTest::newRow("word without option") << QStringList{u"chat"_qs} << refuse
                                         << u"argument inattendu : chat"_qs << QStringList{};
    QTest::newRow("toolkit options with values")
        << QStringList{u"-platform"_qs, u"offscreen"_qs, u"-reverse"_qs} << window << QString()
        << QStringList{u"-platform"_qs, u"offscreen"_qs, u"-reverse"_qs};
    QTest::newRow("a second word after a toolkit value")
        << QStringList{u"-display"_qs, u":1"_qs, u"chat"_qs} << refuse << u"argument inattendu : chat"_qs
        << QStringList{u"-display"_qs, u":1"_qs};
    QTest::newRow("after --, options are words")
        << QStringList{u"--"_qs, u"--help"_qs} << refuse << u"argument inattendu : --help"_qs << QStringList{};
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, error);
    QFETCH(QStringList, toolkit);
    const CommandLine::Request request = CommandLine::parse(arguments);
    QCOMPARE(int(request.action), action);
    QCOMPARE(request.error, error);
    QCOMPARE(request.toolkitArguments, toolkit);
}

void TestCommandLine::helpListsEveryOption()
{
    const QString help = CommandLine::helpText();
    QVERIFY(help.startsWith(u"Utilisation : lexiscan [OPTION]\n"_qs));
    QVERIFY(help.contains(u"  -h, --help              affiche cette aide et quitte\n"_qs));
    QVERIFY(help.contains(u"  -v, --version           affiche la version et quitte\n"_qs));
    QVERIFY(help.contains(u"      --dictionary-size   affiche le nombre de mots du dictionnaire et quitte\n"_qs));
    QCOMPARE(CommandLine::refusalText(u"option inconnue : --x"_qs),
             u"lexiscan : option inconnue : --x\nEssayez « lexiscan --help » pour plus d'informations.\n"_qs);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
