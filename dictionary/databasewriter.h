#pragma once

#include "dictionarybuilder.h"

#include <QString>

namespace db {
class Connection;
}

// Writes the built tables to tab-separated files and loads them into the
// database `dictionnaire` through the embedded server: `dico` (with an
// index on ortho), `anagrammes` (index on ortho) and `citations`, all
// MyISAM in latin1.
class DatabaseWriter
{
public:
    DatabaseWriter(db::Connection &connection, QString workDir);
    bool write(const DictionaryBuilder &builder, QString *error);

    static QString createDico();
    static QString createAnagrammes();
    static QString createCitations();

private:
    db::Connection &m_connection;
    QString m_workDir;
};
