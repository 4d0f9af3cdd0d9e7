#pragma once

#include <QString>
#include <QStringList>

// A list kept as one comma-separated text: items that hold a space, a
// comma, a double quote or a control character are enclosed in double
// quotes, with inner double quotes doubled.
namespace CommaText {

// The items of the text. Commas and characters with codes 1 to 32 both end
// an unquoted item; a comma followed by spaces gives no empty item, two
// commas in a row give one, and a comma at the very end gives a last empty
// item.
QStringList split(const QString &text);
// The items joined with commas, quoted where needed.
QString join(const QStringList &items);

} // namespace CommaText
