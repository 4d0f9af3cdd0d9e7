// The word index made from the fixture dictionary: every kind of search
// gives the ids, in their order, that the search's statement gives on the
// server; the rack and grid rules for "œ", "æ", hyphens, apostrophes and
// spaces; the server's SOUNDEX; the file refused when damaged or made from
// other tables.
#include "codepage.h"
#include "connection.h"
#include "statements.h"
#include "testdatabase.h"
#include "wordindex.h"
#include "wordindexwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace db;
using search::Request;

// QTest keeps table values in QVariant, so addColumn and QFETCH need Request registered as a
// meta-type. The macro specializes a Qt template and therefore stands at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(search::Request)

namespace {

// Puts the typed text in the one field that statementOf reads for the mode: cells for the grid,
// pronunciation for the phonetic rhyme, word for the rest. Filters and richness keep Request's
// defaults unless a helper below changes them.
Request request(search::Mode mode, const QString &word)
{
    Request r;
    r.mode = mode;
    if (mode == search::Crossword)
        r.cells = word;
    else if (mode == search::PhoneticRhyme)
        r.pronunciation = word;
    else
        r.word = word;
    return r;
}

// Takes the request by value, so the helpers nest freely, as in grouped(withFilters(request(...),
// ...)). The change is a plain function pointer: a lambda passed here must capture nothing, or it
// does not convert.
Request withFilters(Request r, void (*change)(search::Filters &))
{
    change(r.filters);
    return r;
}

Request grouped(Request r)
{
    r.filters.oneRowPerForm = true;
    return r;
}

// The richness reaches the statement in the two rhyme modes and, through WordStatement, in the
// others as well; only the rhyme rows below set it.
Request richness(Request r, int n)
{
    r.richness = n;
    return r;
}

// The statement a search stands for, as the window builds it.
QString statementOf(const Request &r)
{
    search::WorkingTexts texts;
    // For a definition the texts stay as constructed, so its statement carries no filter. The row
    // "definition ignores filters" relies on this: the index must ignore the same settings to
    // agree.
    if (r.mode != search::Definition)
        search::BuildFilters(r.filters, texts);
    switch (r.mode) {
    case search::PhoneticRhyme:
        // The rhyme and rack statements are handed text already passed through EscapeLiteral,
        // while the grid and word statements get it as typed. A new mode has to follow the
        // convention of its own builder, or quotes and backslashes are escaped twice or not at
        // all.
        return search::RhymeStatement(search::EscapeLiteral(r.pronunciation), r.richness, texts);
    case search::Scrabble:
        return search::ScrabbleStatement(search::EscapeLiteral(r.word), r.filters.minLetters, r.filters.maxLetters,
                                         texts);
    case search::Crossword: return search::CrosswordStatement(r.cells, texts);
    default: return search::WordStatement(r.mode, r.word, r.richness, texts);
    }
}

} // namespace

class TestWordIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // The index file that initTestCase writes. refused() reads its bytes to make spoiled copies
    // and staleAfterRebuild() opens it again, so no test may write to it.
    QString m_path;
    std::unique_ptr<Connection> m_connection;
    // Opened once and then only read by the tests. Members are destroyed in reverse order, so the
    // index and the connection go before the temporary folder that holds their files.
    wordindex::WordIndex m_index;

    // Runs a statement and keeps the ids in row order, since the order is part of what is
    // compared. The id column is looked up by name, not by position, so the statement may place it
    // anywhere but must give one.
    std::vector<quint32> statementIds(const QString &sql)
    {
        std::unique_ptr<ResultSet> rs = m_connection->select(sql);
        int idColumn = -1;
        for (int c = 0; c < rs->columnCount(); ++c) {
            if (rs->column(c).name == QLatin1String("id"))
                idColumn = c;
        }
        std::vector<quint32> ids;
        for (int r = 0; r < rs->rowCount(); ++r)
            ids.push_back(QByteArray(rs->cell(r, idColumn)).toUInt());
        return ids;
    }

    // Turns ids into words so that a failed comparison can be read. The words come from the index,
    // so two rows of one spelling look alike here and only their ids tell them apart.
    QStringList spellings(const std::vector<quint32> &ids)
    {
        QStringList words;
        for (quint32 id : ids)
            words << m_index.text(id, wordindex::Ortho);
        return words;
    }

    // Asks the server at each call and caches nothing: staleAfterRebuild() changes the recorded
    // identity and needs the new one.
    std::optional<wordindex::Identity> serverIdentity()
    {
        std::unique_ptr<ResultSet> rs = m_connection->select(wordindex::identityStatement());
        return wordindex::identityFrom(QByteArray(rs->cell(0, 0)), QByteArray(rs->cell(0, 1)));
    }

