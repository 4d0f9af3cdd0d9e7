/*
 * Checks how the program's argument list becomes a request, without starting the program or
 * opening a dictionary. Most tests are tables: a data slot fills rows of arguments with the
 * expected outcome, and its partner parses each row afresh and compares. The large table covers
 * the chosen action, the error text and the arguments set aside for the toolkit, while separate
 * tests look at the fields of a search, the verse file and the texts shown to the user. The tests
 * share no state, so their order does not matter.
 */
#include "commandline/options.h"

#include <QTest>

using CommandLine::Action;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: it calls parse_data() to build the table, then parse() once per
    // row. Renaming one slot of a pair without the other cuts the test off from its rows.
    void parse_data();
    void parse();
    void searchRequest();
    void verseFile_data();
    void verseFile();
    void helpListsEveryOption();
    void controlCharactersAreShownEscaped_data();
    void controlCharactersAreShownEscaped();
};

void TestCommandLine::parse_data()
{
    // These names are the keys parse() gives to QFETCH, and each row must supply its values in
    // this order.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("toolkit");

    // Qt Test checks every streamed value against its column's type, so the enumerators are cast
    // to int to fit the "action" column.
    const auto window = int(Action::OpenWindow);
    const auto refuse = int(Action::Refuse);
    QTest::newRow("nothing") << QStringList{} << window << QString() << QStringList{};
    QTest::newRow("--help") << QStringList{u"--help"_qs} << int(Action::ShowHelp) << QString() << QStringList{};
    QTest::newRow("-h") << QStringList{u"-h"_qs} << int(Action::ShowHelp) << QString() << QStringList{};
    QTest::newRow("-v") << QStringList{u"-v"_qs} << int(Action::ShowVersion) << QString() << QStringList{};
    QTest::newRow("--dictionary-size") << QStringList{u"--dictionary-size"_qs} << int(Action::PrintDictionarySize)
                                       << QString() << QStringList{};
    // Help is the exception to the exclusion rule: it is chosen even though --version came first,
    // whereas the "two answers" row below is refused.
    QTest::newRow("help wins over another answer")
        << QStringList{u"--version"_qs, u"--help"_qs} << int(Action::ShowHelp) << QString() << QStringList{};
    // The short and long spellings count as one option, so giving both is a repetition and not a
    // conflict.
    QTest::newRow("same option twice") << QStringList{u"-v"_qs, u"--version"_qs} << int(Action::ShowVersion)
                                       << QString() << QStringList{};
    QTest::newRow("two answers") << QStringList{u"--version"_qs, u"--dictionary-size"_qs} << refuse
                                 << u"les options --version et --dictionary-size s'excluent"_qs << QStringList{};
    QTest::newRow("unknown long option") << QStringList{u"--taille"_qs} << refuse << u"option inconnue : --taille"_qs
                                         << QStringList{};
    QTest::newRow("word without option") << QStringList{u"chat"_qs} << refuse << u"argument inattendu : chat"_qs
                                         << QStringList{};
    // Toolkit arguments are set aside in the order typed, with their values: -platform takes
    // offscreen with it, -reverse stands alone. They ask for no action themselves, so the window
    // still opens.
    QTest::newRow("toolkit options with values")
        << QStringList{u"-platform"_qs, u"offscreen"_qs, u"-reverse"_qs} << window << QString()
        << QStringList{u"-platform"_qs, u"offscreen"_qs, u"-reverse"_qs};
    // -display consumes exactly one value, so :1 belongs to it and chat is left over. The toolkit
    // list is filled even though the request is refused.
    QTest::newRow("a second word after a toolkit value")
        << QStringList{u"-display"_qs, u":1"_qs, u"chat"_qs} << refuse << u"argument inattendu : chat"_qs
        << QStringList{u"-display"_qs, u":1"_qs};
    QTest::newRow("after --, options are words")
        << QStringList{u"--"_qs, u"--help"_qs} << refuse << u"argument inattendu : --help"_qs << QStringList{};
    QTest::newRow("a search with its settings")
        << QStringList{u"--rime"_qs, u"chanson"_qs, u"--syllabes-max=3"_qs, u"--tsv"_qs} << int(Action::Search)
        << QString() << QStringList{};
    // The order of options is free: --min comes before the search it applies to, so whether a
    // setting has a search can be judged only once all the arguments are read.
    QTest::newRow("settings before the search") << QStringList{u"--min"_qs, u"3"_qs, u"--croise"_qs, u"m__son"_qs}
                                                << int(Action::Search) << QString() << QStringList{};
    // An option that needs a value takes the next argument whatever it looks like; otherwise -ette
    // would be read as an unknown option and endings could not be typed with their hyphen.
    QTest::newRow("a word that looks like an option")
        << QStringList{u"--terminant"_qs, u"-ette"_qs} << int(Action::Search) << QString() << QStringList{};
    QTest::newRow("help wins over a search")
        << QStringList{u"--rime"_qs, u"chat"_qs, u"--help"_qs} << int(Action::ShowHelp) << QString() << QStringList{};
    QTest::newRow("a search and an answer")
        << QStringList{u"--dictionary-size"_qs, u"--rime"_qs, u"chat"_qs} << refuse
        << u"les options --dictionary-size et --rime s'excluent"_qs << QStringList{};
    // Nothing after the equals sign counts as a missing value, with the same message as an option
    // that ends the line.
    QTest::newRow("an empty word") << QStringList{u"--definition="_qs} << refuse
                                   << u"l'option --definition attend une valeur"_qs << QStringList{};
    QTest::newRow("a value to a switch") << QStringList{u"--rime"_qs, u"chat"_qs, u"--racines=1"_qs} << refuse
                                         << u"l'option --racines ne prend pas de valeur"_qs << QStringList{};
    // 26 is one past the highest accepted length; 25 is also the maximum a request holds when
    // --max is not given, as searchRequest() checks.
    QTest::newRow("letters out of bounds") << QStringList{u"--rime"_qs, u"chat"_qs, u"--max"_qs, u"26"_qs} << refuse
                                           << u"valeur invalide pour --max : 26"_qs << QStringList{};
    const auto verse = int(Action::CountVerse);
    // The value of --vers is optional, unlike that of the searches: alone it is complete, and one
    // following word is taken as the file. A second word has no place and is refused.
    QTest::newRow("verses of the standard input") << QStringList{u"--vers"_qs} << verse << QString() << QStringList{};
    QTest::newRow("verses of a file") << QStringList{u"--vers"_qs, u"poeme.txt"_qs} << verse << QString()
                                      << QStringList{};
    QTest::newRow("verses of two files") << QStringList{u"--vers"_qs, u"a.txt"_qs, u"b.txt"_qs} << refuse
                                         << u"argument inattendu : b.txt"_qs << QStringList{};
    QTest::newRow("verses and a search") << QStringList{u"--vers"_qs, u"--rime"_qs, u"chat"_qs} << refuse
                                         << u"les options --vers et --rime s'excluent"_qs << QStringList{};
    QTest::newRow("three blanks") << QStringList{u"--scrabble"_qs, u"a???"_qs} << refuse
                                  << u"deux jokers « ? » au plus : a???"_qs << QStringList{};
    QTest::newRow("a rack without a letter")
        << QStringList{u"--scrabble"_qs, u"12-!"_qs} << refuse
        << u"le tirage « 12-! » ne contient aucune lettre (de a à z, ou « ? » pour un joker)"_qs << QStringList{};
    // Accented letters count as letters of the rack, so this one passes the check that refuses
    // "12-!" above. Blanks alone pass too, as the next row shows.
    QTest::newRow("a rack of accented letters")
        << QStringList{u"--scrabble"_qs, u"ÉÀ"_qs} << int(Action::Search) << QString() << QStringList{};
    QTest::newRow("a rack of blanks") << QStringList{u"--scrabble"_qs, u"??"_qs} << int(Action::Search) << QString()
                                      << QStringList{};
    QTest::newRow("a folder for the size") << QStringList{u"--dossier"_qs, u"/srv/lexiscan"_qs, u"--dictionary-size"_qs}
                                           << int(Action::PrintDictionarySize) << QString() << QStringList{};
    QTest::newRow("a folder for a search") << QStringList{u"--rime"_qs, u"chat"_qs, u"--dossier=/srv/lexiscan"_qs}
                                           << int(Action::Search) << QString() << QStringList{};
    QTest::newRow("a folder for the verses") << QStringList{u"--vers"_qs, u"--dossier=/srv/lexiscan"_qs}
                                             << int(Action::CountVerse) << QString() << QStringList{};
    // --dossier only says where to look. Without one of the three uses shown above it is refused,
    // rather than ignored while the window opens.
    QTest::newRow("a folder alone")
        << QStringList{u"--dossier=/srv/lexiscan"_qs} << refuse
        << u"l'option --dossier ne sert qu'à une recherche, à --vers ou à --dictionary-size"_qs << QStringList{};
}

