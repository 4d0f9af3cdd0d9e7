// A dictionary server set up otherwise than the program expects: started
// with an SQL mode that changes how statements read, a port that takes the
// connection and never answers.
#include "connection.h"
#include "privateserver.h"
#include "statements.h"
#include "testdatabase.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace search;

// Runs dictionary searches against a private server restarted under several SQL modes, then meets
// a silent port and a frozen server, checking row counts, messages and waiting times. initTestCase
// creates the server, writes an option file under a temporary HOME and loads the dictionary
// through the socket; the tests then connect over TCP. One server is shared, so a test that needs
// given start arguments stops it, sets them and starts it again before connecting.
class TestServerFaults : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PrivateServer> m_server;

    QString home() const { return m_dir.filePath(u"home"_qs); }

    db::ServerSettings serverSettings() const
    {
        db::ServerSettings server;
        server.host = u"127.0.0.1"_qs;
        server.port = m_server->port();
        return server;
    }

    // The rows of a search of the typed word, or the error's message.
    static QString containing(db::Connection &connection, const QString &typed)
    {
        WorkingTexts texts;
        BuildFilters(Filters(), texts);
        try {
            const auto result = connection.select(WordStatement(Containing, typed, 2, texts));
            // Count and error share one string type, so a comparison with "0" fails on a rejected
            // statement as well as on extra rows; a null result reads "-1".
            return QString::number(result ? result->rowCount() : -1);
        } catch (const db::DatabaseError &e) {
            return e.message();
        }
    }

