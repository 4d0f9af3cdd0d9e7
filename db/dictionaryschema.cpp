/*
 * Holds one static list of the columns of `dico` and derives other views of it: the names and the
 * declarations as SQL text, the names read by row, and the grid's columns. The derived functions
 * go through dicoColumns(), so a change to one entry reaches them together. The order of the
 * entries is the table's order, and the grid's order is kept apart in gridPlace.
 */
#include "dictionaryschema.h"

#include <algorithm>

namespace db::dictionaryschema {

// The last two values of an entry are readByRow and gridPlace. The list is built on the first call
// and kept until the program ends, so references to it stay valid.
const std::vector<Column> &dicoColumns()
{
    // The pronunciation code tells phonemes apart by letter case (S and s,
    // E and e): PH compares in binary.
    static const std::vector<Column> columns = {
        {QStringLiteral("ortho"), QStringLiteral("VARCHAR(40) NOT NULL"), FieldKind::Text, 40, false, 0},
        {QStringLiteral("lemme"), QStringLiteral("VARCHAR(40) NOT NULL"), FieldKind::Text, 40, false, 1},
        {QStringLiteral("cgram"), QStringLiteral("VARCHAR(10) NOT NULL"), FieldKind::Text, 10, false, 2},
        {QStringLiteral("genre"), QStringLiteral("VARCHAR(4) NOT NULL"), FieldKind::Text, 4, false, 3},
        {QStringLiteral("nbsyll"), QStringLiteral("SMALLINT NOT NULL"), FieldKind::Integer, 0, false, 4},
        {QStringLiteral("nbanag"), QStringLiteral("SMALLINT NOT NULL"), FieldKind::Integer, 0, true, 5},
        {QStringLiteral("freq"), QStringLiteral("FLOAT NOT NULL"), FieldKind::Float, 0, false, 6},
        {QStringLiteral("PH"), QStringLiteral("VARCHAR(25) COLLATE latin1_bin NOT NULL"), FieldKind::Text, 25, false,
         7},
        {QStringLiteral("definition"), QStringLiteral("TEXT"), FieldKind::Text, 0, true, 8},
        {QStringLiteral("etymologie"), QStringLiteral("TEXT"), FieldKind::Text, 0, true, 9},
        {QStringLiteral("expression"), QStringLiteral("TEXT"), FieldKind::Text, 0, true, 12},
        {QStringLiteral("synonyme"), QStringLiteral("TEXT"), FieldKind::Text, 0, true, 11},
        {QStringLiteral("approchant"), QStringLiteral("TEXT"), FieldKind::Text, 0, true, 13},
        {QStringLiteral("homonyme"), QStringLiteral("TEXT"), FieldKind::Text, 0, true, 14},
        {QStringLiteral("antonyme"), QStringLiteral("TEXT"), FieldKind::Text, 0, true, 10},
        {QStringLiteral("nblettre"), QStringLiteral("SMALLINT NOT NULL"), FieldKind::Integer, 0, true, 15},
        {QStringLiteral("nbrime"), QStringLiteral("SMALLINT NOT NULL"), FieldKind::Integer, 0, true, 16},
        // The word as the export writes it.
        {QStringLiteral("mot"), QStringLiteral("VARCHAR(40) NOT NULL"), FieldKind::Text, 40, false, -1},
    };
    return columns;
}

QString dicoColumnNames()
{
    QStringList names;
    for (const Column &column : dicoColumns())
        names << column.name;
    return names.join(QStringLiteral(", "));
}

QString dicoColumnDeclarations()
{
    QStringList declarations;
    for (const Column &column : dicoColumns())
        declarations << column.name + u' ' + column.type;
    return declarations.join(QStringLiteral(", "));
}

const QStringList &columnsReadByRow()
{
    // Filtered once, on the first call, since the columns do not change while the program runs.
    static const QStringList names = [] {
        QStringList list;
        for (const Column &column : dicoColumns()) {
            if (column.readByRow)
                list << column.name;
        }
        return list;
    }();
    return names;
}

std::vector<Column> gridColumns()
{
    std::vector<Column> columns;
    for (const Column &column : dicoColumns()) {
        // Leaves out `mot`, whose place is -1.
        if (column.gridPlace >= 0)
            columns.push_back(column);
    }
    // The table's order differs from the grid's: antonyme (10), synonyme (11) and expression (12)
    // follow etymologie (9) in the grid, while the table has expression first and antonyme after
    // homonyme.
    std::sort(columns.begin(), columns.end(),
              [](const Column &a, const Column &b) { return a.gridPlace < b.gridPlace; });
    return columns;
}

} // namespace db::dictionaryschema
