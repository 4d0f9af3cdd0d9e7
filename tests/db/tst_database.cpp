/*
 * Checks connections, queries, sorting and the item model against an embedded server loaded with
 * the fixture dictionary. QtTest runs the slots in the order of declaration, and that order counts
 * here: the first needs a process without a server, and the second starts the server and opens the
 * connection that most later tests share. Those tests make their own Query on it, so declared
 * fields, handlers and sort orders do not pass from one to the next. Where a connection has to
 * fail or close, the test opens a second one and leaves the shared one alone.
 */
#include "codepage.h"
#include "connection.h"
#include "query.h"
#include "querymodel.h"
#include "testdatabase.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

using db::Connection;
using db::DatabaseError;
using db::FieldKind;
using db::Query;
using db::ResultSet;
namespace codepage = db::codepage;

// A slot that uses m_connection cannot be run alone by name, since the pointer is empty until the
// second slot has run.
class TestDatabaseLayer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Holds the server's data and share folders. Members are destroyed in reverse order, so the
    // connection below goes before this folder is deleted.
    QTemporaryDir m_folder;
    // Opened once by the second slot and then shared.
    std::unique_ptr<Connection> m_connection;
#if defined(__linux__)
    // The process's transparent huge page setting before the server starts.
    const int m_hugePagesOffBefore = prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0);
#endif

    // Reads the words in the query's present order and leaves it past the last row, so a caller
    // that needs a current record must move afterwards. The moves also run an after-scroll handler
    // if one is set.
    QStringList ortho(Query &q)
    {
        QStringList words;
        for (q.first(); !q.eof(); q.next())
            words << q.text(QStringLiteral("ortho"));
        return words;
    }

