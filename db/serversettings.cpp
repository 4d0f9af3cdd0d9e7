/*
 * Reads the address of a dictionary server, words it for messages and decides whether the server
 * is on this machine, which tlsRequired() relies on. In all of these a socket path wins over host
 * and port.
 */
#include "serversettings.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace db {

bool ServerSettings::isOnThisMachine() const
{
    if (!socket.isEmpty())
        return true;
    QString name = host.trimmed().toLower();
    // The brackets of an IPv6 address are taken off, so "[::1]" compares as "::1".
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty() || name == u"localhost" || name == u"::1" || name == u"0:0:0:0:0:0:0:1")
        return true;
    static const QRegularExpression loopback(QStringLiteral(R"(^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$)"));
    if (loopback.match(name).hasMatch())
        return true;
    const QString self = QSysInfo::machineHostName().toLower();
    return !self.isEmpty() && (name == self || name.startsWith(self + u'.'));
}

QString ServerSettings::describe() const
{
    if (!socket.isEmpty())
        return QStringLiteral("socket %1").arg(socket);
    if (port > 0)
        return QStringLiteral("%1, port %2").arg(host).arg(port);
    return host;
}

// An empty address leaves settings untouched; a later refusal comes after host, socket and port
// were reset. The database and forceTls are not changed. error may be null.
bool ServerSettings::parseAddress(const QString &text, ServerSettings &settings, QString *error)
{
    const QString address = text.trimmed();
    auto refuse = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (address.isEmpty())
        return refuse(QStringLiteral("l'adresse du serveur est vide"));
    settings.host.clear();
    settings.socket.clear();
    settings.port = 0;
    if (address.startsWith(u'/')) {
        settings.socket = address;
        return true;
    }
    // Group 1 is a bracketed address, group 2 a plain host, group 3 the port. A plain host holds
    // no colon, so "::1" without brackets is refused.
    static const QRegularExpression form(QStringLiteral(R"(^(?:\[([0-9A-Fa-f:.]+)\]|([^:\[\]\s]+))(?::(\d+))?$)"));
    const QRegularExpressionMatch match = form.match(address);
    if (!match.hasMatch())
        return refuse(QStringLiteral("« %1 » ne se lit pas comme hôte, hôte:port ou chemin de socket").arg(address));
    settings.host = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    if (match.hasCaptured(3)) {
        bool ok = false;
        const int port = match.captured(3).toInt(&ok);
        // toInt also fails on a number too large for an int.
        if (!ok || port < 1 || port > 65535)
            return refuse(QStringLiteral("le port « %1 » n'est pas un numéro de port").arg(match.captured(3)));
        settings.port = port;
    }
    return true;
}

} // namespace db
