#pragma once

#include <QString>

namespace db {

// What a field holds, as the program reads it.
enum class FieldKind {
    Text, // text of any length
    Integer, // whole number
    Float, // floating-point number
    Calculated, // text filled in memory by the query's calculated-fields handler
};

struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0; // characters, for text and calculated fields
};

} // namespace db
