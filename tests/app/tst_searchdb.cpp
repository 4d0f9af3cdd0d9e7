// The search statements run on the fixture dictionary.
#include "connection.h"
#include "query.h"
#include "rhyme.h"
#include "statements.h"
#include "tiles.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace search;

// Builds search statements and runs them on a real connection, so that the SQL is judged by the
// words it returns rather than by its text. A test usually fills a WorkingTexts from a Filters
// with BuildFilters, passes it to a statement function and hands the result to run(). One
// connection serves the whole class. The tests only read the table, so they don't depend on each
// other's order.
class TestSearchOnDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Declared after the folder, so it is destroyed first and the connection is gone before the
    // temporary files are removed.
    std::unique_ptr<db::Connection> m_connection;

    // Returns the first column of each row, sorted, so expected lists must be written in sorted
    // order and don't depend on the server's. Duplicates are kept, and an empty result gives an
    // empty list. A DatabaseError passes through to the caller.
    QStringList run(const QString &sql)
    {
        db::Query q(m_connection.get());
        q.setSql(sql);
        q.open();
        QStringList words;
        for (q.first(); !q.eof(); q.next())
            words << q.text(q.field(0).name);
        words.sort();
        return words;
    }
    QString defaultTail(Filters f = Filters())
    {
        WorkingTexts t;
        BuildFilters(f, t);
        return t.tail();
    }

