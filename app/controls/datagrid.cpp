/*
 * Shows a model as read-only rows picked one at a time, and remembers which columns were shown or
 * hidden by choice. Those choices live in m_shown, apart from the header, and are applied again
 * when the model is replaced, reset or gains columns.
 */
#include "datagrid.h"

#include <QHeaderView>

namespace controls {

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
{
    m_color = clWindow;
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(16);
}

void DataGrid::setModel(QAbstractItemModel *model)
{
    // Otherwise a replaced model that lives on would keep triggering applyColumnVisibility.
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnVisibility);
        connect(model, &QAbstractItemModel::columnsInserted, this, &DataGrid::applyColumnVisibility);
    }
    applyColumnVisibility();
}

void DataGrid::setColumnShown(int column, bool shown)
{
    if (column < 0)
        return;
    // New slots hold -1, meaning no choice made: showing column 2 first gives -1, -1, 1. The
    // column need not exist in the model yet.
    if (column >= m_shown.size())
        m_shown.resize(column + 1, -1);
    m_shown[column] = shown ? 1 : 0;
    setColumnHidden(column, !shown);
}

bool DataGrid::columnShown(int column) const
{
    if (column >= 0 && column < m_shown.size() && m_shown.at(column) >= 0)
        return m_shown.at(column) == 1;
    // Without a recorded choice, the view's present state answers.
    return !isColumnHidden(column);
}

void DataGrid::applyColumnVisibility()
{
    for (int column = 0; column < m_shown.size(); ++column) {
        // Columns at -1 are left as the view has them.
        if (m_shown.at(column) >= 0)
            setColumnHidden(column, m_shown.at(column) == 0);
    }
}

void DataGrid::setTitleColor(int value)
{
    m_titleColor = value;
    QPalette palette = horizontalHeader()->palette();
    palette.setColor(QPalette::Button, colorFromBgr(value));
    horizontalHeader()->setPalette(palette);
    verticalHeader()->setPalette(palette);
}

} // namespace controls
