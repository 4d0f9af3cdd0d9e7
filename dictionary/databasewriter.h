#pragma once

#include "dictionarybuilder.h"

#include <QString>

namespace db {
class Connection;
}

// Writes the built tables to tab-separated files and loads them into the
// database `dictionnaire` through the embedded server (or a dictionary
// server, the same statements): `dico`, `anagrammes`
// (index on ortho) and `citations`, all MyISAM in latin1.
//
// `PH` compares in binary: its code tells phonemes apart by case ("s" and
// "S", "e" and "E"), which the default latin1 collation would confuse.
//
// `dico` has two layouts that the program cannot tell apart:
// - Wide: one table holding every column and the row number (index on ortho),
//   the search table beside it (db/searchtable.h: the same rows without the
//   long texts, with the search keys: reversed spelling and pronunciation,
//   sorted letters and the SOUNDEX code, each indexed), and the table
//   `occurrences` of the rows by piece of spelling (postings.h).
// - Split: the columns the searches filter on in a narrow fixed-row table
//   (`dico_mots`, index on ortho), the others in `dico_textes`, joined one
//   to one by row number in a view named `dico` with the columns in the
//   table's order. Scans read only the narrow table and run two to three
//   times faster, but a large result pays one index lookup per row: the
//   whole dictionary takes seconds instead of under half a second. The
//   wide layout is the default for that reason.
class DatabaseWriter
{
public:
    enum class Layout { Wide, Split };

    DatabaseWriter(db::Connection &connection, QString workDir, Layout layout = Layout::Wide);
    // The database replaced by write(), "dictionnaire" by default. On a
    // dictionary server the table files go through LOAD DATA LOCAL and the
    // embedded server's own system tables are left alone.
    void setDatabaseName(const QString &name) { m_database = name; }
    bool write(const DictionaryBuilder &builder, QString *error);

    static QStringList createDico(Layout layout);
    // The row number and search keys written after a row's columns: id,
    // ortho_inverse, PH_inverse (trailing spaces dropped), lettres.
    static QStringList searchKeys(int id, const QString &ortho, const QString &ph);
    // The columns of the wide table that the written rows fill, in their
    // order (the search keys are skipped).
    static QString loadedColumns();
    // The columns of the search table that the same file fills.
    static QString searchTableColumns();
    static QString createAnagrammes();
    static QString createCitations();

private:
    // The lists of rows by piece of spelling (db/postings.h) of the wide
    // table, the spelling of row id n at index n - 1.
    void writePostings(const QStringList &orthoById);

    db::Connection &m_connection;
    QString m_workDir;
    Layout m_layout;
    QString m_database = QStringLiteral("dictionnaire");
};
