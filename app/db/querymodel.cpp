/*
 * Shows a query's rows to Qt views without copying them. The row and column counts are cached at
 * each rowsReset, while values and field names are read from the query on demand. The cursor is
 * linked both ways: setCurrentRow moves the query, and the query's moves come out as
 * currentRowChanged.
 */
#include "querymodel.h"
#include "query.h"

#include <QLocale>

namespace db {

QueryModel::QueryModel(Query *query, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
{
    // The counts change only between the begin and end calls, so that views drop their old indexes
    // first. Both are 0 until the first rowsReset.
    connect(query, &Query::rowsReset, this, [this] {
        beginResetModel();
        m_rows = m_query ? m_query->recordCount() : 0;
        m_columns = m_query ? m_query->fieldCount() : 0;
        endResetModel();
    });
    connect(query, &Query::currentChanged, this, &QueryModel::currentRowChanged);
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!m_query || !index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const FieldDef &def = m_query->field(index.column());
        if (def.kind == FieldKind::Float) {
            const QVariant v = m_query->value(index.row(), index.column());
            if (!v.isValid())
                return QString();
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0,3.
            return QLocale(QLocale::French).toString(v.toDouble(), 'g', 15);
        }
        return m_query->text(index.row(), index.column());
    }
    if (role == Qt::EditRole)
        return m_query->value(index.row(), index.column());
    return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_query)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section >= 0 && section < m_columns)
            return m_query->field(section).name;
        return {};
    }
    return {};
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int QueryModel::columnOf(const QString &fieldName) const
{
    return m_query ? m_query->fieldIndex(fieldName) : -1;
}

void QueryModel::setCurrentRow(int row)
{
    // A view that answers currentRowChanged by calling this with the same row does not move the
    // cursor again.
    if (m_query && row != m_query->recNo())
        m_query->moveTo(row);
}

} // namespace db
