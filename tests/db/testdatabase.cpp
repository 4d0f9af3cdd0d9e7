/*
 * Builds a small dictionary database from tab-separated files, so that tests can query a running
 * server. create() takes the whole path: it lays out the server's support files, makes that folder
 * current, prepares a connection and has load() rebuild the database over it. Unless told not to,
 * load() ends in addSearchKeys(), which adds key columns to dico, fills further tables from them
 * and then drops them again. That order matters, because the search table is copied from columns
 * that the last statement removes.
 */
#include "testdatabase.h"

#include "connection.h"
#include "codepage.h"
#include "dictionaryschema.h"
#include "postings.h"
#include "searchkeys.h"
#include "searchtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestDatabase {

namespace {

// Recursive copy that leaves a file already at the target as it is, so a second run into the same
// folder only adds what is absent.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    // Without NoDotAndDotDot the list would hold "." and "..", and the recursion would never end.
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyTree(entry.absoluteFilePath(), target);
        else if (!QFileInfo::exists(target))
            QFile::copy(entry.absoluteFilePath(), target);
    }
}

} // namespace

// The macro must expand to a string literal, as the compiler joins it to the text after it.
QString fixtureDirectory()
{
    return QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionnaire");
}

// Each mkpath comes before the copy into its folder because QFile::copy creates no directories. It
// does not overwrite either, so a second call keeps the first errmsg.sys. The data folder is only
// created here; load() fills it through the server.
void layOut(const QString &folder)
{
    const QString share = QStringLiteral(LEXISCAN_MARIADB_SHARE);
    copyTree(share + QStringLiteral("/charsets"), folder + QStringLiteral("/share/charsets"));
    QDir().mkpath(folder + QStringLiteral("/share/french"));
    QFile::copy(share + QStringLiteral("/french/errmsg.sys"), folder + QStringLiteral("/share/french/errmsg.sys"));
    QDir().mkpath(folder + QStringLiteral("/data"));
}

// Only registers the statements: they run when the connection opens, so call this before open().
// With all three variables at latin1, text travels as one byte per character, which is what the
// Windows-1252 decoding in addSearchKeys() expects.
void configure(db::Connection &connection)
{
    connection.setShowHourglass(false);
    connection.setAfterConnect([](db::Connection &c) {
        c.execute(QStringLiteral("SET character_set_results = latin1;"));
        c.execute(QStringLiteral("SET character_set_client = latin1;"));
        c.execute(QStringLiteral("SET character_set_connection = latin1;"));
    });
}

// Works once per loaded table: id stays in dico afterwards, so a second call would fail on adding
// that column again.
void addSearchKeys(db::Connection &connection)
{
    // The same columns and indexes as the builder's table, filled with the
    // same key functions.
    connection.execute(QStringLiteral(
        "ALTER TABLE dico ADD id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, ADD ortho_inverse VARCHAR(40) NOT NULL, "
        "ADD PH_inverse VARCHAR(25) COLLATE latin1_bin NOT NULL, ADD lettres VARCHAR(40) NOT NULL"));
    // These rows are used twice, for the key updates and later for the list by id. The updates do
    // not touch id, ortho or PH, so the values read here still hold the second time.
    std::unique_ptr<db::ResultSet> rows = connection.select(QStringLiteral("SELECT id, ortho, PH FROM dico"));
    // Backslashes are doubled first. In the other order, the backslash put before a quote would
    // itself be doubled: a"b would become a\\"b and end the literal early, instead of a\"b.
    auto quoted = [](QString text) {
        text.replace(u'\\', QStringLiteral("\\\\"));
        text.replace(u'"', QStringLiteral("\\\""));
        return u'"' + text + u'"';
    };
    for (int r = 0; r < rows->rowCount(); ++r) {
        auto text = [&](int column) {
            const char *cell = rows->cell(r, column);
            return cell ? db::codepage::fromWindows1252(QByteArray(cell)) : QString();
        };
        // Trailing spaces are cut from the PH value before it is reversed, so that they do not end
        // up at the front of the key.
        const QString ortho = text(1);
        QString ph = text(2);
        while (ph.endsWith(u' '))
            ph.chop(1);
        // The four values go into one arg() call, which replaces all the markers in a single pass.
        // With chained calls, a word containing "%2" would be taken for a marker.
        connection.execute(
            QStringLiteral("UPDATE dico SET ortho_inverse = %1, PH_inverse = %2, lettres = %3 WHERE id = %4")
                .arg(quoted(db::searchkeys::reversed(ortho)), quoted(db::searchkeys::reversed(ph)),
                     quoted(db::searchkeys::sortedLetters(ortho)), QString::fromLatin1(rows->cell(r, 0))));
    }
    // AUTO_INCREMENT served only to number the rows and is taken off here, while the primary key
    // stays. The indexes come after the updates, so the server need not maintain them row by row.
    // The sndx column and key dropped at the end come from the two helper calls.
    connection.execute(
        QStringLiteral(
            "ALTER TABLE dico MODIFY id INT NOT NULL, "
            "ADD KEY ortho_inverse (ortho_inverse), ADD KEY PH_inverse (PH_inverse), ADD KEY lettres (lettres), ADD ")
        + db::searchkeys::soundexColumn() + QStringLiteral(", ADD ") + db::searchkeys::soundexIndex());
    // The rows by piece of spelling, as the builder writes them: the ids
    // number the rows from 1 in their order.
    QStringList orthoById(rows->rowCount());
    for (int r = 0; r < rows->rowCount(); ++r) {
        const char *cell = rows->cell(r, 1);
        // Id 1 fills entry 0 and id n entry n - 1, whatever order the select returned the rows in.
        // A gap in the ids would lead to an index past the end of the list.
        orthoById[QByteArray(rows->cell(r, 0)).toInt() - 1]
            = cell ? db::codepage::fromWindows1252(QByteArray(cell)) : QString();
    }
    connection.execute(db::postings::createTable());
    for (const QString &sql : db::postings::insertStatements(orthoById))
        connection.execute(sql);

    // The quotations' numbers and lists, as the builder writes them.
    db::postings::writeQuotationLists(connection);

    // The search table, and dico without the keys, as the builder leaves
    // them.
    std::unique_ptr<db::ResultSet> longest = connection.select(QStringLiteral(
        "SELECT MAX(CHAR_LENGTH(ortho)), MAX(CHAR_LENGTH(lemme)), MAX(CHAR_LENGTH(cgram)), MAX(CHAR_LENGTH(genre)), "
        "MAX(CHAR_LENGTH(PH)), MAX(CHAR_LENGTH(mot)), MAX(CHAR_LENGTH(lettres)) FROM dico"));
    // The pointers below follow the order of the MAX columns above, and the loop's 7 is the length
    // of both lists: a new width must be added in all three places. MAX without GROUP BY returns
    // one row even for an empty table, so row 0 exists, and a NULL maximum becomes width 0.
    db::searchtable::Widths widths;
    int *const width[]
        = {&widths.ortho, &widths.lemme, &widths.cgram, &widths.genre, &widths.ph, &widths.mot, &widths.lettres};
    for (int c = 0; c < 7; ++c)
        *width[c] = QByteArray(longest->cell(0, c)).toInt();
    connection.execute(db::searchtable::createStatement(widths));
    // Both %2 markers take this one list, so target and source columns pair up by name. lettres
    // exists in dico only until the next ALTER, hence the copy before it.
    const QString copied
        = QStringLiteral("id, ortho, lemme, cgram, genre, nbsyll, nbanag, freq, PH, nblettre, nbrime, mot, lettres");
    connection.execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM dico ORDER BY id").arg(db::searchtable::name(), copied));
    // id is not dropped, so a row of dico and its copy in the search table keep the same number.
    connection.execute(
        QStringLiteral("ALTER TABLE dico DROP KEY ortho_inverse, DROP KEY PH_inverse, DROP KEY lettres, DROP KEY sndx, "
                       "DROP COLUMN ortho_inverse, DROP COLUMN PH_inverse, DROP COLUMN lettres, DROP COLUMN sndx"));
}

