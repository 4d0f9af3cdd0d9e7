#pragma once

#include "dictionarybuilder.h"

#include <QString>

namespace db {
class Connection;
}

// Writes the built tables to tab-separated files and loads them into the
// database `dictionnaire` through the embedded server: `dico`, `anagrammes`
// (index on ortho) and `citations`, all MyISAM in latin1.
//
// `PH` compares in binary: its code tells phonemes apart by case ("s" and
// "S", "e" and "E"), which the default latin1 collation would confuse.
//
// `dico` has two layouts that the program cannot tell apart:
// - Wide: one table holding every column, index on ortho.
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
    bool write(const DictionaryBuilder &builder, QString *error);

    static QStringList createDico(Layout layout);
    static QString createAnagrammes();
    static QString createCitations();

private:
    db::Connection &m_connection;
    QString m_workDir;
    Layout m_layout;
};
