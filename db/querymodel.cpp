/*
 * Presents a query's fetched rows to Qt views, keeping its own copy of the row count, the cursor
 * position and the column-to-field mapping. A reset rebuilds that copy whenever the query's rows
 * or order change, while cell values are still read from the query on demand. Cursor moves go one
 * way round: a view asks the query to move, and the query's signal then updates the marker here
 * and is passed on to the views.
 */
#include "querymodel.h"

#include <QLocale>

namespace db {

QueryModel::QueryModel(Query *query, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_chosen(std::move(columns))
{
    connect(query, &Query::rowsReset, this, &QueryModel::reset);
    connect(query, &Query::currentChanged, this, &QueryModel::currentChanged);
    // The query may already be open, and its earlier rowsReset was not heard here.
    reset();
}

void QueryModel::reset()
{
    beginResetModel();
    m_rows = m_query ? m_query->recordCount() : 0;
    m_current = m_query ? m_query->recNo() : -1;
    m_columns = m_chosen;
    // Rebuilt from the query at each reset, since another statement can bring other fields.
    if (m_columns.isEmpty() && m_query) {
        for (int f = 0; f < m_query->fieldCount(); ++f)
            m_columns.append({m_query->field(f).name, m_query->field(f).name, Qt::AlignLeft});
    }
    m_fieldIndexes.clear();
    for (const Column &column : std::as_const(m_columns))
        m_fieldIndexes.append(m_query ? m_query->fieldIndex(column.field) : -1);
    endResetModel();
}

void QueryModel::currentChanged(int row)
{
    const int previous = m_current;
    m_current = row;
    // Either row can be -1 (no current row), which has no header to repaint.
    if (previous >= 0 && previous < m_rows)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (row >= 0 && row < m_rows)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}

QString QueryModel::fieldName(int column) const
{
    return m_columns.value(column).field;
}

int QueryModel::columnOf(const QString &fieldName) const
{
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!m_query || !index.isValid() || index.row() >= m_rows)
        return {};
    const int field = m_fieldIndexes.value(index.column(), -1);
    // A chosen column whose field the query lacks stays in place with blank cells.
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as "0,3", not
        // 0,30000000000000004. The edit role keeps the unformatted value.
        if (m_query->field(field).kind == FieldKind::Float) {
            const QVariant v = m_query->value(index.row(), field);
            return v.isValid() ? QLocale(QLocale::French).toString(v.toDouble(), 'g', 15) : QString();
        }
        return m_query->text(index.row(), field);
    case Qt::EditRole: return m_query->value(index.row(), field);
    case Qt::TextAlignmentRole: return QVariant::fromValue(m_columns.at(index.column()).alignment | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_columns.value(section).title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    if (role == Qt::DisplayRole)
        return section == m_current ? QStringLiteral("\u25B6") : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void QueryModel::setCurrentRow(int row)
{
    // Moving to the row already current would run the after-scroll handler again, for instance
    // when a view answers currentRowChanged by selecting that row.
    if (m_query && row != m_query->recNo())
        m_query->moveTo(row);
}

} // namespace db