// The layout and the change of directory come before open(), because the embedded server looks for
// its data folder from the current directory. No database is selected, since load() is what
// creates it. The current directory stays on the folder after the return, and the server goes on
// running for later connections.
void create(const QString &folder, bool searchKeys)
{
    layOut(folder);
    QDir::setCurrent(folder);
    db::Connection connection;
    configure(connection);
    connection.setDatabase(QString());
    connection.open();
    load(connection, searchKeys);
    connection.close();
}

// Dropping the database first lets this run again on the same server. The files are loaded before
// the key columns exist, because LOAD DATA without a column list assigns the fields of a line to
// the table's columns in order.
void load(db::Connection &connection, bool searchKeys)
{
    connection.execute(QStringLiteral("DROP DATABASE IF EXISTS dictionnaire"));
    connection.execute(QStringLiteral("CREATE DATABASE dictionnaire CHARACTER SET latin1"));
    connection.execute(QStringLiteral("USE dictionnaire"));
    // The columns as the dictionary builder declares them (the row number
    // and the search keys come with addSearchKeys).
    connection.execute(QStringLiteral("CREATE TABLE dico (") + db::dictionaryschema::dicoColumnDeclarations()
                       + QStringLiteral(", KEY (ortho)) ENGINE=MyISAM DEFAULT CHARSET=latin1"));
    connection.execute(QStringLiteral("CREATE TABLE anagrammes (ortho VARCHAR(40) NOT NULL, liste TEXT,"
                                      " KEY (ortho)) ENGINE=MyISAM DEFAULT CHARSET=latin1"));
    connection.execute(QStringLiteral("CREATE TABLE citations (genre VARCHAR(50), rubrique VARCHAR(100),"
                                      " citation TEXT, auteur VARCHAR(100)) ENGINE=MyISAM DEFAULT CHARSET=latin1"));
    // Each name serves both as table and as file name. The statement names utf8mb4 because the
    // files are UTF-8 while the tables are latin1, so the server converts on loading, and it skips
    // the heading line.
    for (const char *table : {"dico", "anagrammes", "citations"}) {
        const QString file = fixtureDirectory() + u'/' + QLatin1String(table) + QStringLiteral(".tsv");
        // A dictionary server reads the file from this machine.
        connection.execute(
            QStringLiteral("LOAD DATA %1INFILE '%2' INTO TABLE %3 CHARACTER SET utf8mb4"
                           " FIELDS TERMINATED BY '\\t' LINES TERMINATED BY '\\n' IGNORE 1 LINES")
                .arg(connection.isRemote() ? QStringLiteral("LOCAL ") : QString(), file, QLatin1String(table)));
    }
    if (searchKeys)
        addSearchKeys(connection);
}

} // namespace TestDatabase
