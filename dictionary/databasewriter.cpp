/*
 * Writes the builder's content to tab-separated files in a work directory, then recreates the
 * database and bulk-loads those files into it. Files come first, so a failure to open one returns
 * before the old database is dropped. The layout decides whether dico is one wide table with a
 * separate search table and postings, or a view joining two narrower ones. File fields are matched
 * to columns by position, so the row writing, table declarations and column lists have to change
 * together.
 */
#include "databasewriter.h"

#include "tablewriter.h"

#include <codepage.h>
#include <connection.h>
#include <dictionaryschema.h>
#include <postings.h>
#include <searchkeys.h>
#include <searchtable.h>

#include <QDir>
#include <QFile>

// The order is fixed by its users: the column lists name these four fields last, and write takes
// the sorted letters as keys[3]. Trailing blanks are cut from the pronunciation first, as they
// would otherwise lead its reversed form.
QStringList DatabaseWriter::searchKeys(int id, const QString &ortho, const QString &ph)
{
    QString trimmed = ph;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    return {QString::number(id), db::searchkeys::reversed(ortho), db::searchkeys::reversed(trimmed),
            db::searchkeys::sortedLetters(ortho)};
}

DatabaseWriter::DatabaseWriter(db::Connection &connection, QString workDir, Layout layout)
    : m_connection(connection)
    , m_workDir(std::move(workDir))
    , m_layout(layout)
{
}

// The statements must run in the order returned, since the view names the two tables before it.
// The binary collation of PH keeps "o" and "O" apart, which are different sounds. The view joins
// on id but does not expose it.
QStringList DatabaseWriter::createDico(Layout layout)
{
    // id numbers the rows in the order they are stored, which is the order
    // a whole-table search gives them in. The search keys are in the search
    // table (db/searchtable.h), with the same ids.
    if (layout == Layout::Wide)
        return {QStringLiteral("CREATE TABLE dico (") + db::dictionaryschema::dicoColumnDeclarations()
                + QStringLiteral(", id INT NOT NULL, PRIMARY KEY (id), KEY ortho (ortho)) ENGINE=MyISAM DEFAULT "
                                 "CHARSET=latin1")};
    // Fixed-length rows scan about three times faster than the wide table's.
    return {QStringLiteral("CREATE TABLE dico_mots ("
                           "id INT NOT NULL, ortho CHAR(40) NOT NULL, lemme CHAR(40) NOT NULL, "
                           "cgram CHAR(10) NOT NULL, genre CHAR(4) NOT NULL, PH CHAR(25) COLLATE latin1_bin NOT NULL, "
                           "nblettre SMALLINT NOT NULL, nbrime SMALLINT NOT NULL, KEY ortho (ortho)"
                           ") ENGINE=MyISAM DEFAULT CHARSET=latin1 ROW_FORMAT=FIXED"),
            QStringLiteral("CREATE TABLE dico_textes ("
                           "id INT NOT NULL, nbsyll SMALLINT NOT NULL, nbanag SMALLINT NOT NULL, "
                           "freq FLOAT NOT NULL, definition TEXT, etymologie TEXT, expression TEXT, "
                           "synonyme TEXT, approchant TEXT, homonyme TEXT, antonyme TEXT, "
                           "mot VARCHAR(40) NOT NULL, PRIMARY KEY (id)"
                           ") ENGINE=MyISAM DEFAULT CHARSET=latin1"),
            QStringLiteral("CREATE ALGORITHM=MERGE VIEW dico AS SELECT "
                           "m.ortho AS ortho, m.lemme AS lemme, m.cgram AS cgram, m.genre AS genre, "
                           "t.nbsyll AS nbsyll, t.nbanag AS nbanag, t.freq AS freq, m.PH AS PH, "
                           "t.definition AS definition, t.etymologie AS etymologie, t.expression AS expression, "
                           "t.synonyme AS synonyme, t.approchant AS approchant, t.homonyme AS homonyme, "
                           "t.antonyme AS antonyme, m.nblettre AS nblettre, m.nbrime AS nbrime, t.mot AS mot "
                           "FROM dico_mots m JOIN dico_textes t ON t.id = m.id")};
}

// LOAD DATA needs a target for the key fields too; naming a user variable reads a field and
// discards it. So id is stored in dico, while the three search keys of the same line are dropped.
QString DatabaseWriter::loadedColumns()
{
    return u'(' + db::dictionaryschema::dicoColumnNames()
        + QStringLiteral(", id, @ortho_inverse, @PH_inverse, @lettres)");
}

