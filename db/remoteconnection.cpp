// Connecting to a dictionary server (the embedded server's side is in
// connection.cpp).
#include "clientapi.h"
#include "codepage.h"
#include "connection.h"
#include "servermessages.h"

#include <mysql.h>

#include <QFile>

#include <cstring>

namespace db {

namespace {

// The option group read from the standard option files (/etc/mysql/my.cnf,
// ~/.my.cnf and the others the client library knows), beside [client] and
// [client-mariadb]: the user, the password and the TLS options live there.
constexpr char kOptionGroup[] = "lexiscan";

// A server may ask the client for any file with LOAD DATA LOCAL; this
// program's connections refuse, whatever the option files allow.
int refuseLocalFile(void **, const char *, void *)
{
    return 1;
}
int readNothing(void *, char *, unsigned int)
{
    return -1;
}
void endNothing(void *)
{
}
int refusalMessage(void *, char *message, unsigned int size)
{
    std::strncpy(message, "LOAD DATA LOCAL is refused by this program", size);
    if (size)
        message[size - 1] = '\0';
    return 2000; // CR_UNKNOWN_ERROR
}

} // namespace

Connection::Handle *Connection::connectToServer()
{
    const ClientApi &api = clientLibraryApi();
    MYSQL *m = api.init(nullptr);
    if (!m)
        throw DatabaseError(QStringLiteral("Mémoire insuffisante pour ouvrir la connexion."));

    api.options(m, MYSQL_READ_DEFAULT_GROUP, kOptionGroup);
    api.options(m, MYSQL_SET_CHARSET_NAME, "latin1");
    const unsigned int timeout = unsigned(m_connectTimeout);
    api.options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // A statement that waits longer for the server counts as lost (a server
    // that stopped answering without closing the connection).
    const unsigned int readTimeout = unsigned(m_readTimeout);
    api.options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    api.options(m, MYSQL_OPT_WRITE_TIMEOUT, &readTimeout);
    const unsigned int localFiles = m_allowLocalFiles ? 1 : 0;
    api.options(m, MYSQL_OPT_LOCAL_INFILE, &localFiles);
    if (!m_allowLocalFiles)
        api.setLocalInfileHandler(m, refuseLocalFile, readNothing, endNothing, refusalMessage, nullptr);
    const bool tls = m_server.tlsRequired();
    if (tls) {
        // The option files may still turn the verification off
        // (ssl-verify-server-cert=0) or name the authority (ssl-ca).
        const my_bool on = 1;
        api.options(m, MYSQL_OPT_SSL_ENFORCE, &on);
        api.options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    }

    const QByteArray host = m_server.socket.isEmpty() ? m_server.host.toUtf8() : QByteArrayLiteral("localhost");
    const QByteArray socket = QFile::encodeName(m_server.socket);
    bool connected;
    QElapsedTimer clock;
    clock.start();
    {
        BusyGuard busy(m_showHourglass);
        // No database at connect time, as for the embedded server: USE
        // afterwards tells an unknown database from a refused one.
        connected = api.realConnect(m, host.constData(), nullptr, nullptr, nullptr, unsigned(m_server.port),
                                    socket.isEmpty() ? nullptr : socket.constData(), 0)
            != nullptr;
    }
    if (!connected) {
        const QString detail = codepage::fromWindows1252(QByteArray(api.error(m)));
        const int code = int(api.errorNumber(m));
        api.close(m);
        // A server that takes the connection and says nothing (a hung
        // process) is told apart from one that cannot be reached.
        if (clock.elapsed() >= qint64(m_connectTimeout) * 1000 - 250)
            throw DatabaseError(servermessages::noAnswer(m_server, true, m_connectTimeout, detail), code);
        throw DatabaseError(servermessages::connectFailure(m_server, m_database, code, detail), code);
    }
    if (tls && !api.sslCipher(m)) {
        api.close(m);
        throw DatabaseError(servermessages::notEncrypted(m_server), servermessages::TlsError);
    }
    // The option files may name another character set ([client]
    // default-character-set): the handle's is Latin-1 in every case.
    api.setCharacterSet(m, "latin1");

    auto *handle = new Handle;
    handle->mysql = m;
    handle->api = &api;
    return handle;
}

} // namespace db