// What was typed is quoted back with its control characters escaped.
void TestCommandLine::controlCharactersAreShownEscaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << u"chat éà"_qs << u"chat éà"_qs;
    // Line feed, tabulation and carriage return get their short escapes; the rows below show the
    // other characters written as hexadecimal codes.
    QTest::newRow("line break and tabulation") << u"a\nb\tc\rd"_qs << u"a\\nb\\tc\\rd"_qs;
    QTest::newRow("escape sequence") << u"\x1B[2J\x1B]0;titre\x07"_qs << u"\\x1B[2J\\x1B]0;titre\\x07"_qs;
    QTest::newRow("delete and C1 controls") << u"a\x7F\u009B"_qs << u"a\\x7F\\x9B"_qs;
    QTest::newRow("direction override") << u"abc\u202Edef"_qs << u"abc\\u202Edef"_qs;
}
void TestCommandLine::controlCharactersAreShownEscaped()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(CommandLine::shownToTerminal(text), shown);
    // The refusal text does the escaping itself, so callers pass the raw message. Its own two line
    // breaks stay real; only those inside the message are escaped.
    QCOMPARE(CommandLine::refusalText(u"argument inattendu : "_qs + text),
             u"lexiscan : argument inattendu : "_qs + shown
                 + u"\nEssayez « lexiscan --help » pour plus d'informations.\n"_qs);
}

