#pragma once

#include "query.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

// A read-only table model over a query: one row per fetched row in shown
// (sorted) order, and as columns either chosen fields (with titles and
// alignments, in a given order) or every field of the query. Values are read
// when a cell is shown, so calculated fields are evaluated only for the rows
// on screen. The row header marks the query's current row. Views move the
// cursor through setCurrentRow; the query's own moves are reported by
// currentRowChanged.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // With no columns, every field of the query is a column, titled by its
    // name.
    explicit QueryModel(Query *query, QList<Column> columns = {}, QObject *parent = nullptr);

    Query *query() const { return m_query; }
    // The field shown in a column.
    QString fieldName(int column) const;
    // Index of the column of a field (without regard to case), -1 if none.
    int columnOf(const QString &fieldName) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Moves the query's cursor (raising its after-scroll notification).
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void reset();
    void currentChanged(int row);

    QPointer<Query> m_query;
    QList<Column> m_chosen; // as given; empty for every field
    QList<Column> m_columns; // the columns shown
    QList<int> m_fieldIndexes; // per column, the query's field index or -1
    int m_rows = 0;
    int m_current = -1;
};

} // namespace db
