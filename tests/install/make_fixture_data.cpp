// Lays out the fixture dictionary as a program's data folder: the tables of
// "dictionnaire" as MyISAM files, closed cleanly, so that an installation can
// be made from them. Usage: make_fixture_data <folder>; the data folder is
// <folder>/data.

#include "connection.h"
#include "databaseerror.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fixture_data <folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    try {
        TestDatabase::create(folder);
        db::Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        // Empty plug-in and function tables keep the server's start quiet,
        // as in the real dictionary's data folder.
        connection.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS mysql"));
        connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS mysql.plugin (name VARCHAR(64) NOT NULL DEFAULT '',"
            " dl VARCHAR(128) NOT NULL DEFAULT '', PRIMARY KEY (name)) ENGINE=MyISAM CHARACTER SET utf8"));
        connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS mysql.func (name CHAR(64) NOT NULL DEFAULT '',"
            " ret TINYINT NOT NULL DEFAULT 0, dl CHAR(128) NOT NULL DEFAULT '',"
            " type ENUM('function','aggregate') NOT NULL, PRIMARY KEY (name)) ENGINE=MyISAM CHARACTER SET utf8"));
        // Table files closed, as an installation ships them.
        connection.execute(QStringLiteral("FLUSH TABLES"));
        const auto count = connection.select(QStringLiteral("SELECT COUNT(*) FROM dictionnaire.dico"));
        std::printf("%s\n", count->cell(0, 0));
    } catch (const db::DatabaseError &error) {
        std::fprintf(stderr, "make_fixture_data: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