private slots:
    // Runs once before the tests. The fixture has to exist before the connection is opened on it.
    void initTestCase()
    {
        TestDatabase::create(m_folder.path());
        m_connection = std::make_unique<db::Connection>();
        TestDatabase::configure(*m_connection);
        m_connection->open();
    }

    void endingWithEtteFindsWordsOf3To24Letters()
    {
        WorkingTexts t;
        BuildFilters(Filters(), t);
        const QStringList words = run(WordStatement(EndingWith, "ette", 2, t));
        QVERIFY(words.contains("chaussette"));
        QVERIFY(words.contains("cette"));
        // The loop checks every word found, not just the two above: each must end as asked and
        // keep to the default limits of 3 and 24 letters.
        for (const QString &w : words) {
            QVERIFY2(w.endsWith("ette") && w.size() >= 3 && w.size() <= 24, qPrintable(w));
        }
        // The onomatopoeia class and empty gender are part of the default filter.
        QVERIFY(run(WordStatement(Containing, "ouf", 2, t)).contains("ouf"));
    }

    void uncheckedBoxesMeanNoCondition()
    {
        // Only the boxes are cleared. The other settings stay at their defaults, so the two
        // searches differ in nothing but gender and class.
        Filters none;
        none.masculine = none.feminine = none.noGender = false;
        none.noun = none.adjective = none.adverb = none.auxiliary = none.verb = none.onomatopoeia = none.noClass
            = false;
        WorkingTexts all, nothing;
        BuildFilters(Filters(), all);
        BuildFilters(none, nothing);
        // Without conditions every class is found; with every box checked
        // too, the classes no box names ("sans", a preposition) going with
        // "Non défini".
        const QStringList unfiltered = run(WordStatement(Containing, "an", 2, nothing));
        const QStringList filtered = run(WordStatement(Containing, "an", 2, all));
        QCOMPARE(filtered.size(), unfiltered.size());
        QVERIFY(unfiltered.contains("sans") && filtered.contains("sans"));
        Filters other = none;
        // With "no class" as the only box, the search returns the rows that no named class claims:
        // "sans" is in, the noun "chanson" is out.
        other.noClass = true;
        WorkingTexts o;
        BuildFilters(other, o);
        const QStringList others = run(WordStatement(Containing, "an", 2, o));
        QVERIFY(others.contains("sans") && !others.contains("chanson"));
        // Only feminine nouns.
        Filters fem = none;
        // Gender and class must both hold: "avion" ends in "on" and is a noun, but it isn't
        // feminine.
        fem.feminine = true;
        fem.noun = true;
        WorkingTexts t;
        BuildFilters(fem, t);
        const QStringList words = run(WordStatement(EndingWith, "on", 2, t));
        QVERIFY(words.contains("chanson"));
        QVERIFY(!words.contains("avion"));
    }

    void oneRowPerWrittenForm()
    {
        Filters f;
        WorkingTexts t;
        BuildFilters(f, t);
        // The default WorkingTexts puts no filter on the search, so both rows spelled "été" come
        // back.
        const QStringList all = run(WordStatement(Definition, QString::fromUtf8("été"), 2, WorkingTexts()));
        QCOMPARE(all.size(), 2); // the noun and the verb form
        f.oneRowPerForm = true;
        f.minLetters = 2;
        WorkingTexts g;
        BuildFilters(f, g);
        // Other words may end in "été" as well, so the test counts this one spelling instead of
        // the size of the list.
        QCOMPARE(run(WordStatement(EndingWith, QString::fromUtf8("été"), 2, g)).count(QString::fromUtf8("été")), 1);
    }

    void writtenRhymeLongerThanTheWord()
    {
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // The 9 asked for exceeds the 3 letters of "eau". The whole word is then compared, which
        // is the same search as an ending.
        QCOMPARE(run(WordStatement(WrittenRhyme, "eau", 9, t)), run(WordStatement(EndingWith, "eau", 2, t)));
    }

    void pronunciationLookupAndRhyme()
    {
        db::Query q(m_connection.get());
        // One spelling can have several pronunciations: "couvent" is a noun with a sounded ending
        // and a verb form with a mute one. The lookup must return both.
        q.setSql(PronunciationLookup("couvent"));
        q.open();
        QStringList ph;
        for (q.first(); !q.eof(); q.next())
            ph << q.text("DPh");
        ph.sort();
        QCOMPARE(ph, (QStringList{"kuv", "kuv@"}));

        WorkingTexts t;
        BuildFilters(Filters(), t);
        // Only the last 2 sounds are compared, "Et", so "-ette" and "-ète" are found together
        // whatever their spelling.
        const QStringList rhymes = run(RhymeStatement(EscapeLiteral("SosEt"), 2, t));
        QVERIFY(rhymes.contains("fillette"));
        QVERIFY(rhymes.contains(QString::fromUtf8("poète")));
    }

    // The word's own spelling first: LIKE ignores accents, so "aime" and
    // "aimé" find each other's pronunciations too.
    void pronunciationOfTheExactSpellingFirst_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("pronunciations");
        // Both rows come back for either spelling; only their order changes. The word with the
        // accent puts "Eme" first, the one without puts "Em" first.
        QTest::addRow("aimé") << QString::fromUtf8("aimé") << QStringList{"Eme", "Em"};
        QTest::addRow("aime") << "aime" << QStringList{"Em", "Eme"};
        QTest::addRow("AIME: no exact spelling") << "AIME" << QStringList{"Em", "Eme"};
    }
    void pronunciationOfTheExactSpellingFirst()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, pronunciations);
        db::Query q(m_connection.get());
        // The word is escaped here by the caller, as the lookup expects the text of a literal.
        q.setSql(PronunciationLookup(EscapeLiteral(word)));
        q.open();
        QStringList found;
        for (q.first(); !q.eof(); q.next())
            found << q.text("DPh");
        if (word == "AIME")
            found.sort(); // no spelling matches exactly: the server's order
        QCOMPARE(found, pronunciations);
    }

    // The rhyme always takes the last vowel: "livre" at richness 2 compares
    // "ivR", not "vR" (which "œuvre" ends with too).
    void rhymeTakesTheLastVowel_data()
    {
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<int>("richness");
        QTest::addColumn<QStringList>("words");
        // The vowel i is third from the end of "livR", so richness 2 is stretched to 3 and the
        // ending compared is "ivR".
        QTest::addRow("livre at 2") << "livR" << 2 << QStringList{"ivre", "livre", "vivre"};
        // Here the ending is "ibR". It differs from "ivR" in one consonant, which is enough to
        // keep the two groups apart.
        QTest::addRow("libre at 2") << "libR" << 2 << QStringList{"libre"};
        // The vowel a is fourth from the end, so a richness of 4 already reaches it and stays 4:
        // "aRbR".
        QTest::addRow("marbre at 4") << QString::fromUtf8("maRbR") << 4 << QStringList{"arbre", "marbre"};
    }
    void rhymeTakesTheLastVowel()
    {
        QFETCH(QString, pronunciation);
        QFETCH(int, richness);
        QFETCH(QStringList, words);
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // The length from RhymeLength goes straight into the statement, so the rule in C++ and the
        // comparison in SQL are tested as one.
        QCOMPARE(run(RhymeStatement(EscapeLiteral(pronunciation), rhyme::RhymeLength(pronunciation, richness), t)),
                 words);
    }

    // The gender condition of the table takes exactly the rows the rule
    // calls feminine.
    void genderConditionAgreesWithTheRule()
    {
        // The text is made to be appended to other conditions. Dropping its first five characters
        // leaves a condition that can stand alone as a column. "larme" is feminine, so asking for
        // the same gender gives the condition for feminine rows.
        const QString condition = rhyme::FilterConditions("larme", "laRm", true, false).mid(5);
        db::Query q(m_connection.get());
        q.setSql("SELECT ortho, cgram, PH, " + condition + " AS feminine FROM dico;");
        q.open();
        // Without this check an empty result would skip the loop and compare nothing.
        QVERIFY(q.recordCount() > 200);
        int feminine = 0;
        for (q.first(); !q.eof(); q.next()) {
            // The same row is judged twice, by the C++ rule and by the server's column. A change
            // to one of them must be made in the other.
            const bool rule
                = rhyme::RhymeGender(q.text("ortho"), q.text("cgram"), q.text("PH")) == rhyme::Gender::Feminine;
            QVERIFY2(rule == (q.integer("feminine") == 1), qPrintable(q.text("ortho") + " " + q.text("PH")));
            feminine += rule;
        }
        // Makes sure that the agreement isn't reached by calling every row masculine on both
        // sides.
        QVERIFY(feminine > 50);
    }

    void rhymeFilters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<bool>("sameGender");
        QTest::addColumn<bool>("eye");
        QTest::addColumn<QStringList>("words");
        QTest::addRow("chante: no filter")
            << "chante" << QString::fromUtf8("S@t") << false << false << QStringList{"chante", "chantent"};
        QTest::addRow("chante: same gender")
            << "chante" << QString::fromUtf8("S@t") << true << false << QStringList{"chante", "chantent"};
        // Both words are feminine and sound alike, but "chantent" ends in a written t and "chante"
        // in a vowel, so the eye filter drops it.
        QTest::addRow("chante: for the eye")
            << "chante" << QString::fromUtf8("S@t") << false << true << QStringList{"chante"};
        // The three sounds compared are "ato", shared by the three words, which are all masculine.
        QTest::addRow("bateau: same gender")
            << "bateau"
            << "bato" << true << false
            << QStringList{"bateau", QString::fromUtf8("château"), QString::fromUtf8("gâteau")};
        // "po" has two sounds, fewer than the richness of 3 used below. The search still finds the
        // words with that sound.
        QTest::addRow("pot: no filter") << "pot"
                                        << "po" << false << false << QStringList{"peau", "pot"};
        // "pot" has a final t and "peau" no final consonant, so under the eye filter each finds
        // only itself.
        QTest::addRow("pot: for the eye") << "pot"
                                          << "po" << false << true << QStringList{"pot"};
        QTest::addRow("peau: for the eye") << "peau"
                                           << "po" << false << true << QStringList{"peau"};
    }
    void rhymeFilters()
    {
        QFETCH(QString, word);
        QFETCH(QString, pronunciation);
        QFETCH(bool, sameGender);
        QFETCH(bool, eye);
        QFETCH(QStringList, words);
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // The rhyme conditions are added to the filter text after BuildFilters has filled it, so
        // they hold together with the default filter.
        t.sqlFiltre += rhyme::FilterConditions(word, pronunciation, sameGender, eye);
        QCOMPARE(run(RhymeStatement(EscapeLiteral(pronunciation), rhyme::RhymeLength(pronunciation, 3), t)), words);
    }

    void soundsLike()
    {
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // The spellings "sot" and "saut" share only their first and last letters, so the match has
        // to come from the sound.
        const QStringList words = run(WordStatement(SoundsLike, "sot", 2, t));
        QVERIFY(words.contains("saut"));
    }

    void scrabble_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("notFound");
        // The rack holds A, A, B, B. A word may use fewer tiles than there are, down to the 2
        // letters passed as the lower limit, as "ab" does; "bac" needs a C.
        QTest::addRow("abba") << "abba" << QStringList{"abba", "baba", "ab"} << QStringList{"bac"};
        // Case and accents are ignored, so the rack is E, T, E. That lays "été", but "tête" needs
        // a second T.
        QTest::addRow("Été") << QString::fromUtf8("Été") << QStringList{QString::fromUtf8("été")}
                             << QStringList{QString::fromUtf8("tête")};
        QTest::addRow("rat") << "tar" << QStringList{"rat"} << QStringList{"chat", "art"};
        // œ is laid as O and E: never a free letter.
        QTest::addRow("SURT") << "SURT" << QStringList{} << QStringList{u"sœur"_qs};
        QTest::addRow("SURTOE") << "SURTOE" << QStringList{u"sœur"_qs} << QStringList{};
        QTest::addRow("SŒUR typed") << u"SŒUR"_qs << QStringList{u"sœur"_qs} << QStringList{};
        QTest::addRow("LIX") << "LIX" << QStringList{} << QStringList{u"œil"_qs};
        QTest::addRow("LIO") << "LIO" << QStringList{} << QStringList{u"œil"_qs};
        QTest::addRow("LIOE") << "LIOE" << QStringList{u"œil"_qs} << QStringList{};
        // The blank plays the one missing letter, the O of "cœur". "cœurs" would also need an S,
        // and there is no second blank.
        QTest::addRow("CURE?") << "CURE?" << QStringList{u"cœur"_qs} << QStringList{u"cœurs"_qs};
        // No tile lays a hyphen or an apostrophe.
        QTest::addRow("ARCENCIEL") << "ARCENCIEL" << QStringList{} << QStringList{"arc-en-ciel"};
        QTest::addRow("AUJOURDHUI") << "AUJOURDHUI" << QStringList{} << QStringList{"aujourd'hui"};
        QTest::addRow("PEUTETRE") << "PEUTETRE" << QStringList{} << QStringList{u"peut-être"_qs};
    }
    void scrabble()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, found);
        QFETCH(QStringList, notFound);
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // The limits of 2 and 25 letters are passed to the statement itself, apart from the filter
        // texts.
        const QStringList words = run(ScrabbleStatement(EscapeLiteral(word), 2, 25, t));
        for (const QString &w : found)
            QVERIFY2(words.contains(w), qPrintable(w + " in " + words.join(',')));
        for (const QString &w : notFound)
            QVERIFY2(!words.contains(w), qPrintable(w));
    }

    void scrabbleWithoutLettersIsRejected()
    {
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // The digits leave a rack without a letter, and running the statement must then raise the
        // database error instead of returning words.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, run(ScrabbleStatement(EscapeLiteral("123"), 2, 25, t)));
        // The connection must still be usable after the failed statement.
        QCOMPARE(run(QStringLiteral("SELECT * FROM dico WHERE ortho = \"canal\";")), QStringList{"canal"});
    }

    void crossword()
    {
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // Five cells with C first and A fourth: "cabas" and "canal" both fit.
        QCOMPARE(run(CrosswordStatement("C__A_", t)), (QStringList{"cabas", "canal"}));
        // Spaces are open cells, and the last one counts too: without it the pattern would have
        // four cells and neither word would fit.
        QCOMPARE(run(CrosswordStatement("C  A ", t)), (QStringList{"cabas", "canal"}));
        // An empty pattern finds nothing and raises no error.
        QCOMPARE(run(CrosswordStatement("", t)), QStringList{});
    }

    // The grid as it is filled: œ takes two cells, a hyphen or an apostrophe
    // none; an open cell is "_", "?", "." or a space.
    void crosswordCells_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("notFound");
        // "cœur" is written with four characters but fills five cells, C, O, E, U and R, so two
        // open cells are needed. The next row has one cell too few.
        QTest::addRow("C__UR") << "C__UR" << QStringList{u"cœur"_qs} << QStringList{};
        QTest::addRow("C_UR") << "C_UR" << QStringList{} << QStringList{u"cœur"_qs};
        QTest::addRow("OEIL") << "OEIL" << QStringList{u"œil"_qs} << QStringList{};
        // Two different signs for an open cell are mixed; they stand for the O and the E.
        QTest::addRow("?.IL") << "?.IL" << QStringList{u"œil"_qs} << QStringList{};
        QTest::addRow("_IL") << "_IL" << QStringList{} << QStringList{u"œil"_qs};
        QTest::addRow("AUJOURDHUI") << "AUJOURDHUI" << QStringList{"aujourd'hui"} << QStringList{};
        // Nine cells for the nine letters of the word, the two open ones taking E and N; the
        // hyphens have no cell.
        QTest::addRow("ARCENCIEL") << "ARC__CIEL" << QStringList{"arc-en-ciel"} << QStringList{};
        // Eleven is the length of the word written with its hyphens. It isn't found, because the
        // cells are counted without them.
        QTest::addRow("11 cells") << "ARC___CIEL_" << QStringList{} << QStringList{"arc-en-ciel"};
        QTest::addRow("P_UTETRE") << "P_UTETRE" << QStringList{u"peut-être"_qs} << QStringList{};
    }
    void crosswordCells()
    {
        QFETCH(QString, cells);
        QFETCH(QStringList, found);
        QFETCH(QStringList, notFound);
        WorkingTexts t;
        BuildFilters(Filters(), t);
        const QStringList words = run(CrosswordStatement(cells, t));
        for (const QString &w : found)
            QVERIFY2(words.contains(w), qPrintable(w + " in " + words.join(',')));
        for (const QString &w : notFound)
            QVERIFY2(!words.contains(w), qPrintable(w));
        // Each word found must fill the pattern exactly, measured by the letters its tiles lay and
        // not by its written length.
        for (const QString &w : words)
            QCOMPARE(tiles::tileLetters(w).size(), cells.size());
    }

    // A typed word only ever reaches the server inside a literal: each search
    // finds what the literal means, or nothing, and never fails.
    void hostileWords_data()
    {
        QTest::addColumn<QString>("word");
        // Lists the words that the Containing search must find. An empty list asks for an empty
        // result, apart from the rows excepted in the test.
        QTest::addColumn<QStringList>("containing");
        QTest::addRow("double quote") << "\"" << QStringList{};
        QTest::addRow("backslash") << "\\" << QStringList{};
        QTest::addRow("trailing backslash") << "chat\\" << QStringList{};
        QTest::addRow("statement injection") << "\"; DROP TABLE dico; --" << QStringList{};
        QTest::addRow("quote and or") << "\" OR \"\"=\"" << QStringList{};
        QTest::addRow("single quotes") << "' OR 1=1 --" << QStringList{};
        QTest::addRow("at-sign") << "@x" << QStringList{};
        // The wildcards of LIKE aren't escaped: % stands for any run of characters, so both "chat"
        // and "chocolat" match, and _ in the next row stands for exactly one.
        QTest::addRow("percent keeps its meaning") << "ch%t" << QStringList{"chat", "chocolat"};
        QTest::addRow("underscore keeps its meaning") << "c_nal" << QStringList{"canal"};
        QTest::addRow("apostrophe") << "aujourd'hui" << QStringList{"aujourd'hui"};
        QTest::addRow("outside the code page") << QString::fromUtf8("漢字") << QStringList{};
        QTest::addRow("emoji") << QString::fromUtf8("😀") << QStringList{};
        QTest::addRow("control characters") << QString::fromUtf8("a\x01\x02\n\t") << QStringList{};
        QTest::addRow("10000 characters") << QString(10000, u'a') << QStringList{};
        QTest::addRow("nul character") << QString(QChar(0)) << QStringList{};
    }
    void hostileWords()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, containing);
        WorkingTexts t;
        BuildFilters(Filters(), t);
        // The raw word is passed here, without EscapeLiteral, so WordStatement has to make the
        // literal itself.
        for (Mode mode : {WrittenRhyme, EndingWith, StartingWith, Containing, Definition, SoundsLike}) {
            QStringList words;
            try {
                words = run(WordStatement(mode, word, 2, t));
            } catch (const db::DatabaseError &e) {
                // The error is caught so that the failure names the mode and the message. QFAIL
                // then leaves the test function.
                QFAIL(qPrintable(QStringLiteral("mode %1: %2").arg(int(mode)).arg(e.message())));
            }
            if (mode == Containing) {
                for (const QString &w : containing)
                    QVERIFY2(words.contains(w), qPrintable(w));
                // The result isn't required to be empty for the DROP TABLE row, nor for a word
                // with an apostrophe.
                if (containing.isEmpty() && word != "\"; DROP TABLE dico; --")
                    QVERIFY2(words.isEmpty() || word.contains(u'\''), qPrintable(words.join(',')));
            }
        }
        // For these three statements only the absence of an error is checked, not the words. The
        // first two take an escaped word, the crossword the word as it was typed.
        for (const QString &sql : {PronunciationLookup(EscapeLiteral(word)), RhymeStatement(EscapeLiteral(word), 2, t),
                                   CrosswordStatement(word, t)}) {
            try {
                run(sql);
            } catch (const db::DatabaseError &e) {
                QFAIL(qPrintable(e.message()));
            }
        }
        // The table is still there.
        QCOMPARE(run(QStringLiteral("SELECT * FROM dico WHERE ortho = \"canal\";")), QStringList{"canal"});
    }
};

// Creates a core application without a GUI, as the tests open no window.
QTEST_GUILESS_MAIN(TestSearchOnDatabase)
#include "tst_searchdb.moc"
