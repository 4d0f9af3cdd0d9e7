#pragma once

#include <QString>
#include <QStringList>

// Relation lists (synonyms, near words, homonyms, antonyms) are stored as
// comma-separated text: an item holding a comma, a double quote or a
// character from code 1 to 32 goes in double quotes, inner double quotes
// doubled, so that the program's reader gives the items back unchanged.
namespace relationlist {

QString quote(const QString &item);
QString join(const QStringList &items);

} // namespace relationlist
