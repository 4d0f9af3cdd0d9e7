#pragma once

#include "serversettings.h"

#include <QString>

// The French messages of a dictionary server's failures, each naming its
// cause. The client library's own text (in English) follows in
// parentheses, for whoever runs the server.
namespace db::servermessages {

// The client library's and server's error numbers the messages tell apart.
enum : int {
    AccessDeniedToDatabase = 1044, // ER_DBACCESS_DENIED_ERROR
    AccessDenied = 1045, // ER_ACCESS_DENIED_ERROR
    UnknownDatabase = 1049, // ER_BAD_DB_ERROR
    HostNotAllowed = 1130, // ER_HOST_NOT_PRIVILEGED
    TableAccessDenied = 1142, // ER_TABLEACCESS_DENIED_ERROR
    LocalFilesRefused = 1148, // ER_NOT_ALLOWED_COMMAND
    AccessDeniedNoPassword = 1698, // ER_ACCESS_DENIED_NO_PASSWORD_ERROR
    ConnectionKilled = 1927, // ER_CONNECTION_KILLED
    ServerShutdown = 1053, // ER_SERVER_SHUTDOWN
    SocketError = 2002, // CR_CONNECTION_ERROR
    HostError = 2003, // CR_CONN_HOST_ERROR
    UnknownHost = 2005, // CR_UNKNOWN_HOST
    ServerGone = 2006, // CR_SERVER_GONE_ERROR
    ServerLost = 2013, // CR_SERVER_LOST
    TlsError = 2026, // CR_SSL_CONNECTION_ERROR
    ServerLostExtended = 2055, // CR_SERVER_LOST_EXTENDED
    InactiveTooLong = 4031, // ER_CLIENT_INTERACTION_TIMEOUT
};

// The error ends the connection: the next statement cannot run on it
// (asked only of the errors of statements on an open connection).
bool connectionIsLost(int code);

// A failure while connecting and selecting the database.
QString connectFailure(const ServerSettings &server, const QString &database, int code, const QString &detail);
// A failure of a statement on an open connection.
QString statementFailure(const ServerSettings &server, int code, const QString &detail);
// The client library could not be loaded.
QString libraryMissing(const QString &detail);
// A server that took the connection or the statement and gave no answer
// within the bound (seconds): it hangs, or the network does.
QString noAnswer(const ServerSettings &server, bool connecting, int seconds, const QString &detail);
// The server accepted a connection without TLS where TLS is required.
QString notEncrypted(const ServerSettings &server);

} // namespace db::servermessages
