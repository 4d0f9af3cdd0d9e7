#pragma once

#include <QString>

namespace db {

// Where the dictionary lives when it is not on the embedded server: a
// MariaDB server reached by name or address and port, or through a local
// socket. Credentials are never part of it: the client library takes the
// user and password (and the TLS options) from the standard option files,
// group [lexiscan] of ~/.my.cnf.
struct ServerSettings
{
    QString host; // name or address; empty when a socket is given
    int port = 0; // 0: the option files' port, else 3306
    QString socket; // a local socket file; wins over host and port
    QString database = QStringLiteral("dictionnaire");
    // TLS even for a server on this machine (a server elsewhere always
    // needs it).
    bool forceTls = false;

    // A server is named: the dictionary is not on the embedded server.
    bool isSet() const { return !host.isEmpty() || !socket.isEmpty(); }
    // The server runs on this machine: a socket, "localhost", a loopback
    // address or this machine's own name.
    bool isOnThisMachine() const;
    // The connection must be encrypted with TLS, the server's certificate
    // verified unless the option files say otherwise
    // (ssl-verify-server-cert=0): every server that is not on this machine.
    bool tlsRequired() const { return forceTls || !isOnThisMachine(); }
    // How messages name the server: "host, port 3306", "host" or
    // "socket /path".
    QString describe() const;

    // Reads an address as the builder's command line gives it: a socket
    // path (beginning with "/"), "host", "host:port" or "[IPv6]:port".
    // Returns false, with the reason in French, when it does not read.
    static bool parseAddress(const QString &text, ServerSettings &settings, QString *error);
};

} // namespace db
