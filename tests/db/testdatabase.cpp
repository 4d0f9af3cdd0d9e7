#include "testdatabase.h"

#include "connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestDatabase {

namespace {

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyTree(entry.absoluteFilePath(), target);
        else if (!QFileInfo::exists(target))
            QFile::copy(entry.absoluteFilePath(), target);
    }
}

// The pronunciation code tells phonemes apart by letter case (S and s, E
// and e), so PH compares in binary as the real dictionary's does.
const char *const kDicoTable =
    "CREATE TABLE dico ("
    " ortho VARCHAR(40) NOT NULL, lemme VARCHAR(40) NOT NULL, cgram VARCHAR(10) NOT NULL,"
    " genre VARCHAR(4) NOT NULL, nbsyll SMALLINT, nbanag SMALLINT, freq FLOAT, PH VARCHAR(25) COLLATE latin1_bin,"
    " definition TEXT, etymologie TEXT, expression TEXT, synonyme TEXT, approchant TEXT,"
    " homonyme TEXT, antonyme TEXT, nblettre SMALLINT, nbrime SMALLINT, mot VARCHAR(40),"
    " KEY (ortho)) ENGINE=MyISAM DEFAULT CHARSET=latin1";

} // namespace

QString fixtureDirectory()
{
    return QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionnaire");
}

void layOut(const QString &folder)
{
    const QString share = QStringLiteral(LEXISCAN_MARIADB_SHARE);
    copyTree(share + QStringLiteral("/charsets"), folder + QStringLiteral("/share/charsets"));
    QDir().mkpath(folder + QStringLiteral("/share/french"));
    QFile::copy(share + QStringLiteral("/french/errmsg.sys"), folder + QStringLiteral("/share/french/errmsg.sys"));
    QDir().mkpath(folder + QStringLiteral("/data"));
}

void configure(db::Connection &connection)
{
    connection.setShowHourglass(false);
    connection.setAfterConnect([](db::Connection &c) {
        c.execute(QStringLiteral("SET character_set_results = latin1;"));
        c.execute(QStringLiteral("SET character_set_client = latin1;"));
        c.execute(QStringLiteral("SET character_set_connection = latin1;"));
    });
}

void create(const QString &folder)
{
    layOut(folder);
    QDir::setCurrent(folder);
    db::Connection connection;
    configure(connection);
    connection.setDatabase(QString());
    connection.open();
    connection.execute(QStringLiteral("DROP DATABASE IF EXISTS dictionnaire"));
    connection.execute(QStringLiteral("CREATE DATABASE dictionnaire CHARACTER SET latin1"));
    connection.execute(QStringLiteral("USE dictionnaire"));
    connection.execute(QString::fromLatin1(kDicoTable));
    connection.execute(QStringLiteral("CREATE TABLE anagrammes (ortho VARCHAR(40) NOT NULL, liste TEXT,"
                                      " KEY (ortho)) ENGINE=MyISAM DEFAULT CHARSET=latin1"));
    connection.execute(QStringLiteral("CREATE TABLE citations (genre VARCHAR(50), rubrique VARCHAR(100),"
                                      " citation TEXT, auteur VARCHAR(100)) ENGINE=MyISAM DEFAULT CHARSET=latin1"));
    for (const char *table : {"dico", "anagrammes", "citations"}) {
        const QString file = fixtureDirectory() + u'/' + QLatin1String(table) + QStringLiteral(".tsv");
        connection.execute(QStringLiteral("LOAD DATA INFILE '%1' INTO TABLE %2 CHARACTER SET utf8mb4"
                                          " FIELDS TERMINATED BY '\\t' LINES TERMINATED BY '\\n' IGNORE 1 LINES")
                               .arg(file, QLatin1String(table)));
    }
    connection.close();
}

} // namespace TestDatabase
