#pragma once

#include "field.h"

#include <QString>
#include <QStringList>

#include <vector>

// The columns of the dictionary's table `dico`, described once: the
// dictionary builder declares and loads them from this list, the test
// dictionary declares them the same way, the result grid declares its
// fields from it and the search plan reads from it which columns are read
// row by row.
namespace db::dictionaryschema {

struct Column
{
    QString name;
    QString type; // the SQL type, NOT NULL included where the builder declares it
    FieldKind kind; // how a query reads it
    int size; // the width of its field in the grid, in characters (0: no bound)
    // A long text (only the word page shows it) or a count that searches
    // test but a result's rows are not read for: read by its row, apart.
    bool readByRow;
    // Its place among the result grid's fields (after the grid's calculated
    // ones), which keeps the order the grid has always declared; -1 when
    // the grid does not read it.
    int gridPlace;
};

// The columns in the table's order, which is the order of the builder's
// rows and of the test dictionary's files; the row number `id` and the
// search keys come after them.
const std::vector<Column> &dicoColumns();

// Their names, in order, joined by ", ".
QString dicoColumnNames();

// Their declarations, "ortho VARCHAR(40) NOT NULL, lemme ...", in order.
QString dicoColumnDeclarations();

// The names of the columns read by row.
const QStringList &columnsReadByRow();

// The columns the result grid reads, in the grid's order.
std::vector<Column> gridColumns();

} // namespace db::dictionaryschema
