#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A list kept as one comma-separated text: items that hold a space, a
// comma, a double quote or a control character are enclosed in double
// quotes, with inner double quotes doubled.
namespace CommaText {

// The items of the text. Commas and characters with codes 1 to 32 both end
// an unquoted item; a comma followed by spaces gives no empty item, two
// commas in a row give one, and a comma at the very end gives a last empty
// item.
QStringList split(const QString &text);
// The items joined with the separator (a comma, optionally followed by
// blanks), quoted where needed so that split gives them back: an item that
// holds a blank, a comma or a double quote, and an empty item that would
// otherwise be lost (the only one, or the last after a separator ending in
// a blank).
QString join(const QStringList &items, QStringView separator = u",");

} // namespace CommaText