private slots:
    void initTestCase()
    {
        if (const char *reason = PrivateServer::unusableReason(); *reason)
            QSKIP(reason);
        QVERIFY(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(u"server"_qs));
        m_server = std::make_unique<PrivateServer>(m_dir.filePath(u"server"_qs));
        QString error;
        QVERIFY2(m_server->create(&error), qPrintable(error));
        QVERIFY2(m_server->start(&error), qPrintable(error));
        QVERIFY(PrivateServer::writeOptionFile(home(), u"lexiscan"_qs, u"secret"_qs));
        // HOME has to point at the test's directory before the first connection opens, so that
        // option files looked up through it are the test's and not the user's.
        qputenv("HOME", QFile::encodeName(home()));

        db::Connection loader;
        db::ServerSettings server;
        server.socket = m_server->socket();
        loader.setServer(server);
        loader.setAllowLocalFiles(true);
        loader.setDatabase(QString());
        TestDatabase::configure(loader);
        loader.open();
        TestDatabase::load(loader);
    }

    // Typed words are literals whatever mode the server was started with:
    // the session's mode is the one the statements are written for.
    void typedWordsStayLiteralsUnderTheServersMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("default") << QString();
        QTest::newRow("NO_BACKSLASH_ESCAPES") << u"NO_BACKSLASH_ESCAPES"_qs;
        QTest::newRow("ANSI_QUOTES") << u"ANSI_QUOTES"_qs;
        QTest::newRow("ANSI") << u"ANSI"_qs;
        QTest::newRow("ORACLE") << u"ORACLE"_qs;
    }
    void typedWordsStayLiteralsUnderTheServersMode()
    {
        QFETCH(QString, mode);
        // The mode is a start argument, so each row restarts the server; serverSettings() is
        // called after the start and reads the port then.
        m_server->stop();
        m_server->setExtraArguments(mode.isEmpty() ? QStringList() : QStringList{u"--sql-mode="_qs + mode});
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));

        db::Connection connection;
        connection.setServer(serverSettings());
        TestDatabase::configure(connection);
        connection.open();
        // A search that must find words comes first: without it, the zeros below would also pass
        // on an empty dictionary.
        QCOMPARE(containing(connection, u"ette"_qs), u"16"_qs);
        // Were the typed quote to end the literal, OR 1=1 would hold for each row and -- would
        // comment out the rest, giving a large count instead of 0.
        QCOMPARE(containing(connection, u"\" OR 1=1 -- "_qs), u"0"_qs);
        QCOMPARE(containing(connection, u"a\"b"_qs), u"0"_qs);
        // A lone backslash left as typed would escape the closing quote in the default mode, yet
        // it is an ordinary character under NO_BACKSLASH_ESCAPES.
        QCOMPARE(containing(connection, u"\\"_qs), u"0"_qs);
        QCOMPARE(containing(connection, u"\\\" OR 1=1 -- "_qs), u"0"_qs);
        QCOMPARE(containing(connection, u"' OR 1=1 -- "_qs), u"0"_qs);
        QCOMPARE(containing(connection, u"a' || 'b"_qs), u"0"_qs);
        const auto global = connection.select(u"SELECT @@GLOBAL.sql_mode, @@SESSION.sql_mode"_qs);
        // Shows that the server did start in the row's mode; the default row's empty string is
        // contained in any text, so that row passes.
        QVERIFY2(QString::fromLatin1(global->cell(0, 0)).contains(mode), global->cell(0, 0));
        QCOMPARE(QByteArray(global->cell(0, 1)),
                 QByteArray(
                     "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION"));
    }

    // A port that takes the connection and never answers (a hung server):
    // the wait ends within the connect bound, with a French message.
    void aServerThatNeverAnswersIsToldWithinTheBound()
    {
        // Nothing here calls accept: the system completes the handshake for a listening socket, so
        // the client connects and then waits for a greeting that does not come.
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(listener, 4), 0);
        // The port was left at 0, so bind picked a free one; getsockname writes it back into
        // address, in network byte order.
        socklen_t length = sizeof address;
        QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);

        db::Connection connection;
        db::ServerSettings server;
        server.host = u"127.0.0.1"_qs;
        server.port = ntohs(address.sin_port);
        connection.setServer(server);
        TestDatabase::configure(connection);
        QElapsedTimer clock;
        clock.start();
        QString message;
        try {
            connection.open();
        } catch (const db::DatabaseError &e) {
            message = e.message();
        }
        const qint64 waited = clock.elapsed();
        ::close(listener);
        QVERIFY2(message.startsWith(u"Le serveur du dictionnaire (127.0.0.1, port %1) ne répond pas : aucune "
                                    "réponse en 5 s."_qs.arg(server.port)),
                 qPrintable(message));
        QVERIFY(!connection.isConnected());
        qInfo("a port that never answers: told after %lld ms", waited);
        // The bound is 5 s; well under the 30 s the window used to freeze.
        QVERIFY2(waited < 12000, qPrintable(u"waited %1 ms"_qs.arg(waited)));
    }

    // A server that stops answering in the middle: the statement ends
    // within the read bound, the connection is closed, the next open
    // connects again once the server answers.
    void aServerThatStopsAnsweringIsToldWithinTheBound()
    {
        QString error;
        // The mode test leaves the server with its last row's arguments, so they are cleared
        // before this start.
        m_server->stop();
        m_server->setExtraArguments({});
        QVERIFY2(m_server->start(&error), qPrintable(error));
        db::Connection connection;
        connection.setServer(serverSettings());
        TestDatabase::configure(connection);
        connection.open();
        QCOMPARE(containing(connection, u"ette"_qs), u"16"_qs);

        // SIGSTOP freezes the process while the system keeps its sockets open, so the client meets
        // silence and not a closed connection as after stop().
        QCOMPARE(::kill(pid_t(m_server->processId()), SIGSTOP), 0);
        QElapsedTimer clock;
        clock.start();
        const QString message = containing(connection, u"ette"_qs);
        // The server is resumed right after the time is read and before the checks: a failing
        // check returns from the method and would leave the process frozen for cleanupTestCase.
        const qint64 waited = clock.elapsed();
        ::kill(pid_t(m_server->processId()), SIGCONT);
        QVERIFY2(message.startsWith(u"Le serveur du dictionnaire (127.0.0.1, port %1) n'a pas répondu à la requête "
                                    "en 15 s"_qs.arg(m_server->port())),
                 qPrintable(message));
        QVERIFY(!connection.isConnected());
        qInfo("a server stopped during a statement: told after %lld ms", waited);
        QVERIFY2(waited < 40000, qPrintable(u"waited %1 ms"_qs.arg(waited)));

        connection.open();
        QCOMPARE(containing(connection, u"ette"_qs), u"16"_qs);
    }

    void cleanupTestCase()
    {
        // The pointer is still null when initTestCase skipped before making the server.
        if (m_server)
            m_server->stop();
    }
};

QTEST_GUILESS_MAIN(TestServerFaults)
#include "tst_serverfaults.moc"
