// The dictionary on a MariaDB server of the test's own, loaded by the
// builder's command (--server), gives every search the rows that the
// embedded server gives on the same tables built into a program folder.
#include "connection.h"
#include "privateserver.h"
#include "query.h"
#include "queryfields.h"
#include "statements.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace search;

// Lets a Statement be stored in a QVariant, which the test data column and QFETCH need. It has to
// stand outside the class and before the first use.
Q_DECLARE_METATYPE(search::Statement)

#define FIXTURE(name) QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionary/" name)

class TestServerDictionary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, and members are destroyed in reverse order: the connections go first,
    // then the server, and last the folder that the server works in.
    std::unique_ptr<PrivateServer> m_server;
    db::Connection m_embedded;
    db::Connection m_remote;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Runs the builder with the fixture sources and the given target; its
    // output when it fails.
    QString build(const QStringList &target)
    {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        // Starts from the test's own environment, so that the builder keeps its search path and
        // changes only the home folder. The option file with the user and password is written
        // there before the first build.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(LEXISCAN_DICTIONARY_TOOL),
                   QStringList{QStringLiteral("--aff"), FIXTURE("fr-cut.aff"), QStringLiteral("--dic"),
                               FIXTURE("fr-cut.dic"), QStringLiteral("--thesaurus"), FIXTURE("thes-cut.dat"),
                               QStringLiteral("--articles-index"), FIXTURE("littre-cut.idx"),
                               QStringLiteral("--articles"), FIXTURE("littre-cut.dict.dz"),
                               QStringLiteral("--frequencies"), FIXTURE("frequency-cut.txt")}
                       + target);
        // Also false when the program could not be started at all.
        if (!tool.waitForFinished(240000))
            return QStringLiteral("the builder did not finish");
        const QString output = QString::fromUtf8(tool.readAll());
        return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0 ? QString() : output;
    }

    // Gives one line of column names, then one line for each row, with tabs between the cells. A
    // failed query gives an empty list and a query without rows a list of one, so callers ask for
    // more than one line to rule out both.
    static QStringList rows(db::Connection &connection, const QString &sql)
    {
        const auto result = connection.select(sql);
        if (!result)
            return {};
        QStringList names;
        for (int c = 0; c < result->columnCount(); ++c)
            names << result->column(c).name;
        QStringList out{names.join(u'\t')};
        for (int r = 0; r < result->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < result->columnCount(); ++c) {
                const char *cell = result->cell(r, c);
                // A null pointer is an SQL NULL and must not look like an empty text. Latin-1 maps
                // each byte to one character, so any difference in the bytes shows in the
                // comparison, whatever the encoding of the cell.
                cells << (cell ? QString::fromLatin1(cell) : QStringLiteral("NULL"));
            }
            out << cells.join(u'\t');
        }
        return out;
    }

    // The rows as the result grid's query gets them: its declared fields,
    // the statement the query sends for them (indexed through the search
    // keys, the long texts read row by row).
    static QStringList gridRows(db::Connection &connection, const Statement &statement)
    {
        db::Query query(&connection);
        for (const db::FieldDef &field : queryfields::gridFields()) {
            // Calculated fields are not declared, so the comparison covers only the fields that
            // the query itself has to fetch.
            if (field.kind != db::FieldKind::Calculated)
                query.declareField(field.name, field.kind, field.size);
        }
        // The fields and the search must be set before open(), which sends the statement.
        query.setSearch(statement);
        query.open();
        QStringList out;
        // No header line here, unlike rows(), so the number of lines is the number of rows.
        for (query.first(); !query.eof(); query.next()) {
            QStringList cells;
            for (int f = 0; f < query.fieldCount(); ++f)
                cells << query.text(query.field(f).name);
            out << cells.join(u'\t');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // The reason is an empty string when the tests can run, hence the look at its first
        // character.
        if (const char *reason = PrivateServer::unusableReason(); *reason)
            QSKIP(reason);
        QVERIFY(m_dir.isValid());
        const QString share = QStringLiteral(LEXISCAN_PROGRAM_DIR "/share");
        if (!QFileInfo::exists(share + QStringLiteral("/french/errmsg.sys")))
            QSKIP("the server's support files are not in the program folder");

        QDir().mkpath(path(QStringLiteral("server")));
        m_server = std::make_unique<PrivateServer>(path(QStringLiteral("server")));
        QString error;
        // The order is fixed: create() makes the tables and users that the started server then
        // reads.
        QVERIFY2(m_server->create(&error), qPrintable(error));
        QVERIFY2(m_server->start(&error), qPrintable(error));
        // Needed before the builder runs and before m_remote opens, because neither is given a
        // user or password any other way here.
        QVERIFY(PrivateServer::writeOptionFile(path(QStringLiteral("home")), QStringLiteral("lexiscan"),
                                               QStringLiteral("secret")));
        // The client library reads ~/.my.cnf.
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));

        // The same builder, once into a program folder, once into the server.
        const QString program = path(QStringLiteral("program"));
        QDir().mkpath(program);
        // A link is enough: the embedded server finds its support files under the program folder
        // without a copy of them.
        QVERIFY(QFile::link(share, program + QStringLiteral("/share")));
        // Each build has a work folder of its own, so the second cannot pick up intermediate files
        // of the first.
        error = build(
            {QStringLiteral("--program-dir"), program, QStringLiteral("--work-dir"), path(QStringLiteral("work1"))});
        // This must come before the check for an empty error: a machine without a synthesizer
        // skips the tests, where any other failure of the builder fails them.
        if (error.contains(QLatin1String("speech synthesizer")))
            QSKIP("no speech synthesizer on this machine");
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = build({QStringLiteral("--server"), QStringLiteral("127.0.0.1:%1").arg(m_server->port()),
                       QStringLiteral("--work-dir"), path(QStringLiteral("work2"))});
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QStringList arguments;
        // The default arguments name folders relative to the current one, which is not the program
        // folder during a test. A value of "./data" becomes the program folder followed by
        // "/data". The loop variable is a copy, so replacing in place leaves the defaults alone.
        for (QString argument : db::Connection::defaultServerArguments())
            arguments << argument.replace(QLatin1String("=./"), QStringLiteral("=%1/").arg(program));
        QDir().mkpath(path(QStringLiteral("tmp")));
        arguments << QStringLiteral("--tmpdir=") + path(QStringLiteral("tmp"));
        m_embedded.setServerArguments(arguments);
        // Only the host and port are set; the user and password come from the option file in the
        // new home folder.
        db::ServerSettings server;
        server.host = QStringLiteral("127.0.0.1");
        server.port = m_server->port();
        m_remote.setServer(server);
        // Both connections get the same preparation, so that a difference in the rows can come
        // only from the servers or their tables.
        for (db::Connection *connection : {&m_embedded, &m_remote}) {
            // The hourglass is a cursor and needs a GUI application, which this test does not
            // create.
            connection->setShowHourglass(false);
            // Set before open(), so that it takes part in the connecting. With different character
            // sets the same texts could arrive as different bytes.
            connection->setAfterConnect([](db::Connection &c) {
                for (const QString &statement : CharacterSetStatements())
                    c.execute(statement);
            });
            connection->open();
        }
        // Makes sure that two kinds of server are compared; two connections of the same kind would
        // agree without proving anything.
        QVERIFY(m_remote.isRemote());
        QVERIFY(!m_embedded.isRemote());
    }

    // Same tables, columns, character set, collations and indexes.
    void theServerHasTheSameTables_data()
    {
        QTest::addColumn<QString>("sql");
        // The queries name the database through DATABASE(), so each connection describes its own.
        // They sort explicitly, since information_schema promises no order and the lists are
        // compared line by line.
        for (const char *table : {"dico", "anagrammes", "citations"}) {
            QTest::addRow("columns of %s", table)
                << QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, CHARACTER_SET_NAME, COLLATION_NAME "
                                  "FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name = "
                                  "'%1' ORDER BY ORDINAL_POSITION")
                       .arg(QLatin1String(table));
            // The QByteArray makes this a comparison of the text and not of two pointers. A table
            // without indexes would give only the header line and fail the size check of the test.
            if (QByteArray(table) != "citations") // it has none
                QTest::addRow("indexes of %s", table)
                    << QStringLiteral("SELECT INDEX_NAME, COLUMN_NAME, SEQ_IN_INDEX, NON_UNIQUE FROM "
                                      "information_schema.statistics WHERE table_schema = DATABASE() AND table_name = "
                                      "'%1' ORDER BY INDEX_NAME, SEQ_IN_INDEX")
                           .arg(QLatin1String(table));
        }
        // The word index and its identity table go with an embedded data
        // folder only: a server has no file beside its tables.
        QTest::newRow("tables and engines")
            << QStringLiteral("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION, TABLE_ROWS FROM information_schema.tables "
                              "WHERE table_schema = DATABASE() AND TABLE_NAME <> 'empreinte_index' ORDER BY "
                              "TABLE_NAME");
        QTest::newRow("database character set")
            << QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.schemata WHERE "
                              "schema_name = DATABASE()");
    }
    void theServerHasTheSameTables()
    {
        QFETCH(QString, sql);
        const QStringList expected = rows(m_embedded, sql);
        // More than the header line: two empty or failed results would otherwise count as equal.
        QVERIFY(expected.size() > 1);
        QCOMPARE(rows(m_remote, sql), expected);
    }

    void everyModeGivesTheSameRows_data()
    {
        QTest::addColumn<Statement>("statement");
        // Builds the statement through StatementOf, as a Request with a search word. The
        // WorkingTexts live only for the call, and just the returned statement is kept.
        auto find = [](Mode mode, const QString &word, int richness = 2, const Filters &filters = Filters()) {
            Request r;
            r.mode = mode;
            r.word = word;
            r.richness = richness;
            r.filters = filters;
            WorkingTexts t;
            return StatementOf(r, t);
        };
        // Leaves the mode at the default of Request and gives a pronunciation where find gives a
        // word.
        auto rhyme = [](const QString &pronunciation, int richness) {
            Request r;
            r.pronunciation = pronunciation;
            r.richness = richness;
            WorkingTexts t;
            return StatementOf(r, t);
        };
        // Fills in only the SQL, so the condition stays empty and the test skips the comparison of
        // grid rows.
        auto text = [](const QString &sql) {
            Statement statement;
            statement.sql = sql;
            return statement;
        };
        // Several filters at once, to bring their combined conditions into one statement.
        Filters narrow;
        narrow.rootsOnly = true;
        narrow.oneRowPerForm = true;
        narrow.masculine = false;
        Filters twoLetters;
        twoLetters.minLetters = 2;
        // Built by hand because a crossword search is given by its cells and not by a word: five
        // cells here, the third and fourth blank.
        Request crossword;
        crossword.mode = Crossword;
        crossword.cells = QStringLiteral("ch  s");
        WorkingTexts crosswordTexts;

        QTest::newRow("pronunciation lookup") << text(PronunciationLookup(QStringLiteral("chattes")));
        QTest::newRow("0 phonetic rhyme") << rhyme(QStringLiteral("Sa"), 1);
        QTest::newRow("0 phonetic rhyme, case tells phonemes apart") << rhyme(QStringLiteral("ER"), 2);
        QTest::newRow("1 written rhyme") << find(WrittenRhyme, QStringLiteral("chatte"), 3);
        QTest::newRow("2 ending with") << find(EndingWith, QStringLiteral("ent"));
        QTest::newRow("3 starting with") << find(StartingWith, QStringLiteral("cha"));
        QTest::newRow("4 containing") << find(Containing, QStringLiteral("ou"));
        // A letter outside ASCII shows whether the statement itself reaches both servers in the
        // same encoding.
        QTest::newRow("4 containing an accented letter") << find(Containing, QStringLiteral("è"));
        QTest::newRow("4 containing, narrow filters") << find(Containing, QStringLiteral("a"), 2, narrow);
        // Six letters in jumbled order, with words of fewer than two letters filtered out.
        QTest::newRow("5 scrabble") << find(Scrabble, QStringLiteral("tachre"), 2, twoLetters);
        QTest::newRow("6 crossword") << StatementOf(crossword, crosswordTexts);
        QTest::newRow("7 definition") << find(Definition, QStringLiteral("chat"));
        QTest::newRow("8 sounds like") << find(SoundsLike, QStringLiteral("chat"));
        QTest::newRow("anagram lookup") << text(AnagramLookup(QStringLiteral("portions")));
        QTest::newRow("quotation lookup") << text(QuotationLookup(QStringLiteral("belle")));
        QTest::newRow("dictionary count") << text(DictionaryCount());
        // All columns of the table, and no ORDER BY: the rows must also come back in the same
        // order from both servers.
        QTest::newRow("the whole dictionary") << text(QStringLiteral("SELECT * FROM dico;"));
    }
    void everyModeGivesTheSameRows()
    {
        QFETCH(Statement, statement);
        const QString sql = statement.sql;
        const QStringList expected = rows(m_embedded, sql);
        // A header line and at least one row: the comparison means something.
        QVERIFY2(expected.size() > 1, qPrintable(sql));
        // Compares the lists in order, so the same rows in another sequence fail too.
        QCOMPARE(rows(m_remote, sql), expected);
        // Only a statement with a condition can be fetched the way the result grid does it; the
        // plain lookups have none.
        if (!statement.condition.isEmpty()) {
            const QStringList grid = gridRows(m_embedded, statement);
            // expected has a header line and the grid has not: 13 lines there mean 12 rows here.
            // This catches rows lost or doubled by the grid's own way of reading, which comparing
            // the two grids with each other would miss.
            QCOMPARE(grid.size(), expected.size() - 1);
            QCOMPARE(gridRows(m_remote, statement), grid);
        }
    }

    void cleanupTestCase()
    {
        // The client side closes first, so that the server has no open connection of the test when
        // it is asked to shut down.
        m_remote.close();
        // Still null when initTestCase skipped before making the server, as this function runs
        // even then.
        if (m_server)
            m_server->stop();
    }
};

// Creates a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestServerDictionary)
#include "tst_serverdictionary.moc"
