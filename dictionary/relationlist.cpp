/*
 * Passes lists of related words to CommaText to build their stored text.
 */
#include "relationlist.h"

#include "commatext.h"

namespace relationlist {

QString join(const QStringList &items)
{
    return CommaText::join(items, u", ");
}

} // namespace relationlist
