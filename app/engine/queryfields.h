#pragma once

#include "field.h"

#include <QString>

#include <vector>

// The window's two data-bound queries as declared before their first
// search: the statement they hold and the fields they give, in order.
namespace queryfields {

// The result grid's query: two calculated fields (score and length), the
// dictionary's fields (db/dictionaryschema.h), then the calculated letters
// of the blanks and rhyme quality (its number: rhyme::Quality).
QString gridStatement();
const std::vector<db::FieldDef> &gridFields();

// The word page's quotation query.
QString quotationStatement();
const std::vector<db::FieldDef> &quotationFields();

} // namespace queryfields
