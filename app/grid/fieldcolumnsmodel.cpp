/*
 * Presents rows of a db::Query as table cells, keeping only the row count, the current row and one
 * field index per column; the values stay in the query. The query's signals drive the updates:
 * rowsReset rebuilds these three through reset, while currentChanged only moves the row marker.
 * The cell and header methods then answer from that state.
 */
#include "fieldcolumnsmodel.h"

#include "query.h"

#include <QLocale>

FieldColumnsModel::FieldColumnsModel(db::Query *query, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_columns(std::move(columns))
{
    connect(query, &db::Query::rowsReset, this, &FieldColumnsModel::reset);
    // The new row is stored before the signals go out, because a view answers them by calling
    // headerData, which compares with m_current. Only the headers of the row left and the row
    // entered are announced, so the cells need no refresh. The range tests skip -1 and rows beyond
    // the last reset's count.
    connect(query, &db::Query::currentChanged, this, [this](int row) {
        const int previous = m_current;
        m_current = row;
        if (previous >= 0 && previous < m_rows)
            emit headerDataChanged(Qt::Vertical, previous, previous);
        if (row >= 0 && row < m_rows)
            emit headerDataChanged(Qt::Vertical, row, row);
    });
    // The query may already have rows, and the connections above report only later changes.
    reset();
}

void FieldColumnsModel::reset()
{
    // The count, marker and indexes change together between the begin and end calls, so no view
    // sees a new row count with old field indexes.
    beginResetModel();
    m_rows = m_query ? m_query->recordCount() : 0;
    m_current = m_query ? m_query->recNo() : -1;
    m_fieldIndexes.clear();
    // One entry is appended per column, even when it is -1, so that positions in the two lists
    // keep matching.
    for (const Column &column : m_columns)
        m_fieldIndexes.append(m_query ? m_query->fieldIndex(column.field) : -1);
    endResetModel();
}

int FieldColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int FieldColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant FieldColumnsModel::data(const QModelIndex &index, int role) const
{
    // The QPointer becomes null when the query is destroyed, while m_rows keeps its last count;
    // the cells then turn empty.
    if (!m_query || !index.isValid() || index.row() >= m_rows)
        return {};
    const int field = m_fieldIndexes.value(index.column(), -1);
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // Floats are formatted here for the French decimal comma, with at most 15 significant
        // digits: 2.5 shows as 2,5. An invalid value gives an empty cell instead of 0.
        if (m_query->field(field).kind == db::FieldKind::Float) {
            const QVariant v = m_query->value(index.row(), field);
            return v.isValid() ? QLocale(QLocale::French).toString(v.toDouble(), 'g', 15) : QString();
        }
        return m_query->text(index.row(), field);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns.at(index.column()).alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FieldColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_columns.value(section).title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    // Rows other than the current one get an empty string, so the indicator shows no row numbers.
    if (role == Qt::DisplayRole)
        return section == m_current ? QStringLiteral("\u25B6") : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags FieldColumnsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
