#include "query.h"
#include "codepage.h"

#include "textutils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace db {

Query::Query(Connection *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
    m_connection->attach(this);
}

Query::~Query()
{
    if (m_connection)
        m_connection->detach(this);
}

void Query::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

void Query::declareField(const QString &name, FieldKind kind, int size)
{
    m_declared.push_back({name, kind, size});
}

void Query::close()
{
    if (!m_result && m_fields.empty())
        return;
    m_result.reset();
    m_fields.clear();
    m_fieldByName.clear();
    m_order.clear();
    m_calcValues.clear();
    m_evaluated.clear();
    m_calcCount = 0;
    m_current = -1;
    m_atEnd = false;
    emit rowsReset();
    emit currentChanged(-1);
}

void Query::open()
{
    close();
    std::unique_ptr<ResultSet> result = m_connection->select(m_sql);
    if (!result)
        return;

    auto columnOf = [&](const QString &name) {
        for (int c = 0; c < result->columnCount(); ++c) {
            if (result->column(c).name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    };
    std::vector<BoundField> fields;
    int calcCount = 0;
    if (m_declared.empty()) {
        for (int c = 0; c < result->columnCount(); ++c) {
            const ResultSet::Column &column = result->column(c);
            const FieldKind kind = column.floating ? FieldKind::Float
                : column.numeric                   ? FieldKind::Integer
                                                   : FieldKind::Text;
            fields.push_back({{column.name, kind, 0}, c, -1});
        }
    } else {
        for (const FieldDef &def : m_declared) {
            if (def.kind == FieldKind::Calculated) {
                fields.push_back({def, -1, calcCount++});
                continue;
            }
            const int column = columnOf(def.name);
            if (column < 0)
                throw DatabaseError(QStringLiteral("Le champ « %1 » est introuvable dans le résultat de la requête.")
                                        .arg(def.name));
            fields.push_back({def, column, -1});
        }
    }

    m_fields = std::move(fields);
    m_fieldByName.clear();
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fieldByName.insert(m_fields[i].def.name, int(i));
    m_result = std::move(result);
    m_calcCount = calcCount;
    const size_t rows = size_t(m_result->rowCount());
    m_calcValues.assign(rows * size_t(calcCount), QString());
    m_evaluated.assign(rows, false);
    m_order.resize(rows);
    for (size_t i = 0; i < rows; ++i)
        m_order[i] = int(i);
    if (!m_sortOrder.isEmpty())
        applySort();
    emit rowsReset();
    if (rows > 0)
        setCurrent(0, true);
}

int Query::fieldIndex(const QString &name) const
{
    const auto exact = m_fieldByName.constFind(name);
    if (exact != m_fieldByName.constEnd())
        return exact.value();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].def.name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int Query::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Le champ « %1 » est introuvable.").arg(name));
    return index;
}

int Query::rawRow() const
{
    if (m_evaluating >= 0)
        return m_evaluating;
    if (m_current < 0 || m_current >= int(m_order.size()))
        return -1;
    return m_order[size_t(m_current)];
}

const char *Query::cell(int raw, int fieldIndex) const
{
    const BoundField &f = m_fields[size_t(fieldIndex)];
    if (raw < 0 || f.column < 0)
        return nullptr;
    return m_result->cell(raw, f.column);
}

void Query::evaluate(int raw) const
{
    if (m_calcCount == 0 || m_evaluated[size_t(raw)] || !m_calcHandler)
        return;
    const int saved = m_evaluating;
    m_evaluating = raw;
    m_evaluated[size_t(raw)] = true;
    try {
        m_calcHandler(const_cast<Query &>(*this));
    } catch (...) {
        m_evaluating = saved;
        throw;
    }
    m_evaluating = saved;
}

void Query::setCalculated(const QString &name, const QString &value)
{
    const int index = requireField(name);
    const BoundField &f = m_fields[size_t(index)];
    if (f.calcSlot < 0 || m_evaluating < 0)
        return;
    m_calcValues[size_t(m_evaluating) * size_t(m_calcCount) + size_t(f.calcSlot)] = value;
}

QString Query::textAt(int raw, int fieldIndex) const
{
    if (raw < 0)
        return {};
    const BoundField &f = m_fields[size_t(fieldIndex)];
    if (f.calcSlot >= 0) {
        if (raw != m_evaluating)
            evaluate(raw);
        return m_calcValues[size_t(raw) * size_t(m_calcCount) + size_t(f.calcSlot)];
    }
    const char *bytes = cell(raw, fieldIndex);
    if (!bytes)
        return {};
    return codepage::fromWindows1252(bytes, qsizetype(std::strlen(bytes)));
}

QString Query::text(const QString &name) const
{
    return textAt(rawRow(), requireField(name));
}

qint64 Query::integer(const QString &name) const
{
    const QString value = text(name);
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (ok)
        return n;
    return qint64(std::llround(value.toDouble()));
}

double Query::number(const QString &name) const
{
    return text(name).toDouble();
}

bool Query::isNull(const QString &name) const
{
    const int index = requireField(name);
    if (m_fields[size_t(index)].calcSlot >= 0)
        return false;
    return cell(rawRow(), index) == nullptr;
}

QString Query::text(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_order.size()) || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return {};
    return textAt(m_order[size_t(row)], fieldIndex);
}