QString DatabaseWriter::searchTableColumns()
{
    // The same rows: the long texts left out, the sorted letters kept; the
    // server computes the other keys itself.
    QStringList columns;
    for (const db::dictionaryschema::Column &column : db::dictionaryschema::dicoColumns()) {
        // A column left out of the search table still has to be named, as a variable, or the
        // fields after it would shift into the wrong columns.
        const bool longText = column.readByRow && column.kind == db::FieldKind::Text;
        columns << (longText ? u'@' + column.name : column.name);
    }
    return u'(' + columns.join(QStringLiteral(", ")) + QStringLiteral(", id, @ortho_inverse, @PH_inverse, lettres)");
}

QString DatabaseWriter::createAnagrammes()
{
    return QStringLiteral("CREATE TABLE anagrammes (ortho VARCHAR(40) NOT NULL, liste TEXT, KEY ortho (ortho)) "
                          "ENGINE=MyISAM DEFAULT CHARSET=latin1");
}

QString DatabaseWriter::createCitations()
{
    return QStringLiteral("CREATE TABLE citations (genre VARCHAR(50), rubrique VARCHAR(100), citation TEXT, "
                          "auteur VARCHAR(100)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
}

// Takes the spellings in id order: index 0 belongs to id 1. The table is created unqualified, so
// the new database must already be selected.
void DatabaseWriter::writePostings(const QStringList &orthoById)
{
    m_connection.execute(db::postings::createTable());
    for (const QString &sql : db::postings::insertStatements(orthoById))
        m_connection.execute(sql);
}

// Returns false with a message in error when a file cannot be opened or the server refuses a
// statement.
bool DatabaseWriter::write(const DictionaryBuilder &builder, QString *error)
{
    QDir().mkpath(m_workDir);
    const QString dicoPath = QDir(m_workDir).absoluteFilePath(QStringLiteral("dico.tsv"));
    const QString textPath = QDir(m_workDir).absoluteFilePath(QStringLiteral("dico_textes.tsv"));
    const QString anaPath = QDir(m_workDir).absoluteFilePath(QStringLiteral("anagrammes.tsv"));
    const QString citPath = QDir(m_workDir).absoluteFilePath(QStringLiteral("citations.tsv"));
    QStringList orthoById;
    db::searchtable::Widths widths;
    // Widths are counted in Windows-1252 bytes, one per character, to suit latin1 columns: "été"
    // needs 3 here, though it takes 5 bytes in UTF-8.
    auto widen = [](int &width, const QString &value) {
        width = std::max(width, int(db::codepage::toWindows1252(value).size()));
    };
    {
        // Both files are opened whatever the layout; in the wide one the second receives no rows
        // and is not loaded.
        TableWriter w(dicoPath);
        TableWriter texts(textPath);
        if (!w.open(error) || !texts.open(error))
            return false;
        int id = 0;
        for (const WordRow &r : builder.rows()) {
            const QStringList f = builder.dicoFields(r);
            // The spelling as the server holds it (one byte a character).
            orthoById << db::codepage::fromWindows1252(db::codepage::toWindows1252(f[0]));
            // Incremented before use, so ids start at 1 and follow the builder's order.
            const QString n = QString::number(++id);
            if (m_layout == Layout::Wide) {
                const QStringList keys = searchKeys(id, f[0], f[7]);
                // The wide line holds the columns of dico followed by the four fields of
                // searchKeys. It serves two tables, each loading it with its own column list.
                w.writeRow(f + keys);
                widen(widths.ortho, f[0]);
                widen(widths.lemme, f[1]);
                widen(widths.cgram, f[2]);
                widen(widths.genre, f[3]);
                widen(widths.ph, f[7]);
                widen(widths.mot, f[17]);
                widen(widths.lettres, keys[3]);
                continue;
            }
            // ortho lemme cgram genre nbsyll nbanag freq PH definition etymologie
            // expression synonyme approchant homonyme antonyme nblettre nbrime mot
            w.writeRow({n, f[0], f[1], f[2], f[3], f[7], f[15], f[16]});
            // Both lines carry the same id, by which the view joins them again. The split files
            // are loaded without a column list, so the values must follow the order of the columns
            // in createDico.
            texts.writeRow({n, f[4], f[5], f[6], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[17]});
        }
        // Closed before the load statements run, so that what is still buffered has reached the
        // files when they are read.
        w.close();
        texts.close();
        // The written forms, one per row, for comparing searches with a
        // plain text search over the same words.
        QFile list(QDir(m_workDir).absoluteFilePath(QStringLiteral("mots.txt")));
        // This list is not an input of the load, so writing goes on without it if it cannot be
        // opened.
        if (list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QByteArray bytes;
            for (const WordRow &r : builder.rows())
                bytes += r.ortho.toUtf8() + '\n';
            list.write(bytes);
        }
    }
    {
        TableWriter w(anaPath);
        if (!w.open(error))
            return false;
        QStringList words = builder.anagramTable().keys();
        words.sort();
        for (const QString &word : words)
            w.writeRow({word, builder.anagramTable().value(word)});
        w.close();
    }
    {
        TableWriter w(citPath);
        if (!w.open(error))
            return false;
        for (const DictionaryBuilder::Citation &c : builder.citations())
            w.writeRow({c.genre, c.rubrique, c.citation, c.auteur});
        w.close();
    }
    // With LOCAL the client sends the file over the connection. Without it the server opens the
    // path itself, which requires it to see the same disk.
    const bool remote = m_connection.isRemote();
    auto load = [remote](const QString &path, const QString &table) {
        QString p = path;
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // added for a quote would be doubled as well. "d'or" becomes "d\'or".
        p.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        p.replace(QLatin1String("'"), QLatin1String("\\'"));
        return QStringLiteral("LOAD DATA %1INFILE '%2' INTO TABLE %3 CHARACTER SET latin1")
            .arg(remote ? QStringLiteral("LOCAL ") : QString(), p, table);
    };
    try {
        QString database = m_database;
        // Inside a quoted identifier a backtick is written twice.
        database.replace(u'`', QStringLiteral("``"));
        // The previous content is gone from here on, and a later failure leaves the new database
        // incomplete, since nothing rolls these statements back.
        m_connection.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        m_connection.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin1").arg(database));
        // The table statements that follow carry no database name and depend on this selection.
        m_connection.execute(QStringLiteral("USE `%1`").arg(database));
        for (const QString &sql : createDico(m_layout))
            m_connection.execute(sql);
        const QString words = m_layout == Layout::Wide ? QStringLiteral("dico") : QStringLiteral("dico_mots");
        QStringList keyed{words, QStringLiteral("anagrammes")};
        if (m_layout == Layout::Wide) {
            // The widths were gathered while writing the wide rows, so this has to come after the
            // files and applies to that layout alone.
            m_connection.execute(db::searchtable::createStatement(widths));
            keyed << db::searchtable::name();
        }
        m_connection.execute(createAnagrammes());
        m_connection.execute(createCitations());
        // MyISAM then leaves the non-unique indexes alone during the load and builds them in one
        // go when keys are enabled again, which is much faster than row by row. Primary keys are
        // not affected, so dico_textes, which has no other key, is not listed.
        for (const QString &t : std::as_const(keyed))
            m_connection.execute(QStringLiteral("ALTER TABLE %1 DISABLE KEYS").arg(t));
        // The wide file has more fields than dico has columns and needs the list; the split files
        // match their tables exactly.
        const QString columns = m_layout == Layout::Wide ? u' ' + loadedColumns() : QString();
        m_connection.execute(load(dicoPath, words) + columns);
        if (m_layout == Layout::Split)
            m_connection.execute(load(textPath, QStringLiteral("dico_textes")));
        else
            m_connection.execute(load(dicoPath, db::searchtable::name()) + u' ' + searchTableColumns());
        m_connection.execute(load(anaPath, QStringLiteral("anagrammes")));
        m_connection.execute(load(citPath, QStringLiteral("citations")));
        for (const QString &t : std::as_const(keyed))
            m_connection.execute(QStringLiteral("ALTER TABLE %1 ENABLE KEYS").arg(t));
        // The postings exist for the wide layout alone. citations is already filled when the
        // quotation lists are written.
        if (m_layout == Layout::Wide) {
            writePostings(orthoById);
            db::postings::writeQuotationLists(m_connection);
        }
        // The system tables of a remote server are left untouched.
        if (remote)
            return true;
        // Two empty system tables spare every start of the server its
        // complaints about missing plug-in and function tables.
        m_connection.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS mysql"));
        m_connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS mysql.plugin (name VARCHAR(64) NOT NULL DEFAULT \"\", "
            "dl VARCHAR(128) NOT NULL DEFAULT \"\", PRIMARY KEY (name)) ENGINE=MyISAM CHARACTER SET utf8"));
        m_connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS mysql.func (name CHAR(64) NOT NULL DEFAULT \"\", "
            "ret TINYINT NOT NULL DEFAULT 0, dl CHAR(128) NOT NULL DEFAULT \"\", "
            "type ENUM(\"function\",\"aggregate\") NOT NULL, PRIMARY KEY (name)) ENGINE=MyISAM CHARACTER SET utf8"));
        // Closes the open tables, so that the MyISAM files on disk are up to date.
        m_connection.execute(QStringLiteral("FLUSH TABLES"));
    } catch (const db::DatabaseError &e) {
        // The caller may pass no error string; the result is false either way.
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}
