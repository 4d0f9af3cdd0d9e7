#include "serversection.h"

#include "connection.h"
#include "profilefile.h"

namespace ServerSection {

QString name()
{
    return QStringLiteral("Serveur");
}

QString hostKey()
{
    return QStringLiteral("Hote");
}

QString portKey()
{
    return QStringLiteral("Port");
}

QString socketKey()
{
    return QStringLiteral("Socket");
}

QString databaseKey()
{
    return QStringLiteral("Base");
}

db::ServerSettings read(const ProfileFile &file)
{
    db::ServerSettings settings;
    settings.socket = file.readString(name(), socketKey(), QString());
    if (settings.socket.isEmpty()) {
        settings.host = file.readString(name(), hostKey(), QString());
        const int port = file.readInteger(name(), portKey(), 0);
        settings.port = port > 0 && port < 65536 ? port : 0;
    }
    const QString database = file.readString(name(), databaseKey(), QString());
    if (!database.isEmpty())
        settings.database = database;
    return settings;
}

void apply(db::Connection &connection, const QString &settingsFile)
{
    const db::ServerSettings server = read(ProfileFile(settingsFile));
    connection.setServer(server);
    connection.setDatabase(server.isSet() ? server.database : QStringLiteral("dictionnaire"));
}

} // namespace ServerSection