QVariant Query::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_order.size()) || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return {};
    const int raw = m_order[size_t(row)];
    const BoundField &f = m_fields[size_t(fieldIndex)];
    if (f.calcSlot < 0 && !cell(raw, fieldIndex))
        return {};
    const QString t = textAt(raw, fieldIndex);
    switch (f.def.kind) {
    case FieldKind::Integer: return t.toLongLong();
    case FieldKind::Float: return t.toDouble();
    default: return t;
    }
}

void Query::setCurrent(int row, bool notify)
{
    m_atEnd = false;
    if (row == m_current)
        return;
    m_current = row;
    emit currentChanged(row);
    if (notify && row >= 0 && m_afterScroll)
        m_afterScroll(*this);
}

void Query::first()
{
    if (m_order.empty()) {
        m_atEnd = true;
        return;
    }
    setCurrent(0, true);
}

void Query::next()
{
    if (m_current < 0 || m_current + 1 >= int(m_order.size())) {
        m_atEnd = true;
        return;
    }
    setCurrent(m_current + 1, true);
}

void Query::moveTo(int row)
{
    if (row < 0 || row >= int(m_order.size()))
        return;
    setCurrent(row, true);
}

void Query::setSortOrder(const QString &order)
{
    m_sortOrder = order;
    if (!m_result)
        return;
    const int currentRaw = rawRow();
    applySort();
    emit rowsReset();
    if (currentRaw >= 0) {
        const auto it = std::find(m_order.begin(), m_order.end(), currentRaw);
        m_current = int(it - m_order.begin());
        emit currentChanged(m_current);
    }
}

void Query::applySort()
{
    struct Key
    {
        int field;
        bool descending;
    };
    std::vector<Key> keys;
    QStringList items;
    TextUtils::SplitByChars(m_sortOrder, items, true, TextUtils::CharSet{u','});
    for (const QString &item : items) {
        QStringList words;
        TextUtils::SplitByChars(item, words, true, TextUtils::CharSet{u' ', u'\t'});
        if (words.isEmpty())
            continue;
        const int field = fieldIndex(words.at(0));
        if (field < 0)
            continue;
        const bool descending = words.size() > 1 && words.at(1).compare(u"desc", Qt::CaseInsensitive) == 0;
        keys.push_back({field, descending});
    }

    const size_t rows = size_t(m_result->rowCount());
    for (size_t i = 0; i < rows; ++i)
        m_order[i] = int(i);
    // Calculated fields are evaluated again by a sort.
    std::fill(m_evaluated.begin(), m_evaluated.end(), false);
    if (keys.empty())
        return;

    // One column of comparable values per key, computed once.
    struct Column
    {
        bool numeric = false;
        std::vector<double> numbers;
        std::vector<QString> texts;
    };
    std::vector<Column> columns(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        const BoundField &f = m_fields[size_t(keys[k].field)];
        Column &column = columns[k];
        column.numeric = f.def.kind == FieldKind::Integer || f.def.kind == FieldKind::Float;
        if (column.numeric) {
            column.numbers.resize(rows);
            for (size_t r = 0; r < rows; ++r) {
                const char *bytes = cell(int(r), keys[k].field);
                column.numbers[r] = bytes ? std::strtod(bytes, nullptr) : -std::numeric_limits<double>::infinity();
            }
        } else if (f.calcSlot >= 0) {
            column.texts.resize(rows);
            for (size_t r = 0; r < rows; ++r)
                column.texts[r] = textAt(int(r), keys[k].field);
        } else {
            // Dictionary order: accents and case count only to break ties.
            column.texts.resize(rows);
            for (size_t r = 0; r < rows; ++r) {
                const QString t = textAt(int(r), keys[k].field);
                column.texts[r] = TextUtils::FoldAccents(t).toLower() + QChar(0) + t;
            }
        }
    }
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const Column &column = columns[k];
            int c;
            if (column.numeric) {
                const double x = column.numbers[size_t(a)], y = column.numbers[size_t(b)];
                c = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                c = column.texts[size_t(a)].compare(column.texts[size_t(b)]);
            }
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
}

} // namespace db
