/*
 * Keeps the grid's sort order as comma-separated text such as "ortho asc,lemme desc", which
 * ToggleColumnSort() rewrites and SortStateOf() reads back, so both rely on a single space between
 * field and direction.
 */
#include "sortorder.h"

#include "textutils.h"

namespace grid {

QString ToggleColumnSort(const QString &order, const QString &field, QStringList &items, QStringList &words)
{
    TextUtils::SplitByChars(order, items, true, TextUtils::CharSet{u','});
    QString result;
    if (items.isEmpty()) {
        result = field + QStringLiteral(" asc");
    } else {
        bool matched = false;
        for (QString &item : items) {
            if (!item.contains(field, Qt::CaseInsensitive))
                continue;
            // Set even when the item is cleared below; otherwise the click that ends a descending
            // sort would add the column again as ascending.
            matched = true;
            TextUtils::SplitByChars(item, words, true, TextUtils::CharSet{u' '});
            if (words.isEmpty()) {
                item.clear();
            } else {
                // Empty when the item has no second word: such an item is kept as it stands.
                const QString direction = words.value(1);
                if (direction.contains(QStringLiteral("desc"), Qt::CaseInsensitive))
                    item.clear();
                else if (direction.contains(QStringLiteral("asc"), Qt::CaseInsensitive))
                    item = field + QStringLiteral(" desc");
            }
        }
        for (const QString &item : items) {
            if (!result.isEmpty())
                result += u',';
            result += item;
        }
        // A new column sorts last: "ortho asc" and a click on lemme give "ortho asc,lemme asc".
        if (!matched)
            result += u',' + field + QStringLiteral(" asc");
    }
    TextUtils::ReplaceAllNoCase(result, QStringLiteral(", asc"), QString());
    return result;
}

int SortStateOf(const QString &order, const QString &field)
{
    const QString text = u' ' + order;
    if (text.contains(field + QStringLiteral(" ASC"), Qt::CaseInsensitive))
        return 2;
    if (text.contains(field + QStringLiteral(" DESC"), Qt::CaseInsensitive))
        return 1;
    return 0;
}

} // namespace grid
