// Naming a dictionary server: the settings file's section, the builder's
// address, what counts as this machine, and the messages of the faults.
#include "databaseerror.h"
#include "profilefile.h"
#include "servermessages.h"
#include "serversection.h"
#include "serversettings.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

// Checks, without any server, how a dictionary server is named and how its faults are worded.
// Settings files are written to a temporary directory and read through ServerSection, typed
// addresses go through parseAddress, and the resulting db::ServerSettings is compared field by
// field or through its describe() and tlsRequired(). The message functions are called directly
// with error codes. Each test takes its cases from the rows of its _data method and builds its
// settings afresh, so no state passes between rows.
class TestServerSettings : public QObject
{
    Q_OBJECT

private slots:
    void settingsSection_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("isSet");
        QTest::addColumn<QString>("described");
        QTest::addColumn<QString>("database");
        QTest::newRow("no section") << QByteArray("[Config]\nNbMotMin=2\n") << false << QString() << "dictionnaire";
        // A port alone names no server: with Hote and Socket empty, the 3307 is left aside and the
        // settings count as not set.
        QTest::newRow("empty keys") << QByteArray("[Serveur]\nHote=\nSocket=\nPort=3307\n") << false << QString()
                                    << "dictionnaire";
        QTest::newRow("host alone") << QByteArray("[Serveur]\nHote=dico.atelier.fr\n") << true << "dico.atelier.fr"
                                    << "dictionnaire";
        QTest::newRow("host, port and database")
            << QByteArray("[serveur]\n hote = dico.atelier.fr \nPort=3307\nBase=lexique\n") << true
            << "dico.atelier.fr, port 3307"
            << "lexique";
        // An empty Port reads as no port given and is accepted, whereas a written 0 is refused in
        // the port test below.
        QTest::newRow("no port") << QByteArray("[Serveur]\nHote=h\nPort=\n") << true << "h"
                                 << "dictionnaire";
        QTest::newRow("highest port") << QByteArray("[Serveur]\nHote=h\nPort=65535\n") << true << "h, port 65535"
                                      << "dictionnaire";
        // The port is judged only once a host is named: the same abc beside a host raises an error
        // in the test below.
        QTest::newRow("a bad port without a host")
            << QByteArray("[Serveur]\nHote=\nPort=abc\n") << false << QString() << "dictionnaire";
        // With both given, the description names the socket alone; host and port drop out of it.
        QTest::newRow("the socket wins") << QByteArray("[Serveur]\nHote=h\nPort=3307\nSocket=/run/m.sock\n") << true
                                         << "socket /run/m.sock"
                                         << "dictionnaire";
    }
    void settingsSection()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, isSet);
        QFETCH(QString, described);
        QFETCH(QString, database);
        QTemporaryDir dir;
        QFile ini(dir.filePath(u"Lexiscan.ini"_qs));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(file);
        // Closing flushes the bytes to disk before ProfileFile opens the same path.
        ini.close();
        const db::ServerSettings settings = ServerSection::read(ProfileFile(ini.fileName()));
        QCOMPARE(settings.isSet(), isSet);
        // Rows that name no server have no description to compare, but the database name is
        // checked for them too, since it falls back to its default.
        if (isSet)
            QCOMPARE(settings.describe(), described);
        QCOMPARE(settings.database, database);
    }

    // A port that is not one is refused with its key and value, never
    // replaced by the default port (which would reach another server).
    void aPortThatIsNotOneIsRefused_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("99999") << QByteArray("99999");
        // The first value past the range; 65535 is accepted in the section test above.
        QTest::newRow("65536") << QByteArray("65536");
        QTest::newRow("0") << QByteArray("0");
        QTest::newRow("-1") << QByteArray("-1");
        QTest::newRow("abc") << QByteArray("abc");
        // A conversion that stops at the first letter would take this as 3306, so the whole value
        // has to be a number.
        QTest::newRow("3306abc") << QByteArray("3306abc");
        // This is 4294967296 + 3306, so a conversion that wraps at 32 bits would yield 3306, a
        // valid port, and the bad value would pass unnoticed.
        QTest::newRow("beyond an int") << QByteArray("4294970602");
    }
    void aPortThatIsNotOneIsRefused()
    {
        QFETCH(QByteArray, value);
        QTemporaryDir dir;
        QFile ini(dir.filePath(u"Lexiscan.ini"_qs));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Serveur]\nHote=127.0.0.1\nPort=" + value + "\n");
        ini.close();
        try {
            ServerSection::read(ProfileFile(ini.fileName()));
            QFAIL("the port was taken");
        } catch (const db::DatabaseError &e) {
            QVERIFY2(e.message().startsWith(u"La valeur « "_qs + QString::fromLatin1(value)
                                            + u" » de la clé Port de la section [Serveur] du fichier de réglages"_qs),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(ini.fileName()), qPrintable(e.message()));
            QVERIFY2(e.message().contains(u"de 1 à 65535"_qs), qPrintable(e.message()));
        }
    }

    void builderAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("socket");
        QTest::newRow("host") << "dico.atelier.fr" << true << "dico.atelier.fr" << 0 << "";
        QTest::newRow("host and port") << "10.0.0.5:3307" << true << "10.0.0.5" << 3307 << "";
        // The brackets set the address's own colons apart from the one before the port, and are
        // not kept in the host.
        QTest::newRow("IPv6 and port") << "[fd00::5]:3307" << true << "fd00::5" << 3307 << "";
        QTest::newRow("socket") << "/run/mysqld/mysqld.sock" << true << "" << 0 << "/run/mysqld/mysqld.sock";
        QTest::newRow("port out of range") << "h:70000" << false << "" << 0 << "";
        QTest::newRow("empty port") << "h:" << false << "" << 0 << "";
        // Without brackets the last colon is ambiguous: the 5 could end the address or be a port,
        // so the text is refused rather than guessed at.
        QTest::newRow("bare IPv6") << "fd00::5" << false << "" << 0 << "";
        QTest::newRow("empty") << " " << false << "" << 0 << "";
    }
    void builderAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        db::ServerSettings settings;
        QString error;
        QCOMPARE(db::ServerSettings::parseAddress(text, settings, &error), reads);
        // The error text and the return value have to agree: a message exactly when the address is
        // refused.
        QCOMPARE(error.isEmpty(), reads);
        // For a refused address the blanks in the row are only fillers; what settings then holds
        // is not checked.
        if (!reads)
            return;
        QTEST(settings.host, "host");
        QTEST(settings.port, "port");
        QTEST(settings.socket, "socket");
    }

    void tlsForServersElsewhere_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("socket");
        QTest::addColumn<bool>("tls");
        QTest::newRow("socket") << ""
                                << "/run/mysqld/mysqld.sock" << false;
        QTest::newRow("localhost") << "LocalHost"
                                   << "" << false;
        QTest::newRow("IPv4 loopback") << "127.0.0.1"
                                       << "" << false;
        // The whole 127.x.x.x range is loopback, not just 127.0.0.1.
        QTest::newRow("other IPv4 loopback") << "127.1.2.3"
                                             << "" << false;
        QTest::newRow("IPv6 loopback") << "::1"
                                       << "" << false;
        QTest::newRow("this machine's name") << QSysInfo::machineHostName() << "" << false;
        QTest::newRow("a name elsewhere") << "dico.atelier.fr"
                                          << "" << true;
        QTest::newRow("an address elsewhere") << "192.168.1.20"
                                              << "" << true;
        // A test on the leading "127." alone would take this name for loopback and let a server
        // elsewhere be reached without TLS.
        QTest::newRow("looks like loopback") << "127.0.0.1.example.org"
                                             << "" << true;
    }
    void tlsForServersElsewhere()
    {
        QFETCH(QString, host);
        QFETCH(QString, socket);
        QFETCH(bool, tls);
        db::ServerSettings settings;
        settings.host = host;
        settings.socket = socket;
        QCOMPARE(settings.tlsRequired(), tls);
    }

    void messagesNameTheCause_data()
    {
        QTest::addColumn<bool>("connecting");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unreachable") << true << 2003 << "Le serveur du dictionnaire (h, port 3307) est injoignable";
        QTest::newRow("unknown host") << true << 2005 << "est injoignable";
        QTest::newRow("access denied") << true << 1045 << "Accès refusé par le serveur du dictionnaire (h, port 3307)";
        QTest::newRow("unknown database") << true << 1049 << "La base « lexique » n'existe pas";
        QTest::newRow("TLS") << true << 2026 << "La connexion chiffrée (TLS)";
        QTest::newRow("lost during a statement") << false << 2013 << "a été perdue pendant la requête";
        QTest::newRow("gone before a statement") << false << 2006 << "a été perdue pendant la requête";
        // The same code 2026 as in the TLS row above, but outside connecting: an encrypted
        // connection that breaks is told as a lost one, not as a failure to set up TLS.
        QTest::newRow("TLS connection cut") << false << 2026 << "a été perdue pendant la requête";
        // A code that is not about the connection keeps the server's own text, so here the
        // expected text is the detail itself.
        QTest::newRow("a statement's own fault") << false << 1146 << "the server's text";
    }
    void messagesNameTheCause()
    {
        QFETCH(bool, connecting);
        QFETCH(int, code);
        QFETCH(QString, expected);
        db::ServerSettings server;
        server.host = u"h"_qs;
        server.port = 3307;
        const QString detail = u"the server's text"_qs;
        const QString message = connecting ? db::servermessages::connectFailure(server, u"lexique"_qs, code, detail)
                                           : db::servermessages::statementFailure(server, code, detail);
        QVERIFY2(message.contains(expected), qPrintable(message));
        // Whatever the French wording chosen, the server's text has to stay in the message, as it
        // holds the exact cause.
        QVERIFY2(message.contains(detail), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
