#include "queryfields.h"

namespace queryfields {

using db::FieldKind;

QString gridStatement()
{
    return QStringLiteral("SELECT * FROM dico LIMIT 1;");
}

const std::vector<db::FieldDef> &gridFields()
{
    static const std::vector<db::FieldDef> fields = {
        {QStringLiteral("POINT"), FieldKind::Calculated, 2}, {QStringLiteral("TAILLE"), FieldKind::Calculated, 2},
        {QStringLiteral("ortho"), FieldKind::Text, 40},      {QStringLiteral("lemme"), FieldKind::Text, 40},
        {QStringLiteral("cgram"), FieldKind::Text, 10},      {QStringLiteral("genre"), FieldKind::Text, 4},
        {QStringLiteral("nbsyll"), FieldKind::Integer, 0},   {QStringLiteral("nbanag"), FieldKind::Integer, 0},
        {QStringLiteral("freq"), FieldKind::Float, 0},       {QStringLiteral("PH"), FieldKind::Text, 25},
        {QStringLiteral("definition"), FieldKind::Text, 0},  {QStringLiteral("etymologie"), FieldKind::Text, 0},
        {QStringLiteral("antonyme"), FieldKind::Text, 0},    {QStringLiteral("synonyme"), FieldKind::Text, 0},
        {QStringLiteral("expression"), FieldKind::Text, 0},  {QStringLiteral("approchant"), FieldKind::Text, 0},
        {QStringLiteral("homonyme"), FieldKind::Text, 0},    {QStringLiteral("nblettre"), FieldKind::Integer, 0},
        {QStringLiteral("nbrime"), FieldKind::Integer, 0},   {QStringLiteral("RIME"), FieldKind::Calculated, 1},
    };
    return fields;
}

QString quotationStatement()
{
    return QStringLiteral("SELECT * FROM citations LIMIT 1;");
}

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
