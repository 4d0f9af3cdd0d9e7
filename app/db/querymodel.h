#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

class Query;

// A read-only table model over a query: one row per fetched row in shown
// (sorted) order, one column per field of the query. Views move the query's
// cursor through setCurrentRow; the query's own moves are reported by
// currentRowChanged.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QueryModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return m_query; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Index of the column of a field (without regard to case), -1 if none.
    int columnOf(const QString &fieldName) const;

    // Moves the query's cursor (raising its after-scroll notification).
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    QPointer<Query> m_query;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace db
