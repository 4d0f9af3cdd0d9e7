// The searches of the command line, through the program's own process, on
// the fixture dictionary. This test's process keeps the fixture open on its
// own embedded server the whole time, as a window of another run does.
#include "testdatabase.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each check starts a new process through run() and judges it by its exit status and two output
// streams. The database is created once in the temporary folder, and the tests only search it, so
// they can run in any order. The exit statuses checked are 0 for an answer, 1 for nothing found
// and 2 for a request that cannot be carried out.
class TestCommandLineSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // What one run left behind. The status keeps -1 if the program did not start or finish in
    // time, and becomes -2 if it crashed; neither can be confused with the 0, 1 and 2 the tests
    // expect.
    struct Answer
    {
        int code = -1;
        QString out;
        QString err;
    };

    // Runs the program on the fixture's folder (named: the program never
    // takes the current directory's dictionary by itself), without a
    // display.
    Answer run(const QStringList &arguments)
    {
        QProcess process;
        process.setWorkingDirectory(m_folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both display variables go, so the program cannot reach a desktop by accident, and so
        // does a platform chosen by the caller, which could hide an attempt to open one.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // The output is decoded as UTF-8 below, so the child gets a UTF-8 locale whatever the
        // caller's is; the expected words contain accents and œ.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        // The folder comes first, then the arguments of the test. They go to the process as a
        // list, without a shell, so spaces, question marks and control characters arrive
        // unchanged.
        process.start(QStringLiteral(LEXISCAN_PROGRAM_DIR "/Lexiscan"),
                      QStringList{u"--dossier"_qs, m_folder.path()} + arguments);
        Answer answer;
        // On a timeout the answer is returned with empty texts and status -1, and the QProcess
        // destructor kills a child that is still running.
        if (!process.waitForFinished(60000))
            return answer;
        // exitCode() means something only after a normal exit, hence the separate value for a
        // crash.
        answer.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        answer.out = QString::fromUtf8(process.readAllStandardOutput());
        answer.err = QString::fromUtf8(process.readAllStandardError());
        return answer;
    }

    // Sorting makes the comparison independent of row order but keeps duplicates, so a word listed
    // twice must be expected twice. The empty part after the last line break is dropped.
    static QStringList sortedLines(const QString &text)
    {
        QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

private slots:
    void initTestCase()
    {
        // A failed QVERIFY leaves the function, so the database is not created in a folder that
        // does not exist.
        QVERIFY(m_folder.isValid());
        TestDatabase::create(m_folder.path());
    }

    // The words found, one a line, whatever the server's order.
    void words_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("words");

        QTest::newRow("phonetic rhyme") << QStringList{u"--rime"_qs, u"chanson"_qs}
                                        << QStringList{u"chanson"_qs, u"chansons"_qs, u"façon"_qs, u"garçon"_qs,
                                                       u"glaçon"_qs,  u"leçon"_qs,    u"maçon"_qs};
        // Richness 1 accepts looser rhymes than the default: horizon and émotion are missing from
        // the row above. The two syllable bounds then keep only words of exactly three.
        QTest::newRow("rhyme of three syllables")
            << QStringList{u"--rime=chanson"_qs, u"--richesse"_qs, u"1"_qs, u"--syllabes-min"_qs, u"3"_qs,
                           u"--syllabes-max"_qs, u"3"_qs}
            << QStringList{u"horizon"_qs, u"émotion"_qs};
        // The given pronunciation replaces that of the typed word: the results rhyme with maison,
        // not with chat.
        QTest::newRow("rhyme with a pronunciation given")
            << QStringList{u"--rime"_qs, u"chat"_qs, u"--prononciation"_qs, u"mEz§"_qs, u"--richesse"_qs, u"3"_qs}
            << QStringList{u"maison"_qs, u"raison"_qs, u"saison"_qs};
        // Here richness counts letters: toujours and velours share the four letters "ours".
        QTest::newRow("written rhyme") << QStringList{u"--rime-graphique"_qs, u"velours"_qs, u"--richesse"_qs, u"4"_qs}
                                       << QStringList{u"toujours"_qs, u"velours"_qs};
        QTest::newRow("ending, adjectives only") << QStringList{u"--terminant"_qs, u"ette"_qs, u"--type"_qs, u"adj"_qs}
                                                 << QStringList{u"cette"_qs, u"nette"_qs};
        QTest::newRow("ending, masculine only")
            << QStringList{u"--terminant"_qs, u"ette"_qs, u"--genre"_qs, u"m"_qs} << QStringList{u"squelette"_qs};
        QTest::newRow("beginning, at most 4 letters")
            << QStringList{u"--commencant"_qs, u"ch"_qs, u"--max"_qs, u"4"_qs} << QStringList{u"chat"_qs, u"chut"_qs};
        // "rose" is expected twice because the search gives one row per dictionary entry, not per
        // spelling. The next row asks for one line per written form, and plat appears once.
        QTest::newRow("containing, roots only") << QStringList{u"--contenant"_qs, u"ros"_qs, u"--racines"_qs}
                                                << QStringList{u"prose"_qs, u"rose"_qs, u"rose"_qs, u"rosé"_qs};
        QTest::newRow("one row per written form")
            << QStringList{u"--commencant"_qs, u"plat"_qs, u"--orthographe-differente"_qs} << QStringList{u"plat"_qs};
        QTest::newRow("crossword") << QStringList{u"--croise"_qs, u"m__son"_qs} << QStringList{u"maison"_qs};
        QTest::newRow("sounds like") << QStringList{u"--approchant"_qs, u"chansson"_qs} << QStringList{u"chanson"_qs};
        // Each letter of the rack serves at most once: chat and château fit, while achète, which
        // needs a second e, is found only in blanks(), where a blank supplies it.
        QTest::newRow("plain rack") << QStringList{u"--scrabble"_qs, u"chateau"_qs, u"--min"_qs, u"3"_qs}
                                    << QStringList{u"chat"_qs, u"chut"_qs, u"château"_qs, u"eau"_qs};
        // These blanks are spaces, not jokers, and are dropped. œ is made from two letters of the
        // rack: sœur uses s, o, e, u and r.
        QTest::newRow("rack with blanks around")
            << QStringList{u"--scrabble"_qs, u" surtoe "_qs, u"--min"_qs, u"4"_qs}
            << QStringList{u"sœur"_qs, u"tour"_qs, u"rose"_qs, u"rose"_qs, u"rosé"_qs, u"euro"_qs};
        // œ fills two cells, an apostrophe none.
        QTest::newRow("crossword c__ur") << QStringList{u"--croise"_qs, u"c__ur"_qs} << QStringList{u"cœur"_qs};
        QTest::newRow("crossword aujourdhui")
            << QStringList{u"--croise"_qs, u"aujourdhui"_qs} << QStringList{u"aujourd'hui"_qs};
    }
    void words()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, words);
        // The expected list is sorted by the same rule as the output, so the rows can be written
        // in any order.
        words.sort();
        const Answer answer = run(arguments);
        // The error stream is compared first, so that a failed run shows its message instead of a
        // mere difference between word lists.
        QCOMPARE(answer.err, QString());
        QCOMPARE(sortedLines(answer.out), words);
        QCOMPARE(answer.code, words.isEmpty() ? 1 : 0);
    }

    // The article as text to read: the word, then each paragraph of its
    // definition on a line, tags dropped; a joined spelling and blanks
    // around the word find it too.
    void definitionArticle_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("article");
        QTest::addRow("chat") << u"chat"_qs
                              << u"chat\n  1. Petit mammifère carnivore domestique, à poil doux.\n"
                                 "  2. Fig. Personne rusée.\n"_qs;
        // An entry without a definition is still an answer: its heading is printed alone, with
        // status 0.
        QTest::addRow("oeil, without a definition") << u"oeil"_qs << u"œil\n"_qs;
        QTest::addRow("blanks around") << u" canal "_qs << u"canal\n  Voie d'eau artificielle.\n"_qs;
    }
    void definitionArticle()
    {
        QFETCH(QString, word);
        QFETCH(QString, article);
        const Answer answer = run({u"--definition"_qs, word});
        QCOMPARE(answer.err, QString());
        QCOMPARE(answer.out, article);
        QCOMPARE(answer.code, 0);
        // The opposite case, a word without an entry: nothing on the standard output and status 1.
        const Answer none = run({u"--definition"_qs, u"zzzz"_qs});
        QCOMPARE(none.out, QString());
        QCOMPARE(none.code, 1);
    }

    // Verses counted from a file and from the standard input: the verse,
    // its syllables, the metre, the rhyme letter, the gender and the quality.
    void verses()
    {
        // The empty line separates two stanzas, and the rhyme letters start again at A after it:
        // "Le lion" is A although A already served for rat and chat.
        const QString poem = u"Le chat et le rat\nUne belle maison\nLe plat et le chat\nUne belle saison\n\n"
                             u"Le lion\nUne belle Hélène\n"_qs;
        // The quality is filled only when a verse meets an earlier one of its rhyme: chat after
        // rat is "pauvre", saison after maison is "riche". The first of a rhyme has an empty last
        // field, hence the closing tabs. "Le lion" can be read in 2 or 3 syllables, so it gets a
        // range and no metre.
        const QStringList expected{u"Le chat et le rat\t5\tpentasyllabe\tA\tm\t"_qs,
                                   u"Une belle maison\t6\thexasyllabe\tB\tm\t"_qs,
                                   u"Le plat et le chat\t5\tpentasyllabe\tA\tm\tpauvre"_qs,
                                   u"Une belle saison\t6\thexasyllabe\tB\tm\triche"_qs,
                                   u"Le lion\t2-3\t\tA\tm\t"_qs,
                                   u"Une belle Hélène\t5\tpentasyllabe\tB\tf\t"_qs};
        const QString file = m_folder.path() + u"/poeme.txt"_qs;
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(poem.toUtf8());
        // Closing writes out the buffered text; without it the child process could read an empty
        // or partial file.
        out.close();
        const Answer fromFile = run({u"--vers"_qs, file});
        QCOMPARE(fromFile.err, QString());
        QCOMPARE(fromFile.code, 0);
        QCOMPARE(fromFile.out.split(u'\n', Qt::SkipEmptyParts), expected);

        // run() has no way to supply a standard input, so this process is set up by hand. The same
        // file is fed in and --vers gets no value, so the result must equal that of the named
        // file.
        QProcess process;
        process.setWorkingDirectory(m_folder.path());
        process.setStandardInputFile(file);
        process.start(QStringLiteral(LEXISCAN_PROGRAM_DIR "/Lexiscan"),
                      {u"--dossier"_qs, m_folder.path(), u"--vers"_qs});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), expected);

        // A file that cannot be opened ends with status 2, like a mistake in the arguments, and
        // not with the 1 of an empty result.
        const Answer missing = run({u"--vers"_qs, m_folder.path() + u"/absent.txt"_qs});
        QCOMPARE(missing.code, 2);
    }

    // A rack with blanks: the words it makes with them, each blank worth
    // nothing in the score column.
    void blanks()
    {
        const Answer answer = run({u"--scrabble"_qs, u"chateau?"_qs, u"--tsv"_qs});
        QCOMPARE(answer.code, 0);
        QStringList lines = answer.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // Taking the heading off checks the column order on which the indexes 7 (Pt.) and 9
        // (Joker) below depend, and leaves only rows of words.
        QCOMPARE(lines.takeFirst(), u"Mot\tRacine\tT.\tG.\tFr.\tS.\tTa.\tPt.\tPH\tJoker"_qs);
        QMap<QString, QString> points;
        QMap<QString, QString> blankLetters;
        for (const QString &line : lines) {
            // Empty cells are kept here, unlike empty lines above: a word made without the blank
            // has an empty last cell, and dropping it would leave nine.
            const QStringList cells = line.split(u'\t');
            QCOMPARE(cells.size(), 10);
            points.insert(cells[0], cells[7]);
            blankLetters.insert(cells[0], cells[9]);
        }
        // The letter each blank plays, lower case.
        const QList<std::pair<QString, QString>> played = {{u"château"_qs, u""_qs},
                                                           {u"chats"_qs, u"s"_qs},
                                                           {u"gâteau"_qs, u"g"_qs},
                                                           {u"achète"_qs, u"e"_qs},
                                                           {u"chatte"_qs, u"t"_qs}};
        for (const auto &[word, letters] : played)
            QCOMPARE(blankLetters.value(word, u"absent"_qs), letters);
        // château: the rack itself; chats: s is the blank; gâteau: g is;
        // achète: the second e is; chatte: the second t is.
        const QList<std::pair<QString, QString>> found
            = {{u"château"_qs, u"12"_qs}, {u"chats"_qs, u"09"_qs},  {u"gâteau"_qs, u"05"_qs},
               {u"achète"_qs, u"10"_qs},  {u"chatte"_qs, u"10"_qs}, {u"eau"_qs, u"03"_qs}};
        for (const auto &[word, score] : found)
            QCOMPARE(points.value(word, u"absent"_qs), score);
        // Two letters the rack lacks, or a word too long for it.
        for (const QString &word : {u"chanter"_qs, u"tête"_qs, u"abba"_qs, u"chaussette"_qs})
            QVERIFY2(!points.contains(word), qPrintable(word));

        // Two blanks find what one finds, and the words with two letters
        // more; three are refused.
        const Answer two = run({u"--scrabble"_qs, u"chateau??"_qs});
        QCOMPARE(two.code, 0);
        const QStringList twoWords = sortedLines(two.out);
        // A second blank may only add words, so everything found with one must still be there.
        // chanter and tête now fit, while the ten letters of bicyclette exceed the nine tiles.
        for (const QString &word : points.keys())
            QVERIFY2(twoWords.contains(word), qPrintable(word));
        QVERIFY(twoWords.contains(u"chanter"_qs));
        QVERIFY(twoWords.contains(u"tête"_qs));
        QVERIFY(!twoWords.contains(u"bicyclette"_qs));
        const Answer three = run({u"--scrabble"_qs, u"ab???"_qs});
        QCOMPARE(three.code, 2);
        QCOMPARE(three.out, QString());
        QVERIFY(three.err.contains(u"deux jokers"_qs));
    }

    // Mistakes: exit status 2 and the reason on the standard error;
    // an unknown word: 1 and its reason.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{u"--rimes"_qs, u"chat"_qs} << 2
                                        << u"lexiscan : option inconnue : --rimes\n"_qs;
        // This option is the last argument, so there is nothing left to take as its value.
        QTest::newRow("search without its word")
            << QStringList{u"--rime"_qs} << 2 << u"lexiscan : l'option --rime attend une valeur\n"_qs;
        QTest::newRow("two searches") << QStringList{u"--rime"_qs, u"chat"_qs, u"--croise"_qs, u"c_at"_qs} << 2
                                      << u"lexiscan : les options --rime et --croise s'excluent\n"_qs;
        QTest::newRow("filter without a search")
            << QStringList{u"--tsv"_qs} << 2 << u"lexiscan : l'option --tsv ne sert qu'à une recherche\n"_qs;
        QTest::newRow("bad number") << QStringList{u"--rime"_qs, u"chat"_qs, u"--richesse"_qs, u"douze"_qs} << 2
                                    << u"lexiscan : valeur invalide pour --richesse : douze\n"_qs;
        // One unknown name refuses the whole list, although nom before it is valid, and the
        // message quotes only the faulty item.
        QTest::newRow("unknown class") << QStringList{u"--rime"_qs, u"chat"_qs, u"--type"_qs, u"nom,verbe"_qs} << 2
                                       << u"lexiscan : type inconnu : verbe (nom, adj, adv, ver, aux, ono ou nd)\n"_qs;
        // The arguments are valid here and only the dictionary lacks the word, so the status is 1
        // and not 2.
        QTest::newRow("unknown word") << QStringList{u"--rime"_qs, u"zzzz"_qs} << 1
                                      << u"lexiscan : le mot « zzzz » est inconnu du dictionnaire\n"_qs;
        // The word reaches the program with real control characters and must come back escaped, so
        // that printing the message cannot drive the terminal. The doubled backslashes stand for
        // single ones in the output.
        QTest::newRow("unknown word with control characters")
            << QStringList{u"--rime"_qs, u"zz\x1B[2J\x1B]0;x\x07\nzz"_qs} << 1
            << u"lexiscan : le mot « zz\\x1B[2J\\x1B]0;x\\x07\\nzz » est inconnu du dictionnaire\n"_qs;
        QTest::newRow("a rack without a letter")
            << QStringList{u"--scrabble"_qs, u"123"_qs} << 2
            << u"lexiscan : le tirage « 123 » ne contient aucune lettre (de a à z, ou « ? » pour un joker)\n"_qs;
    }
    void mistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Answer answer = run(arguments);
        QCOMPARE(answer.code, code);
        QCOMPARE(answer.out, QString());
        // Only the beginning is compared, because a refusal of the arguments goes on with a line
        // pointing to --help.
        QVERIFY2(answer.err.startsWith(message), qPrintable(answer.err));
    }

    // A statement the server refuses is an error too.
    void serverError()
    {
        const Answer answer = run({u"--scrabble"_qs, u"123"_qs});
        QCOMPARE(answer.code, 2);
        QCOMPARE(answer.out, QString());
        QVERIFY(answer.err.startsWith(u"lexiscan : "_qs));
    }
};

// The processes need a core application but no window system, so this test can itself run without
// a display.
QTEST_GUILESS_MAIN(TestCommandLineSearch)
#include "tst_commandlinesearch.moc"