// The search asked: its mode, word and filters.
void TestCommandLine::searchRequest()
{
    const CommandLine::Request request = CommandLine::parse(
        {u"--rime"_qs, u"chanson"_qs, u"--richesse"_qs, u"3"_qs, u"--syllabes-min"_qs, u"2"_qs, u"--syllabes-max"_qs,
         u"3"_qs, u"--genre"_qs, u"f,nd"_qs, u"--type"_qs, u"NOM"_qs, u"--min=4"_qs, u"--racines"_qs});
    QCOMPARE(int(request.action), int(Action::Search));
    const CommandLine::SearchRequest &s = request.search;
    QCOMPARE(int(s.mode), int(search::PhoneticRhyme));
    QCOMPARE(s.word, u"chanson"_qs);
    QCOMPARE(s.richness, 3);
    QCOMPARE(s.filters.minSyllables, 2);
    QCOMPARE(s.filters.maxSyllables, 3);
    // Naming some genders switches off the rest: "f,nd" leaves feminine and noGender on and
    // masculine off. The classes work alike, and NOM in capitals is accepted.
    QCOMPARE(s.filters.masculine, false);
    QCOMPARE(s.filters.feminine, true);
    QCOMPARE(s.filters.noGender, true);
    QCOMPARE(s.filters.noun, true);
    QCOMPARE(s.filters.verb, false);
    QCOMPARE(s.filters.noClass, false);
    QCOMPARE(s.filters.minLetters, 4);
    // From here on, options left out of the list show their defaults: at most 25 letters, no
    // grouping by written form, not all columns.
    QCOMPARE(s.filters.maxLetters, 25);
    QCOMPARE(s.filters.rootsOnly, true);
    QCOMPARE(s.filters.oneRowPerForm, false);
    QCOMPARE(s.allColumns, false);
}

void TestCommandLine::verseFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    // An empty file name stands for the standard input, whether --vers has no value or a dash.
    // addRow() reads its text as a printf format, so a percent sign in a row name would have to be
    // doubled.
    QTest::addRow("none: standard input") << QStringList{u"--vers"_qs} << QString();
    QTest::addRow("dash: standard input") << QStringList{u"--vers"_qs, u"-"_qs} << QString();
    QTest::addRow("after the option") << QStringList{u"--vers"_qs, u"poeme.txt"_qs} << u"poeme.txt"_qs;
    QTest::addRow("after an equals sign") << QStringList{u"--vers=poeme.txt"_qs} << u"poeme.txt"_qs;
    // After --, the next word becomes the value of --vers even with leading hyphens; without
    // --vers the same construction is refused, as in parse_data().
    QTest::addRow("a name like an option after --") << QStringList{u"--vers"_qs, u"--"_qs, u"--x"_qs} << u"--x"_qs;
}

void TestCommandLine::verseFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const CommandLine::Request request = CommandLine::parse(arguments);
    QCOMPARE(int(request.action), int(Action::CountVerse));
    QCOMPARE(request.verseFile, file);
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, error);
    QFETCH(QStringList, toolkit);
    const CommandLine::Request request = CommandLine::parse(arguments);
    QCOMPARE(int(request.action), action);
    // An accepted row expects an empty error, so a message left beside a valid action fails here.
    QCOMPARE(request.error, error);
    QCOMPARE(request.toolkitArguments, toolkit);
}

void TestCommandLine::helpListsEveryOption()
{
    const QString help = CommandLine::helpText();
    QVERIFY(help.startsWith(u"Utilisation : lexiscan [OPTION]\n"_qs));
    // Spacing is part of the comparison: descriptions start after 26 characters.
    // "--orthographe-differente" with its indent already takes 30, so its description goes on the
    // next line behind 26 spaces.
    QVERIFY(help.contains(u"  -h, --help              affiche cette aide et quitte\n"_qs));
    QVERIFY(help.contains(u"  -v, --version           affiche la version et quitte\n"_qs));
    QVERIFY(help.contains(u"      --dictionary-size   affiche le nombre de mots du dictionnaire et quitte\n"_qs));
    QVERIFY(help.contains(u"      --scrabble TIRAGE   mots faits du TIRAGE (« ? » : un joker, deux au plus)\n"_qs));
    QVERIFY(help.contains(u"      --orthographe-differente\n                          une ligne par orthographe\n"_qs));
    QCOMPARE(CommandLine::refusalText(u"option inconnue : --x"_qs),
             u"lexiscan : option inconnue : --x\nEssayez « lexiscan --help » pour plus d'informations.\n"_qs);
}

// No application object is created: parsing needs only the argument list, so the test runs without
// a display or an event loop.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
