#pragma once

#include "connection.h"
#include "field.h"
#include "searchrequest.h"

#include <QString>
#include <QStringList>

#include <vector>

// What a result query sends the server: the statement as it was given, or,
// for a search given with what it is and read through declared fields, its
// equivalent form (searchplan.h), from what the connection has learned of
// the dictionary's tables (its SchemaCache: columns, indexes, search table,
// lists of rows). The result query (query.h) holds the rows, the cursor and
// the sort; this is the planning it asks for when it opens.
namespace db::searchsending {

struct Sending
{
    QString sql; // the statement to send
    // Where there is one, the same statement with the columns read for
    // every row joined in one value (Connection::selectJoined), and those
    // columns.
    QString joined;
    QStringList joinedColumns;
    // The columns read by row are left out of both: read by the row's id.
    bool lazy = false;
};

// What to send for the statement `sql`: search, the search it was written
// for (null: none); quotationWord, the word of a quotation lookup (null:
// none); declared, the query's declared fields; planning off sends the
// statement as it is.
Sending sending(Connection &connection, const QString &sql, const search::Statement *search,
                const QString *quotationWord, const std::vector<FieldDef> &declared, bool planning);

} // namespace db::searchsending
