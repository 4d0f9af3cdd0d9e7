#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include "query.h"

// A read-only table model that shows chosen fields of a query as columns, in
// a given order, with titles and alignments, and marks the query's current
// row in the row indicator. Values are read from the query when a cell is
// shown, so calculated fields are evaluated only for the rows on screen.
class FieldColumnsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    FieldColumnsModel(db::Query *query, QList<Column> columns, QObject *parent = nullptr);

    db::Query *query() const { return m_query; }
    QString fieldName(int column) const { return m_columns.value(column).field; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void reset();

    QPointer<db::Query> m_query;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes; // per column, the query's field index or -1
    int m_rows = 0;
    int m_current = -1;
};
