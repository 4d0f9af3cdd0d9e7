/*
 * Gives two fixed SQL statements, each with the list of fields its query declares. The grid list
 * wraps the dictionary schema's columns between calculated fields, while the quotation list is
 * spelled out by hand. Each list is built once and handed out by reference.
 */
#include "queryfields.h"

#include "dictionaryschema.h"

namespace queryfields {

using db::FieldKind;

QString gridStatement()
{
    return QStringLiteral("SELECT * FROM dico LIMIT 1;");
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Position matters: the two calculated fields come before the schema's columns, JOKER
// and RIME after them.
const std::vector<db::FieldDef> &gridFields()
{
    static const std::vector<db::FieldDef> fields = [] {
        std::vector<db::FieldDef> list = {{QStringLiteral("POINT"), FieldKind::Calculated, 2},
                                          {QStringLiteral("TAILLE"), FieldKind::Calculated, 2}};
        for (const db::dictionaryschema::Column &column : db::dictionaryschema::gridColumns())
            list.push_back({column.name, column.kind, column.size});
        // The letters the blanks of a Scrabble rack play.
        list.push_back({QStringLiteral("JOKER"), FieldKind::Calculated, 2});
        // The rhyme's quality (its number: rhyme::Quality).
        list.push_back({QStringLiteral("RIME"), FieldKind::Calculated, 1});
        return list;
    }();
    return fields;
}

QString quotationStatement()
{
    return QStringLiteral("SELECT * FROM citations LIMIT 1;");
}

// These columns are not taken from the dictionary schema, so a change to the table citations has
// to be repeated here.
const std::vector<db::FieldDef> &quotationFields()
{
    static const std::vector<db::FieldDef> fields = {
        {QStringLiteral("genre"), FieldKind::Text, 50},
        {QStringLiteral("rubrique"), FieldKind::Text, 100},
        {QStringLiteral("citation"), FieldKind::Text, 0},
        {QStringLiteral("auteur"), FieldKind::Text, 100},
    };
    return fields;
}

} // namespace queryfields
