#pragma once

#include "serversettings.h"

class ProfileFile;
namespace db {
class Connection;
}

// The section of the settings file that names a dictionary server:
//
//   [Serveur]
//   Hote=dico.atelier.fr     name or address of the server
//   Port=3306                optional, 1 to 65535
//   Socket=                  a local socket file instead of Hote and Port
//   Base=dictionnaire        the database, "dictionnaire" when empty
//
// Without the section, or with Hote and Socket both empty, the program uses
// its embedded server. The user and password are never kept here: they come
// from the standard option files (group [lexiscan] of ~/.my.cnf).
namespace ServerSection {

QString name();
QString hostKey();
QString portKey();
QString socketKey();
QString databaseKey();

// Raises db::DatabaseError, naming the key and its value, when a server is
// named with a port that is not one (outside 1 to 65535, or not a number).
db::ServerSettings read(const ProfileFile &file);
// Points the connection at the server the settings file names, with its
// database, or at the embedded server's "dictionnaire" when it names none.
void apply(db::Connection &connection, const QString &settingsFile);

} // namespace ServerSection