private slots:
    void initTestCase()
    {
        // The order matters: the database files must exist and the connection must be configured
        // before it opens, and the writer reads the tables through the open connection. A failure
        // here makes QTest leave out the test functions.
        TestDatabase::create(m_folder.path());
        m_connection = std::make_unique<Connection>();
        TestDatabase::configure(*m_connection);
        m_connection->open();
        m_path = m_folder.filePath(QStringLiteral("data/dictionnaire/") + wordindex::fileName());
        QString error;
        QVERIFY2(wordindexwriter::write(*m_connection, m_path, &error), qPrintable(error));
        // The identity is read back from the server, not taken from the writer, so opening with Ok
        // also shows that the file records the same identity as the tables.
        const std::optional<wordindex::Identity> identity = serverIdentity();
        QVERIFY(identity);
        QCOMPARE(m_index.open(m_path, identity), wordindex::OpenStatus::Ok);
    }

    // A row holds just a request. The expected answer is asked of the server during the test, so a
    // new case needs no list written by hand.
    void sameRowsAsStatement_data()
    {
        using namespace search;
        QTest::addColumn<Request>("req");
        QTest::newRow("rhyme Et") << request(PhoneticRhyme, "sosEt");
        QTest::newRow("rhyme Et grouped") << grouped(request(PhoneticRhyme, "sosEt"));
        QTest::newRow("rhyme richness 1") << richness(request(PhoneticRhyme, "bo"), 1);
        // The code has two characters and the richness asks for five, so index and statement must
        // agree on what is compared when the code runs out.
        QTest::newRow("rhyme richness 5 longer than code") << richness(request(PhoneticRhyme, "bo"), 5);
        QTest::newRow("rhyme richness 0") << richness(request(PhoneticRhyme, "bo"), 0);
        QTest::newRow("rhyme trailing space") << request(PhoneticRhyme, "E ");
        QTest::newRow("rhyme quote") << request(PhoneticRhyme, "a\"");
        QTest::newRow("written rhyme ette") << richness(request(WrittenRhyme, "chaussette"), 4);
        QTest::newRow("written rhyme accent") << richness(request(WrittenRhyme, "Tête"), 3);
        QTest::newRow("ending ette") << request(EndingWith, "ette");
        QTest::newRow("ending capitals accents") << request(EndingWith, "ÈTE");
        QTest::newRow("ending oe ligature") << request(EndingWith, "œur");
        // "_" and "%" are wildcards of LIKE. The index has to give them whatever meaning the
        // statement gives them, at any place in the typed text.
        QTest::newRow("ending typed wildcards") << request(EndingWith, "e_t%");
        QTest::newRow("ending backslash percent") << request(EndingWith, "\\%");
        QTest::newRow("ending apostrophe") << request(EndingWith, "'hui");
        QTest::newRow("beginning cha") << request(StartingWith, "cha");
        QTest::newRow("beginning cha grouped") << grouped(request(StartingWith, "cha"));
        QTest::newRow("beginning a (equal spellings)") << request(StartingWith, "a");
        QTest::newRow("beginning hyphenated") << request(StartingWith, "grand-");
        QTest::newRow("beginning wildcard first") << request(StartingWith, "_ha");
        QTest::newRow("beginning quote") << request(StartingWith, "\"");
        QTest::newRow("containing tr") << request(Containing, "tr");
        QTest::newRow("containing e") << request(Containing, "e");
        QTest::newRow("containing e grouped") << grouped(request(Containing, "e"));
        QTest::newRow("containing two pieces") << request(Containing, "a%e_e");
        QTest::newRow("containing hyphen") << request(Containing, "-");
        QTest::newRow("containing at-sign") << request(Containing, "@");
        QTest::newRow("containing nothing matches") << request(Containing, "zzz");
        QTest::newRow("definition a") << request(Definition, "a");
        QTest::newRow("definition capital accent") << request(Definition, "ETE");
        QTest::newRow("definition ignores filters")
            << grouped(withFilters(request(Definition, "bête"), [](Filters &f) { f.adjective = false; }));
        QTest::newRow("definition wildcard") << request(Definition, "%");
        QTest::newRow("sounds like chanter") << request(SoundsLike, "chanter");
        QTest::newRow("sounds like accent first") << request(SoundsLike, "été");
        QTest::newRow("sounds like no letter") << request(SoundsLike, "12");
        QTest::newRow("sounds like grouped") << grouped(request(SoundsLike, "rose"));
        QTest::newRow("rack") << request(Scrabble, "chatte");
        QTest::newRow("rack accents capitals") << request(Scrabble, "ÉTÉR");
        QTest::newRow("rack one blank") << request(Scrabble, "rime?");
        QTest::newRow("rack two blanks") << request(Scrabble, "ose??");
        QTest::newRow("rack grouped") << grouped(request(Scrabble, "avoir"));
        QTest::newRow("rack longest bound")
            << withFilters(request(Scrabble, "chatte"), [](Filters &f) { f.maxLetters = 4; });
        QTest::newRow("grid c____") << request(Crossword, "c____");
        QTest::newRow("grid open first") << request(Crossword, "__a__");
        // The same pattern as the row above with spaces instead of underscores for the open cells.
        QTest::newRow("grid spaces") << request(Crossword, "  a  ");
        QTest::newRow("grid grouped") << grouped(request(Crossword, "r__e"));
        QTest::newRow("grid accent") << request(Crossword, "é__");
        QTest::newRow("masculine only") << withFilters(request(Containing, "e"),
                                                       [](Filters &f) { f.feminine = f.noGender = false; });
        // With the three gender boxes off, the statement decides whether that means no row or no
        // condition, and the index has to follow it.
        QTest::newRow("no gender box") << withFilters(request(Containing, "a"), [](Filters &f) {
            f.masculine = f.feminine = f.noGender = false;
        });
        QTest::newRow("adjectives only") << withFilters(request(Containing, "a"), [](Filters &f) {
            f.noun = f.adverb = f.auxiliary = f.verb = f.onomatopoeia = f.noClass = false;
        });
        QTest::newRow("other classes only") << withFilters(request(Containing, ""), [](Filters &f) {
            f.noun = f.adjective = f.adverb = f.auxiliary = f.verb = f.onomatopoeia = false;
        });
        QTest::newRow("roots only") << withFilters(request(EndingWith, "e"), [](Filters &f) { f.rootsOnly = true; });
        QTest::newRow("letter bounds") << withFilters(request(Containing, "o"), [](Filters &f) {
            f.minLetters = 4;
            f.maxLetters = 5;
        });
        QTest::newRow("syllable bounds") << withFilters(request(Containing, "e"), [](Filters &f) {
            f.minSyllables = 2;
            f.maxSyllables = 2;
        });
        // The wrappers touch different settings, the lambda the filters and grouped() one flag, so
        // their nesting order does not change the request.
        QTest::newRow("every filter grouped") << grouped(withFilters(request(StartingWith, "c"), [](Filters &f) {
            f.rootsOnly = true;
            f.noGender = false;
            f.verb = false;
            f.minLetters = 3;
            f.maxLetters = 8;
            f.maxSyllables = 2;
        }));
    }
    // Sends one request down both paths, through the index and through the statement, and expects
    // equal lists. An answer without a value means the index could not answer, while an empty list
    // means no match, as for "zzz"; hence the check before the value is used.
    void sameRowsAsStatement()
    {
        QFETCH(Request, req);
        const std::optional<std::vector<quint32>> answer = m_index.answer(req);
        QVERIFY(answer);
        std::vector<quint32> expected = statementIds(statementOf(req));
        std::vector<quint32> got = *answer;
        if (req.mode == search::Scrabble || req.mode == search::Crossword) {
            // The statements still play words with "œ", hyphens or
            // apostrophes by other rules (see lettersRules).
            auto special = [&](quint32 id) {
                // One test, on the index's spelling, decides for both lists. A word left out of
                // one is thus left out of the other, and std::erase_if keeps the rest in order, so
                // ordinary words are still compared by position. lettersRules covers the words
                // dropped here.
                const QString w = m_index.text(id, wordindex::Ortho);
                return w.contains(u'œ') || w.contains(u'æ') || w.contains(u'-') || w.contains(u'\'')
                    || w.contains(u' ');
            };
            std::erase_if(expected, special);
            std::erase_if(got, special);
        }
        // The spellings come first because a mismatch then shows words. The ids follow, since
        // equal spellings can hide two rows of one word in the wrong order.
        QCOMPARE(spellings(got), spellings(expected));
        QCOMPARE(got, expected);
    }

    // The expected words are written out by hand, in answer order, because the statements play
    // these words by other rules. A repeated word, such as "car" twice, stands for two rows with
    // that spelling.
    void lettersRules_data()
    {
        using namespace search;
        QTest::addColumn<Request>("req");
        QTest::addColumn<QStringList>("words");
        // "œ" uses up an "o" and an "e": c, o, e, u, r are just the five letters of the rack. The
        // accent of "où" costs nothing, so it is played like "ou".
        QTest::newRow("rack oe plays cœur") << request(Scrabble, "ceoru") << QStringList{"cœur", "ou", "où", "euro"};
        QTest::newRow("rack typed œ") << request(Scrabble, "œuf") << QStringList{"œuf", "ouf", "ou", "où"};
        // The rack has the nine letters of "arc-en-ciel", so only the hyphens keep that word out
        // of the expected list.
        QTest::newRow("rack never plays hyphens")
            << request(Scrabble, "arcenciel")
            << QStringList{"ai", "a", "a", "à", "le", "la", "il", "ciel", "rien", "lien", "arc", "car", "car"};
        // "œ" fills two cells, so the word takes five: c, o, e, u, r. The open second cell
        // receives the "o".
        QTest::newRow("grid oe as two cells") << request(Crossword, "c_eur") << QStringList{"cœur"};
        // Hyphens take no cell: a, r, c, e, n, c, i, e, l fill the nine cells, with a, e, c and e
        // where the pattern gives them.
        QTest::newRow("grid without hyphens") << request(Crossword, "a__e_c_e_") << QStringList{"arc-en-ciel"};
        QTest::newRow("grid without apostrophe") << request(Crossword, "aujourdhui") << QStringList{"aujourd'hui"};
        // Typed with its hyphens the pattern has eleven cells, and no word can put a hyphen in a
        // cell, so nothing is found.
        QTest::newRow("grid hyphenated length") << request(Crossword, "arc-en-ciel") << QStringList{};
    }
    void lettersRules()
    {
        QFETCH(Request, req);
        QFETCH(QStringList, words);
        const std::optional<std::vector<quint32>> answer = m_index.answer(req);
        QVERIFY(answer);
        QCOMPARE(spellings(*answer), words);
    }

    // The words cover an accented or ligature first letter, text without letters, a hyphen, and
    // names such as "Tymczak" and "Pfister", on which variants of SOUNDEX give different codes.
    void soundexAsServer_data()
    {
        QTest::addColumn<QString>("word");
        for (const char *w : {"chanter", "Robert", "été", "Éric", "œuvre", "ŒIL", "aïeul", "Ÿ", "12", "", "a-b", "xyz",
                              "Tymczak", "Pfister", "ÿes", "hhh", "çà", "ß"})
            QTest::newRow(w) << QString::fromUtf8(w);
    }
    void soundexAsServer()
    {
        QFETCH(QString, word);
        QString literal = word;
        // Backslashes are doubled before quotes are escaped. The other way round, the backslash
        // put before a quote would itself be doubled, and the quote would end the literal.
        literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        std::unique_ptr<ResultSet> rs = m_connection->select(QStringLiteral("SELECT SOUNDEX(\"%1\")").arg(literal));
        const QByteArray server(rs->cell(0, 0));
        // soundex works on Windows-1252 bytes and on the letters kept in the index, so this checks
        // the stored letters as well as the function.
        QCOMPARE(wordindex::soundex(codepage::toWindows1252(word), m_index.soundexLetters()), server);
    }

    // The code of every spelling of the fixture, as the server's column.
    void soundexOfEveryRow()
    {
        // The rows may come in any order, because each is looked up in the index by its own id.
        std::unique_ptr<ResultSet> rs = m_connection->select(QStringLiteral("SELECT id, SOUNDEX(ortho) FROM dico"));
        for (int r = 0; r < rs->rowCount(); ++r) {
            const quint32 id = QByteArray(rs->cell(r, 0)).toUInt();
            QCOMPARE(wordindex::soundex(m_index.value(id, wordindex::Ortho), m_index.soundexLetters()),
                     QByteArray(rs->cell(r, 1)));
        }
    }

    // The grid's columns as the server gives them.
    void columnsAsServer()
    {
        // The list of columns must follow the order of wordindex::Column, because the loop below
        // turns the position in the row into a Column.
        std::unique_ptr<ResultSet> rs = m_connection->select(
            QStringLiteral("SELECT id, ortho, lemme, cgram, genre, nbsyll, nbanag, freq, PH, nblettre, nbrime, mot "
                           "FROM dico ORDER BY id"));
        QCOMPARE(quint32(rs->rowCount()), m_index.rowCount());
        for (int r = 0; r < rs->rowCount(); ++r) {
            // Row r is compared with id r + 1, so ids must run from 1 without a gap; the id
            // column, compared too, shows any shift.
            for (int c = 0; c < wordindex::ColumnCount; ++c)
                QCOMPARE(m_index.value(quint32(r + 1), wordindex::Column(c)).toByteArray(), QByteArray(rs->cell(r, c)));
        }
        // Ids start at 1, so 0 and rowCount() + 1 lie just outside the range. Both must give an
        // empty value, not a neighbour's.
        QCOMPARE(m_index.value(0, wordindex::Ortho).size(), 0);
        QCOMPARE(m_index.value(m_index.rowCount() + 1, wordindex::Ortho).size(), 0);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << "missing" << int(wordindex::OpenStatus::Missing);
        QTest::newRow("byte changed") << "flip" << int(wordindex::OpenStatus::Damaged);
        QTest::newRow("cut short") << "truncate" << int(wordindex::OpenStatus::Malformed);
        QTest::newRow("not an index") << "garbage" << int(wordindex::OpenStatus::Malformed);
        QTest::newRow("other tables") << "stale" << int(wordindex::OpenStatus::Stale);
    }
    void refused()
    {
        QFETCH(QString, damage);
        QFETCH(int, status);
        const QString copy = m_folder.filePath(QStringLiteral("copy.index"));
        // The rows share one path. Without this, "missing" would find the copy left by an earlier
        // row, since it writes none itself.
        QFile::remove(copy);
        QFile original(m_path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        // The identity starts out right, so the other rows are refused for their bytes alone.
        // "stale" does the reverse: the bytes stay whole and the expected row count is one too
        // high.
        std::optional<wordindex::Identity> expected = m_index.identity();
        if (damage == QLatin1String("flip"))
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
        else if (damage == QLatin1String("truncate"))
            bytes.truncate(100);
        else if (damage == QLatin1String("garbage"))
            bytes = QByteArray(4096, 'x');
        else if (damage == QLatin1String("stale"))
            expected->rows += 1;
        // The block closes the file when it ends, so the buffered bytes are on disk before the
        // index opens the copy.
        if (damage != QLatin1String("missing")) {
            QFile out(copy);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        wordindex::WordIndex index;
        const wordindex::OpenStatus got = index.open(copy, expected);
        QCOMPARE(int(got), status);
        // A refused file must leave the index closed and without answers, and the message must
        // name the command that rebuilds it, whatever the reason for refusal.
        QVERIFY(!index.isOpen());
        QVERIFY(!index.answer(request(search::Containing, "e")));
        QVERIFY(wordindex::statusMessage(got, copy).contains(QLatin1String("./dictionary/build-dictionary.sh build")));
    }

    // A dictionary rebuilt without its index: the identity it records
    // differs from the file's.
    void staleAfterRebuild()
    {
        // This changes the shared database for the rest of the run, and QTest runs slots in
        // declaration order. A test that needs serverIdentity() to match the file must be declared
        // before this one.
        m_connection->execute(QStringLiteral("UPDATE ") + wordindex::identityTable()
                              + QStringLiteral(" SET somme = '0000000000000000'"));
        wordindex::WordIndex index;
        QCOMPARE(index.open(m_path, serverIdentity()), wordindex::OpenStatus::Stale);
    }
};

// Runs under QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestWordIndex)
#include "tst_wordindex.moc"
