#pragma once

#include <QString>
#include <QStringList>

// Relation lists (synonyms, near words, homonyms, antonyms) are stored in
// the comma-text format, items separated by a comma and a space, so that
// the program's reader gives the items back unchanged.
namespace relationlist {

QString join(const QStringList &items);

} // namespace relationlist
