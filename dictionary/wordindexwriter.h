#pragma once

#include <QString>

namespace db {
class Connection;
}

// Makes the word index (db/wordindex.h) of the dictionary open on the
// connection: reads the short columns of `dico` as the server holds them,
// the server's collation weights and the bytes its SOUNDEX takes as
// letters, writes the file (through a temporary file, renamed at the end)
// and records the tables' identity in the table `empreinte_index`.
namespace wordindexwriter {

// The connection must have the dictionary's database selected.
bool write(db::Connection &connection, const QString &path, QString *error);

} // namespace wordindexwriter
