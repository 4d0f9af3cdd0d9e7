#pragma once

#include <QString>
#include <QStringList>

// Title clicks of the result grid: the sort order cycle of one
// column (not sorted, ascending, descending, not sorted) and the glyph state.
namespace grid {

// The sort order after a click on the title of field, given the current
// sort order. items and words are the window's two working lists.
QString ToggleColumnSort(const QString &order, const QString &field, QStringList &items, QStringList &words);

// The glyph index of field under order: 0 not sorted, 1 descending, 2 ascending.
int SortStateOf(const QString &order, const QString &field);

} // namespace grid