private slots:
    // Runs before the server starts: the server starts once per process.
    void missingFoldersFailWithAMessageBeforeStart()
    {
        // An empty folder as the current directory makes the first check fail. The "./data" in the
        // message shows that the path is relative to it.
        QTemporaryDir empty;
        QDir::setCurrent(empty.path());
        Connection connection;
        // QFAIL returns from the test, so the only way on is through the catch. The other tests of
        // failures use the same form.
        try {
            connection.open();
            QFAIL("connected without a data folder");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("./data")), qPrintable(e.message()));
        }
        // With data present the same connection gets one check further and stops at the message
        // file, as there is still no share folder.
        QDir().mkpath(empty.filePath("data"));
        try {
            connection.open();
            QFAIL("connected without the message file");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("errmsg.sys")), qPrintable(e.message()));
        }
        // Both failures have to come before the start: the server starts at most once per process,
        // so a start from this folder would leave none for the tests that follow.
        QVERIFY(!Connection::serverStarted());
        QVERIFY(!connection.isConnected());
    }

    // QtTest gives special treatment only to the exact name initTestCase. This slot therefore runs
    // as an ordinary test in its declared place, after the one that needs the server not yet
    // started.
    void initTestCase_startsWithAPrivateOptionGroup()
    {
        // A user's option file that would make double quotes delimit names.
        QFile cnf(m_home.filePath(".my.cnf"));
        QVERIFY(cnf.open(QIODevice::WriteOnly));
        // The mode is set in several groups that an embedded server reads by default, so it would
        // show up below if any of them were read.
        cnf.write("[embedded]\nsql_mode=ANSI_QUOTES\n[server]\nsql_mode=ANSI_QUOTES\n[mysqld]\nsql_mode=ANSI_QUOTES\n");
        cnf.close();
        // Must precede create(): the option file in the home folder is looked for when the server
        // starts.
        qputenv("HOME", m_home.path().toLocal8Bit());

        // A mask of the user's that the server's own (0006) would change.
        const mode_t userMask = umask(027);
        TestDatabase::create(m_folder.path());
        // create() has closed its own connection, but the server still runs, so this one only
        // connects. No database is set here, yet later statements name dico without a prefix, so
        // they rely on the connection's default database.
        m_connection = std::make_unique<Connection>();
        TestDatabase::configure(*m_connection);
        m_connection->open();
        QVERIFY(m_connection->isConnected());
        // A file written once the server runs has the user's mode.
        QFile written(m_home.filePath("written-after-connecting"));
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.close();
        // QFile asks for mode 0666. Less the mask 027 that gives 0640, whereas the server's 0006
        // would give 0660. The & 0777 drops the file type bits.
        struct stat status = {};
        QCOMPARE(stat(QFile::encodeName(written.fileName()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0640));
        // umask() returns the mask it replaces, so this one call checks that 027 was still in
        // force and puts the user's mask back.
        QCOMPARE(umask(userMask), mode_t(027));
        m_connection->open(); // connecting when connected does nothing
        QVERIFY(m_connection->isConnected());

        // Under ANSI_QUOTES, "literal" would be a column name and the statement would fail, so the
        // first column tests the effect and the second the setting itself.
        Query q(m_connection.get());
        q.setSql(QStringLiteral("SELECT \"literal\" AS t, @@sql_mode AS m;"));
        q.open();
        QCOMPARE(q.text("t"), QStringLiteral("literal"));
        QVERIFY(!q.text("m").contains(QStringLiteral("ANSI_QUOTES")));
    }

    void afterConnectStatementsSetLatin1()
    {
        // configure() sets the three character sets but not the isolation level, which is
        // MariaDB's default.
        Query q(m_connection.get());
        q.setSql(QStringLiteral("SELECT @@character_set_results AS r, @@character_set_client AS c,"
                                " @@character_set_connection AS n, @@tx_isolation AS i;"));
        q.open();
        QCOMPARE(q.text("r"), QStringLiteral("latin1"));
        QCOMPARE(q.text("c"), QStringLiteral("latin1"));
        QCOMPARE(q.text("n"), QStringLiteral("latin1"));
        QCOMPARE(q.text("i"), QStringLiteral("REPEATABLE-READ"));
    }

    void serverLeavesTheHugePageSettingAsItWas()
    {
#if defined(__linux__)
        QVERIFY(Connection::serverStarted());
        // The member was read when the test object was built, before any slot ran, so it holds the
        // value from before the start.
        QCOMPARE(prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0), m_hugePagesOffBefore);
#else
        QSKIP("Linux only");
#endif
    }

    // The texts come from the errmsg.sys that layOut() copied into share/french. Each row gives
    // only a fragment, which is compared without regard to case, so the rest of the wording may
    // vary.
    void errorsCarryTheServersFrenchMessage_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addRow("missing table") << "SELECT * FROM nulle_part;" << QString::fromUtf8("n'existe pas");
        QTest::addRow("syntax") << "SELEC 1;" << QString::fromUtf8("Erreur de syntaxe");
        // A closing semicolon is accepted, as other tests show, but text after it is a syntax
        // error: one call runs one statement.
        QTest::addRow("two statements in one call") << "SELECT 1; SELECT 2;" << QString::fromUtf8("syntaxe");
        QTest::addRow("unknown column") << "SELECT inconnue FROM dico;" << QString::fromUtf8("inconnu");
    }
    void errorsCarryTheServersFrenchMessage()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        Query q(m_connection.get());
        q.setSql(sql);
        try {
            q.open();
            QFAIL("the statement was accepted");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(expected, Qt::CaseInsensitive), qPrintable(e.message()));
            // The code must be set as well as the text, and a failed open() must leave the query
            // closed.
            QVERIFY(e.code() != 0);
        }
        QVERIFY(!q.isOpen());
    }

    void unknownDatabaseFails()
    {
        // A connection of its own, so that the failure leaves the shared one open.
        Connection other;
        TestDatabase::configure(other);
        other.setDatabase(QStringLiteral("absente"));
        try {
            other.open();
            QFAIL("connected to a missing database");
        } catch (const DatabaseError &e) {
            // The server's number for an unknown database. The code and message are printed if it
            // differs.
            QVERIFY2(e.code() == 1049, qPrintable(QString::number(e.code()) + u' ' + e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("absente")), qPrintable(e.message()));
        }
        QVERIFY(!other.isConnected());
    }

    // œ, Œ, Ÿ, Š, Ž, € and the curly quotes have codes in Windows-1252 but not in ISO 8859-1, so a
    // plain Latin-1 conversion would lose them. The last row covers letters that both have.
    void windows1252RoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("cœur") << QString::fromUtf8("cœur");
        QTest::addRow("capitals Œ Ÿ Š Ž") << QString::fromUtf8("ŒŸŠŽ");
        QTest::addRow("euro and quote") << QString::fromUtf8("€ ’ “ ” …");
        QTest::addRow("latin-1 letters") << QString::fromUtf8("àéèêëîïôöùûüç ÀÉÈ");
    }
    void windows1252RoundTrip()
    {
        QFETCH(QString, text);
        Query q(m_connection.get());
        // arg() replaces both %1 markers, so the server returns the text and its length in bytes
        // from the same literal.
        q.setSql(QStringLiteral("SELECT \"%1\" AS t, LENGTH(\"%1\") AS n;").arg(text));
        q.open();
        QCOMPARE(q.text("t"), text);
        // LENGTH counts bytes: "cœur" gives 4 here, while as UTF-8 it would give 5.
        QCOMPARE(q.integer("n"), qint64(text.size())); // one byte per character on the server
    }

    void storedWordsComeBackUnchanged()
    {
        Query q(m_connection.get());
        q.setSql(QString::fromUtf8("SELECT * FROM dico WHERE ortho = \"cœur\" OR ortho = \"Ÿ\" ORDER BY ortho;"));
        q.open();
        // Expects exactly these two rows, so neither letter may turn into another on the way in or
        // out.
        QCOMPARE(ortho(q), (QStringList{QString::fromUtf8("cœur"), QString::fromUtf8("Ÿ")}));
        // A character outside the code page matches nothing.
        q.setSql(QString::fromUtf8("SELECT * FROM dico WHERE ortho LIKE \"c漢ur\" OR ortho LIKE \"%漢%\";"));
        q.open();
        // If the character were simply dropped, "%漢%" would become "%%" and match every word, so 0
        // also shows that it is not lost silently.
        QCOMPARE(q.recordCount(), 0);
    }

    void doubleQuotedLiteralWithEscapes()
    {
        Query q(m_connection.get());
        q.setSql(QStringLiteral("SELECT \"a\\\"b\\\\c\\@d\" AS t;"));
        q.open();
        QCOMPARE(q.text("t"), QStringLiteral("a\"b\\c@d"));
    }

    // One value per row holding several columns' values, joined by a zero
    // byte, comes back as those columns; a row with another count of values
    // (a NULL left out, a zero byte inside a value) gives no result, so that
    // the caller reads the columns apart.
    void joinedValuesComeBackAsColumns_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QStringList>("expected"); // empty: no result
        QTest::addRow("texts and numbers") << QStringLiteral("\"chaussette\", 12, 0.29, \"SOsEt\"")
                                           << QStringList{"chaussette", "12", "0.29", "SOsEt"};
        // An empty text still counts as a value, so its separators remain and the row keeps four
        // columns.
        QTest::addRow("empty values first, inside, last")
            << QStringLiteral("\"\", \"b\", \"\", \"\"") << QStringList{"", "b", "", ""};
        QTest::addRow("code page letters") << QString::fromUtf8("\"cœur\", \"€\", \"à\", \"Ÿ\"")
                                           << QStringList{QString::fromUtf8("cœur"), QString::fromUtf8("€"),
                                                          QString::fromUtf8("à"), QString::fromUtf8("Ÿ")};
        // CONCAT_WS skips NULL arguments, so three values arrive for four columns and nothing
        // tells which one is absent.
        QTest::addRow("a NULL is left out") << QStringLiteral("\"a\", NULL, \"c\", \"d\"") << QStringList();
        // The extra zero byte splits the second value in two, which makes five values.
        QTest::addRow("a zero byte inside a value")
            << QStringLiteral("\"a\", CONCAT(\"b\", CHAR(0), \"c\"), \"d\", \"e\"") << QStringList();
        QTest::addRow("fewer values than columns") << QStringLiteral("\"a\", \"b\", \"c\"") << QStringList();
        QTest::addRow("more values than columns")
            << QStringLiteral("\"a\", \"b\", \"c\", \"d\", \"e\"") << QStringList();
    }
    void joinedValuesComeBackAsColumns()
    {
        QFETCH(QString, values);
        QFETCH(QStringList, expected);
        // REVERSE turns the whole joined text round, so the second row has both the order of the
        // values and the letters in each reversed: "chaussette", 12, 0.29, "SOsEt" comes back as
        // "tEsOS", "92.0", "21", "ettessuahc".
        const QStringList columns{"w", "x", "y", "z"};
        // Two rows, the second with the values reversed.
        const QString sql = QStringLiteral("SELECT CONCAT_WS(CHAR(0 USING latin1), %1) AS ligne UNION ALL "
                                           "SELECT REVERSE(CONCAT_WS(CHAR(0 USING latin1), %1))")
                                .arg(values);
        std::unique_ptr<ResultSet> rs = m_connection->selectJoined(sql, columns);
        // Only a list without entries means no result. The row of empty values has a list of four,
        // some of them empty, and goes on to the checks below.
        if (expected.isEmpty()) {
            QVERIFY(!rs);
            return;
        }
        QVERIFY(rs);
        QCOMPARE(rs->columnCount(), 4);
        QCOMPARE(rs->column(3).name, QStringLiteral("z"));
        QCOMPARE(rs->rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QStringList cells;
            // QByteArray reads up to the first zero byte, so each cell has to end at its own
            // separator.
            for (int c = 0; c < 4; ++c)
                cells << codepage::fromWindows1252(QByteArray(rs->cell(r, c)));
            QStringList wanted = expected;
            // Builds the expected second row in the same two steps: the list reversed, then each
            // text in it.
            if (r == 1) {
                std::reverse(wanted.begin(), wanted.end());
                for (QString &w : wanted)
                    std::reverse(w.begin(), w.end());
            }
            QCOMPARE(cells, wanted);
        }
    }

    void declaredFieldsAndCalculatedFields()
    {
        Query q(m_connection.get());
        // Once fields are declared they alone make up the query's fields, in place of whatever the
        // statement returns. A calculated field needs no column in the result.
        q.declareField(QStringLiteral("POINT"), FieldKind::Calculated, 2);
        q.declareField(QStringLiteral("ortho"), FieldKind::Text, 40);
        q.declareField(QStringLiteral("nbrime"), FieldKind::Integer);
        int evaluations = 0;
        // The handler reads another field of the same row while POINT is being worked out, and the
        // counter shows when it runs.
        q.setCalcFieldsHandler([&](Query &row) {
            ++evaluations;
            row.setCalculated(QStringLiteral("POINT"), QString::number(row.text("ortho").size()));
        });
        q.setSql(QStringLiteral("SELECT * FROM dico WHERE ortho LIKE \"%ette\";"));
        q.open();
        QVERIFY(q.recordCount() > 5);
        QCOMPARE(q.fieldCount(), 3); // columns beyond the declared ones are ignored
        QVERIFY(!q.hasField(QStringLiteral("lemme")));
        QCOMPARE(evaluations, 0); // evaluated when read, not at fetch
        QCOMPARE(q.text("POINT"), QString::number(q.text("ortho").size()));
        QCOMPARE(evaluations, 1);
        q.text("POINT");
        QCOMPARE(evaluations, 1); // kept until the row is evaluated again

        // A declared column that the statement does not return fails on opening.
        q.setSql(QStringLiteral("SELECT ortho FROM dico LIMIT 3;"));
        // ortho is returned and POINT is calculated, so nbrime is the one declaration left unmet.
        // The declarations stay in force after a new setSql().
        try {
            q.open();
            QFAIL("opened without the nbrime column");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("nbrime")), qPrintable(e.message()));
        }
        QVERIFY(!q.isOpen());
    }

    void nullReadsAsEmptyText()
    {
        Query q(m_connection.get());
        q.setSql(QStringLiteral("SELECT NULL AS n, 12 AS i, 2.5 AS f;"));
        q.open();
        QCOMPARE(q.text("n"), QString());
        // QString compares null and empty as equal, so isNull() is what tells a NULL from an empty
        // text.
        QVERIFY(q.isNull("n"));
        QCOMPARE(q.integer("i"), qint64(12));
        QCOMPARE(q.number("f"), 2.5);
        // A name the result does not have is an error, not an empty text, so a misspelt column
        // cannot pass for a NULL.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.text("absent"));
    }

    void statementWithoutResultLeavesQueryClosed()
    {
        Query q(m_connection.get());
        q.setSql(QStringLiteral("SET @x = 1;"));
        // SET returns no rows: open() succeeds without throwing but leaves nothing open, and
        // recordCount() may still be asked and gives 0.
        q.open();
        QVERIFY(!q.isOpen());
        QCOMPARE(q.recordCount(), 0);
    }

    void afterScrollRunsOnOpenAndEveryMove()
    {
        Query q(m_connection.get());
        QStringList seen;
        q.setAfterScrollHandler([&](Query &row) { seen << row.text("ortho"); });
        q.setSql(QStringLiteral("SELECT ortho FROM dico WHERE ortho IN (\"chat\", \"chats\") ORDER BY ortho;"));
        q.open();
        // open() itself moves to the first row and so notifies once.
        QCOMPARE(seen, QStringList{"chat"});
        q.next();
        q.moveTo(0);
        q.moveTo(0); // no move, no notification
        // Three entries: the opening, next() to "chats", and the first moveTo(0) back to "chat".
        // The second moveTo(0) adds none.
        QCOMPARE(seen, (QStringList{"chat", "chats", "chat"}));
        q.setSql(QStringLiteral("SELECT ortho FROM dico WHERE ortho = \"nulle\";"));
        q.open();
        QCOMPARE(seen.size(), 3); // an empty result moves to no row
        QVERIFY(q.eof());
    }

    // The fixture has "plat" twice, with different cgram values, so each expected list holds six
    // words for the five asked for.
    void sortOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        // The expected list of the empty order is not used: sortOrder() compares that row with the
        // order the server gave.
        QTest::addRow("empty: server order") << "" << QStringList{};
        // "éclat" and "état" stand between "chat" and "plat", as if written with e. By character
        // code é would come after r.
        QTest::addRow("one key asc") << "ortho asc" << QStringList{"chat", "éclat", "état", "plat", "plat", "rat"};
        QTest::addRow("direction words in any case")
            << "ortho DESC" << QStringList{"rat", "plat", "plat", "état", "éclat", "chat"};
        // One "plat" has the lower cgram and stands alone in front. The other five words share a
        // value, and the second key puts them in descending order from "rat" to "chat".
        QTest::addRow("several keys") << "cgram Asc,ortho desc"
                                      << QStringList{"plat", "rat", "plat", "état", "éclat", "chat"};
        // Same list as the row before, so the empty items between commas must change nothing.
        QTest::addRow("empty items skipped")
            << ",,cgram asc,,ortho desc," << QStringList{"plat", "rat", "plat", "état", "éclat", "chat"};
        // Three letters for "rat", four for "chat", "état" and both "plat", five for "éclat";
        // ortho decides among the fours.
        QTest::addRow("numeric column") << "nblettre asc,ortho asc"
                                        << QStringList{"rat", "chat", "état", "plat", "plat", "éclat"};
        QTest::addRow("calculated field as text")
            << "POINT desc,ortho asc" << QStringList{"éclat", "état", "chat", "plat", "plat", "rat"};
    }
    void sortOrder()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        Query q(m_connection.get());
        q.declareField(QStringLiteral("POINT"), FieldKind::Calculated, 2);
        q.declareField(QStringLiteral("ortho"), FieldKind::Text);
        q.declareField(QStringLiteral("cgram"), FieldKind::Text);
        q.declareField(QStringLiteral("nblettre"), FieldKind::Integer);
        // A score that puts the accented words first when sorted as text.
        q.setCalcFieldsHandler([](Query &row) {
            const QString w = row.text("ortho");
            // front() needs a word that is not empty, which the IN list ensures. é is 233 and so
            // gives "12"; unaccented first letters give "05".
            row.setCalculated(QStringLiteral("POINT"), w.front().isLetter() && w.front().unicode() > 127 ? "12" : "05");
        });
        q.setSql(QStringLiteral("SELECT * FROM dico WHERE ortho IN (\"rat\",\"plat\",\"chat\",\"état\",\"éclat\");"));
        q.open();
        // Taken before any sort is set. It is the reference for the empty order and for the return
        // to it at the end.
        const QStringList serverOrder = ortho(q);
        q.setSortOrder(order);
        QCOMPARE(q.sortOrder(), order);
        QCOMPARE(ortho(q), order.isEmpty() ? serverOrder : expected);
        // An empty sort order restores the server's order.
        q.setSortOrder(QString());
        // The test does not call open() again, so setting the empty order must be enough to bring
        // this order back.
        QCOMPARE(ortho(q), serverOrder);
    }

    // Texts alike in their first letters, or equal but for accents and
    // capitals, or one the start of another: dictionary order (letters
    // without accents or case first, then the letters as written).
    void sortComparesTextsToTheirEnd_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        // "chat-huant" comes before "chaton" because the hyphen counts and sorts below letters.
        // "Ete", "ete", "Été", "été" share their plain letters, so the written ones decide, in
        // code order. "telecommandé" precedes "télécommande" since the first difference, e against
        // é in the second place, settles it. œ is not split into oe: "œuvre" comes last while
        // "oeuvre" stands before "ouvrir".
        QTest::addRow("asc") << "w asc"
                             << QStringList{"",
                                            "A",
                                            "a",
                                            "abaissâmes",
                                            "abaissées",
                                            "abaissement",
                                            "abaissements",
                                            "Abaissés",
                                            "abaisses",
                                            "abaissés",
                                            "anticonstitutionnel",
                                            "anticonstitutionnelle",
                                            "anticonstitutionnellement",
                                            "chat",
                                            "chat-huant",
                                            "chaton",
                                            "chats",
                                            "Ete",
                                            "ete",
                                            "Été",
                                            "été",
                                            "oeuvre",
                                            "ouvrir",
                                            "telecommande",
                                            "telecommandé",
                                            "télécommande",
                                            "télécommandé",
                                            "télécommandes",
                                            "œuvre"};
        // The exact reverse of the ascending list. All the words differ in some written letter, so
        // there are no ties whose order could vary.
        QTest::addRow("desc") << "w desc"
                              << QStringList{"œuvre",
                                             "télécommandes",
                                             "télécommandé",
                                             "télécommande",
                                             "telecommandé",
                                             "telecommande",
                                             "ouvrir",
                                             "oeuvre",
                                             "été",
                                             "Été",
                                             "ete",
                                             "Ete",
                                             "chats",
                                             "chaton",
                                             "chat-huant",
                                             "chat",
                                             "anticonstitutionnellement",
                                             "anticonstitutionnelle",
                                             "anticonstitutionnel",
                                             "abaissés",
                                             "abaisses",
                                             "Abaissés",
                                             "abaissements",
                                             "abaissement",
                                             "abaissées",
                                             "abaissâmes",
                                             "a",
                                             "A",
                                             ""};
    }
    void sortComparesTextsToTheirEnd()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        // The same words in mixed order, so that neither direction is already there before the
        // sort.
        const QStringList words{"anticonstitutionnellement",
                                "télécommande",
                                "Ete",
                                "chats",
                                "abaissements",
                                "anticonstitutionnel",
                                "été",
                                "chat-huant",
                                "telecommande",
                                "œuvre",
                                "",
                                "chat",
                                "Été",
                                "anticonstitutionnelle",
                                "abaissâmes",
                                "ete",
                                "télécommandé",
                                "oeuvre",
                                "chaton",
                                "abaissement",
                                "ouvrir",
                                "a",
                                "A",
                                "télécommandes",
                                "telecommandé",
                                "abaissés",
                                "abaissées",
                                "Abaissés",
                                "abaisses"};
        // The words need not be in the fixture: each becomes a one-row SELECT. UNION ALL keeps
        // them all, whereas plain UNION would merge words the server's collation holds equal, such
        // as "a" and "A".
        QStringList selects;
        for (const QString &w : words)
            selects << QStringLiteral("SELECT \"%1\" AS w").arg(w);
        Query q(m_connection.get());
        q.setSql(selects.join(QStringLiteral(" UNION ALL ")));
        q.open();
        q.setSortOrder(order);
        QStringList sorted;
        for (q.first(); !q.eof(); q.next())
            sorted << q.text(QStringLiteral("w"));
        QCOMPARE(sorted, expected);
    }

    void sortSurvivesANewStatement()
    {
        Query q(m_connection.get());
        // Set before there is any statement, so it has to be remembered and applied when the query
        // opens.
        q.setSortOrder(QStringLiteral("ortho desc"));
        q.setSql(QStringLiteral("SELECT * FROM dico WHERE ortho LIKE \"ch%t\";"));
        q.open();
        const QStringList words = ortho(q);
        QStringList sorted = words;
        // std::greater compares character codes, not dictionary order. The two agree here as long
        // as no matching word has an accent or capital that would place it differently.
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        QCOMPARE(words, sorted);
        QCOMPARE(q.sortOrder(), QStringLiteral("ortho desc"));
        q.setSql(QStringLiteral("SELECT * FROM dico WHERE ortho LIKE \"%on\";"));
        q.open();
        QVERIFY(q.recordCount() > 3);
        // After opening, the current record is the first one in sorted order, so "saison" is the
        // last of the words in -on.
        QCOMPARE(q.text("ortho"), QStringLiteral("saison"));
    }

    void sortKeepsTheCurrentRecord()
    {
        Query q(m_connection.get());
        int notifications = 0;
        q.setAfterScrollHandler([&](Query &) { ++notifications; });
        q.setSql(QStringLiteral("SELECT * FROM dico WHERE ortho LIKE \"%ette\";"));
        q.open();
        // Moves away from row 0, so that a sort which jumped back to the first row would be
        // noticed.
        q.moveTo(3);
        const QString word = q.text("ortho");
        const int before = notifications;
        q.setSortOrder(QStringLiteral("ortho asc"));
        QCOMPARE(q.text("ortho"), word);
        // The record may now have another row number, but it is still the same one, so the
        // after-scroll handler must not run.
        QCOMPARE(notifications, before);
    }

    void closingTheConnectionClosesItsQueries()
    {
        Connection other;
        TestDatabase::configure(other);
        other.open();
        // Declared after the connection it uses, and so destroyed before it.
        Query q(&other);
        q.setSql(QStringLiteral("SELECT * FROM dico LIMIT 2;"));
        q.open();
        QVERIFY(q.isOpen());
        other.close();
        QVERIFY(!q.isOpen());
        other.open();
        // The query kept its statement when the connection closed, so it opens again without a new
        // setSql().
        q.open();
        QCOMPARE(q.recordCount(), 2);
    }

    void modelFollowsTheQuery()
    {
        Query q(m_connection.get());
        db::QueryModel model(&q);
        // Watches the model's signals and answers through every change below, and reports a broken
        // model rule as a failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy current(&model, &db::QueryModel::currentRowChanged);
        q.setSql(QStringLiteral("SELECT ortho, freq FROM dico WHERE ortho LIKE \"%ette\";"));
        q.open();
        QCOMPARE(model.rowCount(), q.recordCount());
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ortho"));
        // Column 1 is freq. The server writes decimals with a point, so the comma shows that the
        // model formats the number for display.
        QVERIFY(model.data(model.index(0, 1)).toString().contains(u','));
        model.setCurrentRow(2);
        // The row set in the model becomes the query's current record: the two share one position.
        QCOMPARE(q.recNo(), 2);
        // A lower bound, so further signals do not fail the test.
        QVERIFY(current.count() >= 2);
        q.setSortOrder(QStringLiteral("ortho desc"));
        // Row 0 of the model must be row 0 of the sorted query, not the first row the server sent.
        QCOMPARE(model.data(model.index(0, 0)).toString(), q.text(0, 0));
        q.close();
        // The model outlives the result and must then report no rows.
        QCOMPARE(model.rowCount(), 0);
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
