// The main window on a dictionary server of the test's own, named in its
// settings file: searching, the faults and their messages, and the
// recovery at the next activation.
#include "../app/mainwindowfixture.h"

#include "connection.h"
#include "privateserver.h"
#include "query.h"
#include "serversection.h"
#include "statements.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace MainWindowFixture;

// Drives the real main window against a private server over TCP: it writes a settings file and an
// option file, builds the window, sends it an activation event, and reads the labels, row counts
// and collected error messages. The activation is what makes the window connect or reconnect, so
// each window test calls activate() before it searches. All tests share one server and one pair of
// files; init() puts them back to a working state before each test, which leaves tests free to
// stop the server or change the password. The last two tests use a bare connection without a
// window.
class TestServerWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PrivateServer> m_server;
    // Stays false when the certificates could not be made; the TLS cases then skip while the
    // others still run.
    bool m_tls = false;
    // The fixture dictionary holds 258 words.
    const QString m_count = u"Il y a : 258 possibilités."_qs;

    QString home() const { return m_dir.filePath(u"home"_qs); }
    QString settingsFile() const { return m_dir.filePath(u"Lexiscan.ini"_qs); }

    void writeSettings(const QByteArray &serverSection) { writeFile(settingsFile(), "[Serveur]\n" + serverSection); }
    // The port is read at each call, so the server has to be made first. The closing newline lets
    // a caller append further keys, such as Base.
    QByteArray serverSection() const { return "Hote=127.0.0.1\nPort=" + QByteArray::number(m_server->port()) + '\n'; }
    static void activate(TPendForm &w)
    {
        // sendEvent delivers the event directly, so the window has handled it, connection attempt
        // included, by the time activate() returns.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
    }
    static int search(TPendForm &w, int mode, const QString &word)
    {
        w.valRecherche->setCurrentIndex(mode);
        w.valRechercheChange(w.valRecherche);
        w.MotToFind->setText(word);
        // Called through guarded so that a database fault lands in the window's error list, where
        // the tests count it, instead of escaping into the test.
        w.guarded([&] { w.btChercherClick(w.btChercher); });
        // A failed search leaves the query closed and gives -1, which keeps it apart from a search
        // that finds 0 words.
        return w.ZQueryGrille->isOpen() ? w.ZQueryGrille->recordCount() : -1;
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
        // The certificates are made before the server starts; a failure here is only a warning, as
        // most tests do without TLS.
        m_tls = m_server->makeCertificates(&error);
        if (!m_tls)
            qWarning("no TLS test: %s", qPrintable(error));
        QVERIFY2(m_server->start(&error), qPrintable(error));
        QVERIFY(PrivateServer::writeOptionFile(home(), u"lexiscan"_qs, u"secret"_qs));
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

    void init()
    {
        // Every test starts with the server up and the right password.
        QString error;
        // The server is often still running from initTestCase or the previous test, so this relies
        // on start() succeeding then too.
        QVERIFY2(m_server->start(&error), qPrintable(error));
        QVERIFY(PrivateServer::writeOptionFile(home(), u"lexiscan"_qs, u"secret"_qs));
        writeSettings(serverSection());
    }

    void theWindowSearchesOnTheServer()
    {
        // The list is declared before the window, which is given its address, so that it is
        // destroyed after the window.
        QStringList errors;
        auto w = makeWindow(settingsFile(), &errors);
        activate(*w);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY(w->ZConnectionMySQL->isRemote());
        QCOMPARE(w->lbNbTrouver->text(), m_count);
        QVERIFY(search(*w, search::EndingWith, u"ette"_qs) > 0);
        QVERIFY(search(*w, search::Containing, u"è"_qs) > 0);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // The settings file keeps the section when the window saves.
        w->btSaveClick(w->btSave);
        QVERIFY(readFile(settingsFile()).contains(serverSection()));
    }

    void aLostConnectionIsToldAndTheNextActivationReconnects_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain") << false;
        // An encrypted connection breaks with a TLS error, not a lost one.
        QTest::newRow("TLS") << true;
    }
    void aLostConnectionIsToldAndTheNextActivationReconnects()
    {
        QFETCH(bool, encrypted);
        if (encrypted && !m_tls)
            QSKIP("openssl is not installed");
        // Replaces the option file written by init() with one that also names the authority that
        // signed the server's certificate; the next init() puts the plain one back.
        if (encrypted)
            QVERIFY(PrivateServer::writeOptionFile(home(), u"lexiscan"_qs, u"secret"_qs,
                                                   {u"ssl-ca=%1"_qs.arg(m_server->certificateAuthority())}));
        QStringList errors;
        auto w = makeWindow(settingsFile(), &errors);
        activate(*w);
        const int rows = search(*w, search::EndingWith, u"ette"_qs);
        QVERIFY(rows > 0);
        // The second column holds the cipher's name, empty on a plain connection; this proves that
        // the row tests the kind of connection it is named for.
        const auto cipher = w->ZConnectionMySQL->select(u"SHOW SESSION STATUS LIKE 'Ssl_cipher'"_qs);
        QCOMPARE(QByteArray(cipher->cell(0, 1)).isEmpty(), !encrypted);

        m_server->stop();
        // The window still believes it is connected, so the loss shows only when this statement is
        // sent.
        QCOMPARE(search(*w, search::EndingWith, u"ette"_qs), -1);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(u"a été perdue pendant la requête"_qs), qPrintable(errors[0]));
        QVERIFY(errors[0].contains(u"127.0.0.1, port %1"_qs.arg(m_server->port())));
        QVERIFY(!w->ZConnectionMySQL->isConnected());

        // While the server is down, each activation tries and says why.
        activate(*w);
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors[1].contains(u"est injoignable"_qs), qPrintable(errors[1]));
        // A search meanwhile says the connection is closed.
        search(*w, search::EndingWith, u"ette"_qs);
        QCOMPARE(errors.size(), 3);
        QVERIFY2(errors[2].contains(u"prochaine activation"_qs), qPrintable(errors[2]));

        QString error;
        // The settings file is not rewritten after this restart, so the reconnection below relies
        // on the server coming back on the port it had before.
        QVERIFY2(m_server->start(&error), qPrintable(error));
        activate(*w);
        QCOMPARE(errors.size(), 3);
        QVERIFY(w->ZConnectionMySQL->isConnected());
        QCOMPARE(w->lbNbTrouver->text(), m_count);
        QCOMPARE(search(*w, search::EndingWith, u"ette"_qs), rows);
        QCOMPARE(errors.size(), 3);
    }

    void eachFaultNamesItsCause_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no server on the socket")
            << QByteArray("Socket=/nonexistent/lexiscan.sock\n") << u"lexiscan"_qs << u"secret"_qs
            << u"Le serveur du dictionnaire (socket /nonexistent/lexiscan.sock) est injoignable"_qs;
        QTest::newRow("no server on the port")
            << QByteArray("Hote=127.0.0.1\nPort=1\n") << u"lexiscan"_qs << u"secret"_qs
            << u"Le serveur du dictionnaire (127.0.0.1, port 1) est injoignable"_qs;
        QTest::newRow("wrong password") << QByteArray() << u"lexiscan"_qs << u"faux"_qs
                                        << u"Accès refusé par le serveur du dictionnaire"_qs;
        QTest::newRow("unknown user") << QByteArray() << u"inconnu"_qs << u"x"_qs
                                      << u"Accès refusé par le serveur du dictionnaire"_qs;
        QTest::newRow("unknown database") << QByteArray("Base=absente\n") << u"lexiscan"_qs << u"secret"_qs
                                          << u"La base « absente » n'existe pas sur le serveur du dictionnaire"_qs;
        // The account exists and its password is right, so the refusal concerns the database alone
        // and must not read as a refused login.
        QTest::newRow("database not granted")
            << QByteArray("Base=autre\n") << u"lecteur"_qs << u"lu"_qs << u"Accès refusé à la base « autre »"_qs;
    }
    void eachFaultNamesItsCause()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        // A row that names its own server is used as it is; any other is added to the working
        // address, so "Base=absente" follows the Hote and Port lines and only the database is
        // wrong.
        writeSettings(settings.startsWith("Hote") || settings.startsWith("Socket") ? settings
                                                                                   : serverSection() + settings);
        QVERIFY(PrivateServer::writeOptionFile(home(), user, password));
        QStringList errors;
        auto w = makeWindow(settingsFile(), &errors);
        activate(*w);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(expected), qPrintable(errors[0]));
        QVERIFY(!w->ZConnectionMySQL->isConnected());

        // Put right, the next activation connects: the settings file and the
        // option file are read again.
        writeSettings(serverSection());
        QVERIFY(PrivateServer::writeOptionFile(home(), u"lexiscan"_qs, u"secret"_qs));
        // The same window is activated again; the error count staying at 1 shows that it recovered
        // without a new message.
        activate(*w);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(w->lbNbTrouver->text(), m_count);
    }

    void theReadingUserReadsTheDictionary()
    {
        QVERIFY(PrivateServer::writeOptionFile(home(), u"lecteur"_qs, u"lu"_qs));
        QStringList errors;
        auto w = makeWindow(settingsFile(), &errors);
        activate(*w);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY(search(*w, search::StartingWith, u"cha"_qs) > 0);
    }

    void anEmptySectionKeepsTheEmbeddedServer()
    {
        // With no host or socket the rest of the section is left aside: the database stays
        // dictionnaire although Base says autre. The connection is not opened, only its settings
        // are looked at.
        writeSettings("Hote=\nPort=3306\nBase=autre\n");
        db::Connection connection;
        ServerSection::apply(connection, settingsFile());
        QVERIFY(!connection.isRemote());
        QCOMPARE(connection.database(), u"dictionnaire"_qs);
    }

    // A server that is not on this machine is reached with TLS only, its
    // certificate verified; on loopback the test asks for the same.
    void tls_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected"); // empty: connects, encrypted
        // The guard lets the rows be built even when no server was made.
        QTest::newRow("verified by the named authority")
            << QStringList{u"ssl-ca=%1"_qs.arg(m_server ? m_server->certificateAuthority() : QString())} << QString();
        // No ssl-ca is given, so the client does not know the authority that signed the test
        // server's certificate and the connection must fail.
        QTest::newRow("unknown authority") << QStringList() << u"La connexion chiffrée (TLS) au serveur"_qs;
        QTest::newRow("verification turned off by the user")
            << QStringList{u"ssl-verify-server-cert=0"_qs} << QString();
    }
    void tls()
    {
        if (!m_tls)
            QSKIP("openssl is not installed");
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QVERIFY(PrivateServer::writeOptionFile(home(), u"lexiscan"_qs, u"secret"_qs, options));
        db::Connection connection;
        db::ServerSettings server;
        server.host = u"127.0.0.1"_qs;
        server.port = m_server->port();
        // Loopback does not require TLS by itself, so it is forced here to get the treatment of a
        // server elsewhere.
        server.forceTls = true;
        connection.setServer(server);
        connection.setShowHourglass(false);
        try {
            connection.open();
            // Reaching this point means the connection opened, which is a failure for a row that
            // expects a message; the catch below covers the opposite case.
            QVERIFY2(expected.isEmpty(), "connected");
            const auto result = connection.select(u"SHOW SESSION STATUS LIKE 'Ssl_cipher'"_qs);
            QVERIFY(result && result->rowCount() == 1);
            QVERIFY(!QByteArray(result->cell(0, 1)).isEmpty());
        } catch (const db::DatabaseError &e) {
            QVERIFY2(!expected.isEmpty() && e.message().contains(expected), qPrintable(e.message()));
        }
    }

    void cleanupTestCase()
    {
        if (m_server)
            m_server->stop();
    }
};

// This test builds widgets, so it needs a full QApplication, unlike the guiless mains of the other
// server tests.
QTEST_MAIN(TestServerWindow)
#include "tst_serverwindow.moc"
