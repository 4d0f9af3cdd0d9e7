/*
 * Turns the settings file's server section into connection settings. The name functions are the
 * one place where the section and its keys are spelled, so the port's error message quotes the
 * same names that are looked up. apply() calls read() before it touches the connection, so a
 * refused port leaves the connection as it was.
 */
#include "serversection.h"

#include "connection.h"
#include "databaseerror.h"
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
    // A socket wins: the host and port keys are then not read, and a wrong port beside a socket
    // raises nothing.
    settings.socket = file.readString(name(), socketKey(), QString());
    if (settings.socket.isEmpty()) {
        settings.host = file.readString(name(), hostKey(), QString());
        const QString port = file.readString(name(), portKey(), QString());
        if (settings.isSet() && !port.isEmpty()) {
            // A port the program cannot use is told, not replaced by the
            // default one: the connection would reach another server.
            bool ok = false;
            settings.port = port.toInt(&ok, 10);
            // A text such as "33o6" clears ok; 0 and 65536 are numbers but out of range.
            if (!ok || settings.port < 1 || settings.port > 65535) {
                throw db::DatabaseError(QStringLiteral("La valeur « %1 » de la clé %2 de la section [%3] du fichier "
                                                       "de réglages « %4 » n'est pas un numéro de port (de 1 à "
                                                       "65535) : le serveur du dictionnaire n'est pas contacté.")
                                            .arg(port, portKey(), name(), file.path()));
            }
        }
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
    // The database key counts only with a server: without one, "Base=autre" has no effect here.
    connection.setDatabase(server.isSet() ? server.database : QStringLiteral("dictionnaire"));
}

} // namespace ServerSection
