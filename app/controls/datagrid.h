#pragma once

#include "controlbase.h"

#include <QTableView>
#include <QVector>

namespace controls {

// A read-only grid over a data set's rows (the result list, the
// quotations). It remembers which columns are wanted visible and applies
// that again whenever its model is replaced or reset.
class DataGrid : public QTableView
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)
    Q_PROPERTY(int TitleColor READ titleColor WRITE setTitleColor)

public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // Visibility of the column at the index (a grid column, not a field).
    void setColumnShown(int column, bool shown);
    bool columnShown(int column) const;
    void applyColumnVisibility();

    int titleColor() const { return m_titleColor; }
    void setTitleColor(int value);

private:
    QVector<int> m_shown; // -1 unknown, 0 hidden, 1 shown
    int m_titleColor = clBtnFace;
};

} // namespace controls
