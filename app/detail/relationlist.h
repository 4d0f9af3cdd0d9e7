#pragma once

#include <QString>
#include <QStringList>

// The relation lists of the word page (synonyms, near words, homonyms,
// antonyms) are stored as comma-separated texts; an item holding a comma or
// a space stands in double quotes, with inner double quotes doubled.
namespace detail {

// Splits such a text into its items. Commas and separator characters (codes
// 1 to 32) end an item; two commas in a row give an empty item, and so does
// a comma at the very end.
QStringList SplitRelationList(const QString &text);

// Joins items into a text that SplitRelationList reads back exactly.
QString JoinRelationList(const QStringList &items);

} // namespace detail
