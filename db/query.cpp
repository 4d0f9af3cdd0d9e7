/*
 * Runs one statement at a time on a connection and gives its rows as named fields, with a current
 * row, calculated fields and a sort made in memory. open() chooses the SQL to send, binds the
 * declared fields to result columns, calculated slots or columns read later by row number, then
 * sorts and moves to the first row. Two row numbers are in use: a shown row is a place in m_order,
 * a raw row is a place in the result, and m_order leads from the first to the second. Sorting
 * changes m_order and leaves the result as it is.
 */
#include "query.h"
#include "codepage.h"
#include "searchplan.h"
#include "searchsending.h"

#include "textutils.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace db {

// The connection must not be null here; it is told of the query now and again when the query is
// destroyed.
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
    // The open result belongs to the former statement, so it goes first. The search and the
    // quotation word go too, which is why the two setters below call setSql() before storing their
    // own.
    close();
    m_sql = sql;
    m_search.reset();
    m_quotationWord.reset();
}

void Query::setSearch(const search::Statement &statement)
{
    setSql(statement.sql);
    m_search = statement;
}

void Query::setQuotationLookup(const QString &word, const QString &sql)
{
    setSql(sql);
    m_quotationWord = word;
}

namespace {

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

void Query::declareField(const QString &name, FieldKind kind, int size)
{
    m_declared.push_back({name, kind, size});
}

void Query::close()
{
    // With nothing open no signal is sent, so setting the SQL of a closed query is silent.
    if (!m_result && m_fields.empty())
        return;
    m_result.reset();
    m_fields.clear();
    m_fieldByName.clear();
    m_order.clear();
    m_calcValues.clear();
    m_calcRow.clear();
    m_calcInterned.clear();
    m_calcCount = 0;
    m_longestTexts.clear();
    m_sentSql.clear();
    m_idColumn = -1;
    m_lazyNames.clear();
    m_lazyRaw = -1;
    m_lazyResult.reset();
    m_current = -1;
    m_atEnd = false;
    // The signals come once the state is cleared, so a listener that reads the query finds it
    // empty. The declared fields, the SQL and the sort order are kept for the next open().
    emit rowsReset();
    emit currentChanged(-1);
}

void Query::open()
{
    close();
    const searchsending::Sending sending
        = searchsending::sending(*m_connection, m_sql, m_search ? &*m_search : nullptr,
                                 m_quotationWord ? &*m_quotationWord : nullptr, m_declared, m_planning);
    const bool lazy = sending.lazy;
    QString sent = sending.sql;
    std::unique_ptr<ResultSet> result;
    if (!sending.joined.isEmpty()) {
        // Rows whose values cannot be told apart in one value, or a server
        // that refuses the joined form, get the columns apart.
        try {
            result = m_connection->selectJoined(sending.joined, sending.joinedColumns);
        } catch (const DatabaseError &) {
            // A refusal by the server leaves `result` null and the plain statement is sent below;
            // a lost connection is passed on, as a second statement could not succeed either.
            if (!m_connection->isConnected())
                throw;
        }
        if (result)
            sent = sending.joined;
    }
    if (!result)
        result = m_connection->select(sent);
    if (!result)
        return;
    // Records the form that gave the rows, joined or plain.
    m_sentSql = sent;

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
            // Floating is tested first, so that a column marked both floating and numeric is read
            // as Float.
            const FieldKind kind = column.floating ? FieldKind::Float
                : column.numeric                   ? FieldKind::Integer
                                                   : FieldKind::Text;
            fields.push_back({{column.name, kind, 0}, c, -1});
        }
    } else {
        for (const FieldDef &def : m_declared) {
            if (def.kind == FieldKind::Calculated) {
                // A calculated field has no result column; its slot is its place among the values
                // kept for one row.
                fields.push_back({def, -1, calcCount++});
                continue;
            }
            if (lazy && containsName(searchplan::columnsReadByRow(), def.name)) {
                BoundField f{def, -1, -1};
                // The slot is the name's place in m_lazyNames, which is also its column in the
                // SELECT that lazyCell() builds from those names.
                f.lazySlot = int(m_lazyNames.size());
                m_lazyNames << def.name;
                fields.push_back(f);
                continue;
            }
            const int column = columnOf(def.name);
            if (column < 0)
                throw DatabaseError(
                    QStringLiteral("Le champ « %1 » est introuvable dans le résultat de la requête.").arg(def.name));
            fields.push_back({def, column, -1});
        }
    }

    // Must come before the result is moved into m_result, since columnOf() reads it through the
    // local pointer.
    if (lazy)
        m_idColumn = columnOf(QStringLiteral("id"));
    m_fields = std::move(fields);
    m_fieldByName.clear();
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fieldByName.insert(m_fields[i].def.name, int(i));
    m_result = std::move(result);
    m_calcCount = calcCount;
    const size_t rows = size_t(m_result->rowCount());
    m_order.resize(rows);
    for (size_t i = 0; i < rows; ++i)
        m_order[i] = int(i);
    // Sorting needs the fields, the result and m_order in place, and comes before the signal so
    // that listeners see the final order.
    if (!m_sortOrder.isEmpty())
        applySort();
    emit rowsReset();
    // m_current is -1 after close(), so this counts as a move and calls the after-scroll handler;
    // an empty result has no current row.
    if (rows > 0)
        setCurrent(0, true);
}

int Query::fieldIndex(const QString &name) const
{
    // The exact name is the quick path; a name in another case falls back to a scan of the fields.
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
    // While the calculated-fields handler runs, reads by name must give the row being evaluated,
    // not the current one.
    if (m_evaluating >= 0)
        return m_evaluating;
    if (m_current < 0 || m_current >= int(m_order.size()))
        return -1;
    return m_order[size_t(m_current)];
}

// Null stands for an SQL NULL, for no row and for a calculated field alike; callers that care test
// calcSlot first.
const char *Query::cell(int raw, int fieldIndex) const
{
    const BoundField &f = m_fields[size_t(fieldIndex)];
    if (raw < 0)
        return nullptr;
    if (f.lazySlot >= 0)
        return lazyCell(raw, f.lazySlot);
    if (f.column < 0)
        return nullptr;
    return m_result->cell(raw, f.column);
}

// A row's columns read by row, read by its row number when another row than
// the last one read is asked for.
const char *Query::lazyCell(int raw, int slot) const
{
    // Only the last row read is kept, so going through many rows sends one statement for each. The
    // old row is dropped before the new one is asked for, and m_lazyRaw is set after the select:
    // if that raises, no other row's values are left under this number.
    if (m_lazyRaw != raw) {
        m_lazyResult.reset();
        m_lazyRaw = -1;
        const char *id = m_idColumn >= 0 ? m_result->cell(raw, m_idColumn) : nullptr;
        if (!id)
            return nullptr;
        // The id goes through a number, so only digits reach the SQL.
        const QString sql
            = QStringLiteral("SELECT %1 FROM dico WHERE id = %2")
                  .arg(m_lazyNames.join(QStringLiteral(", ")), QString::number(QByteArray(id).toLongLong()));
        m_lazyResult = m_connection->select(sql);
        m_lazyRaw = raw;
    }
    if (!m_lazyResult || m_lazyResult->rowCount() < 1)
        return nullptr;
    return m_lazyResult->cell(0, slot);
}

// Runs the handler once for a row, when one of its calculated fields is first read. m_calcRow
// gives the row's place among the evaluated rows, -1 for not yet. With two calculated fields, the
// third row evaluated finds four values stored, gets place 2 and owns values 4 and 5.
void Query::evaluate(int raw) const
{
    if (m_calcCount == 0 || !m_calcHandler)
        return;
    if (m_calcRow.empty())
        m_calcRow.assign(m_order.size(), -1);
    if (m_calcRow[size_t(raw)] >= 0)
        return;
    // The handler may read a calculated field of another row, which comes back here; the row under
    // evaluation is therefore put back afterwards, also when the handler throws.
    const int saved = m_evaluating;
    m_evaluating = raw;
    // The row's place and its empty values must exist before the handler runs, because
    // setCalculated() writes straight into them.
    m_calcRow[size_t(raw)] = int(m_calcValues.size() / size_t(m_calcCount));
    m_calcValues.resize(m_calcValues.size() + size_t(m_calcCount));
    try {
        m_calcHandler(const_cast<Query &>(*this));
    } catch (...) {
        m_evaluating = saved;
        throw;
    }
    m_evaluating = saved;
}

// Has an effect only on a calculated field and during the handler; otherwise the value is ignored.
// A name that is not a field raises DatabaseError.
void Query::setCalculated(const QString &name, const QString &value)
{
    const int index = requireField(name);
    const BoundField &f = m_fields[size_t(index)];
    if (f.calcSlot < 0 || m_evaluating < 0)
        return;
    // The values repeat ("05", "12"): one shared text for each.
    auto interned = m_calcInterned.constFind(value);
    if (interned == m_calcInterned.constEnd())
        interned = m_calcInterned.insert(value, value);
    m_calcValues[size_t(m_calcRow[size_t(m_evaluating)]) * size_t(m_calcCount) + size_t(f.calcSlot)] = interned.value();
}

QString Query::textAt(int raw, int fieldIndex) const
{
    if (raw < 0)
        return {};
    const BoundField &f = m_fields[size_t(fieldIndex)];
    if (f.calcSlot >= 0) {
        // A handler that reads a calculated field of its own row gets what it has set so far, or
        // an empty text.
        if (raw != m_evaluating)
            evaluate(raw);
        if (m_calcRow.empty() || m_calcRow[size_t(raw)] < 0)
            return {};
        return m_calcValues[size_t(m_calcRow[size_t(raw)]) * size_t(m_calcCount) + size_t(f.calcSlot)];
    }
    const char *bytes = cell(raw, fieldIndex);
    // NULL reads as an empty text here; isNull() tells the two apart.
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
    // A text that is not a whole number is read as a decimal and rounded: "12.6" gives 13, and a
    // text that is no number gives 0.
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
    // Takes a shown row, and answers an empty text when out of range, where the reads by name
    // raise an error for an unknown field.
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
    // NULL gives an invalid QVariant, not 0 or an empty text. Calculated fields skip the test
    // because cell() has nothing for them.
    if (f.calcSlot < 0 && !cell(raw, fieldIndex))
        return {};
    const QString t = textAt(raw, fieldIndex);
    switch (f.def.kind) {
    case FieldKind::Integer: return t.toLongLong();
    case FieldKind::Float: return t.toDouble();
    default: return t;
    }
}

// Gives the distinct texts whose length is within `slack` of the longest. With lengths 12, 11 and
// 7 and a slack of 2, the texts of 12 and 11 are kept: 11 + 2 reaches 12, 7 + 2 does not.
QStringList Query::longestTexts(int fieldIndex, int slack) const
{
    QStringList texts;
    if (!m_result || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return texts;
    const BoundField &f = m_fields[size_t(fieldIndex)];
    // The result's own columns do not change until the query is closed (a
    // sort only reorders them); calculated values are measured afresh.
    const bool stored = f.column >= 0;
    if (stored) {
        // The slack is part of the key, since another slack gives another list for the same field.
        const auto known = m_longestTexts.constFind({fieldIndex, slack});
        if (known != m_longestTexts.constEnd())
            return known.value();
    }
    const int rows = m_result->rowCount();
    // One byte a character in the result's code page.
    std::vector<int> lengths(size_t(rows), 0);
    int longest = 0;
    for (int raw = 0; raw < rows; ++raw) {
        int length;
        if (f.column >= 0) {
            const char *bytes = m_result->cell(raw, f.column);
            length = bytes ? int(std::strlen(bytes)) : 0;
        } else {
            // Calculated fields and fields read by row have no bytes in the result, so they are
            // measured through their text.
            length = int(textAt(raw, fieldIndex).size());
        }
        lengths[size_t(raw)] = length;
        longest = std::max(longest, length);
    }
    QSet<QString> seen;
    for (int raw = 0; raw < rows; ++raw) {
        if (lengths[size_t(raw)] + slack < longest)
            continue;
        QString text = textAt(raw, fieldIndex);
        if (!seen.contains(text)) {
            seen.insert(text);
            texts.append(std::move(text));
        }
    }
    if (stored)
        m_longestTexts.insert({fieldIndex, slack}, texts);
    return texts;
}

void Query::setCurrent(int row, bool notify)
{
    // Cleared even when the row stays the same: asking for the only row again after the end was
    // reached must leave the end state.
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
    // Past the last row the current row does not move; only m_atEnd tells a loop to stop.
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
    // The same record stays current through the sort, so its raw row is noted before m_order
    // changes.
    const int currentRaw = rawRow();
    applySort();
    emit rowsReset();
    if (currentRaw >= 0) {
        const auto it = std::find(m_order.begin(), m_order.end(), currentRaw);
        // Set directly and not through setCurrent(): the signal must go out even if the place is
        // unchanged, and the after-scroll handler is not called as the record is the same.
        m_current = int(it - m_order.begin());
        emit currentChanged(m_current);
    }
}

namespace {

// Dictionary order on the result's Windows-1252 bytes, without converting
// them: the texts folded (accents, case) first, then as they are, each
// character compared as its UTF-16 code unit; the same order as comparing
// FoldAccents(t).toLower() + QChar(0) + t. Unusable when a character folds
// to more or less than one.
struct ByteOrder
{
    // Both tables are indexed by the byte; entry 0 stays unused because a zero byte ends the text.
    char16_t folded[256] = {};
    char16_t plain[256] = {};
    bool usable = true;

    int compareBy(const char16_t *table, const uchar *x, const uchar *y) const
    {
        for (;; ++x, ++y) {
            // The end counts as 0, below every letter of a usable table, so "mer" comes before
            // "mers".
            const char16_t a = *x ? table[*x] : 0, b = *y ? table[*y] : 0;
            if (a != b)
                return a < b ? -1 : 1;
            if (!*x || !*y)
                return 0;
        }
    }
    int compare(const char *a, const char *b) const
    {
        // NULL compares as an empty text.
        const uchar *x = reinterpret_cast<const uchar *>(a ? a : "");
        const uchar *y = reinterpret_cast<const uchar *>(b ? b : "");
        const int c = compareBy(folded, x, y);
        return c != 0 ? c : compareBy(plain, x, y);
    }
    // The folded letters' places in their order (0 for the end of the
    // text, which comes first), eight of them in one number: two texts whose
    // keys differ compare as their keys do; equal keys say nothing.
    uchar foldedRank[256] = {};
    uchar plainRank[256] = {};
    // The length must be at most 8. Ranks 5 and 7 give 0x0507, moved up to 0x0507000000000000, so
    // that the first letter weighs most and a shorter text comes first. Length 0 is answered apart
    // because a shift by 64 bits is undefined.
    static quint64 keyOf(const uchar *rank, const uchar *x, int length)
    {
        quint64 key = 0;
        for (int i = 0; i < length; ++i)
            key = (key << 8) | rank[x[i]];
        return length == 0 ? 0 : key << (8 * (8 - length));
    }
    // A text of at most eight letters has a second key, of its letters as
    // written: two such texts with equal first keys compare as their second
    // keys do (this spares the letter-by-letter comparison of equal texts).
    struct Keys
    {
        quint64 folded = 0;
        quint64 plain = 0;
        bool whole = false; // the text has at most eight letters
    };
    Keys keys(const char *text) const
    {
        const uchar *x = reinterpret_cast<const uchar *>(text ? text : "");
        int length = 0;
        // Nine letters are enough to know that a text is longer than eight, so long texts are not
        // scanned to their end.
        while (length < 9 && x[length])
            ++length;
        Keys k;
        k.whole = length <= 8;
        k.folded = keyOf(foldedRank, x, std::min(length, 8));
        if (k.whole)
            k.plain = keyOf(plainRank, x, length);
        return k;
    }
};

const ByteOrder &byteOrder()
{
    static const ByteOrder order = [] {
        ByteOrder o;
        for (int b = 1; b < 256; ++b) {
            const char byte = char(b);
            const QString c = codepage::fromWindows1252(&byte, 1);
            const QString f = TextUtils::FoldAccents(c).toLower();
            // The tables hold one code unit a byte, and 0 is reserved for the end of a text. One
            // byte that does not fit makes applySort() compare ranks of converted texts instead.
            if (c.size() != 1 || f.size() != 1 || c[0].unicode() == 0 || f[0].unicode() == 0) {
                o.usable = false;
                break;
            }
            o.plain[b] = c[0].unicode();
            o.folded[b] = f[0].unicode();
        }
        // At most 255 distinct letters: each has a place from 1.
        auto places = [](const char16_t *table, uchar *rank) {
            std::vector<char16_t> letters(table + 1, table + 256);
            std::sort(letters.begin(), letters.end());
            letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
            // Place among the distinct letters, from 1: for letters a, a, b the ranks are 1, 1, 2.
            // Bytes that fold to the same letter thus share a rank.
            for (int b = 1; b < 256; ++b)
                rank[b] = uchar(1 + (std::lower_bound(letters.begin(), letters.end(), table[b]) - letters.begin()));
        };
        places(o.folded, o.foldedRank);
        places(o.plain, o.plainRank);
        return o;
    }();
    return order;
}

// Each text's place among the distinct texts in QString order: equal
// texts share a place, so comparing places compares the texts.
std::vector<int> ranksOf(const std::vector<QString> &texts)
{
    // Texts b, a, b have the distinct texts a, b and get ranks 1, 0, 1. The strings are compared
    // while sorting the distinct ones; the rows then compare as integers.
    QHash<QString, int> places;
    for (const QString &text : texts)
        places.insert(text, 0);
    QStringList distinct = places.keys();
    std::sort(distinct.begin(), distinct.end());
    for (qsizetype i = 0; i < distinct.size(); ++i)
        places[distinct[i]] = int(i);
    std::vector<int> ranks(texts.size());
    for (size_t r = 0; r < texts.size(); ++r)
        ranks[r] = places.value(texts[r]);
    return ranks;
}

} // namespace

// Rebuilds m_order from m_sortOrder: "freq desc, ortho" sorts by falling freq, then by rising
// ortho. Needs an open result with its fields bound and m_order sized.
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
        // A name that is no field of this query is passed over, and the other keys still count.
        if (field < 0)
            continue;
        const bool descending = words.size() > 1 && words.at(1).compare(u"desc", Qt::CaseInsensitive) == 0;
        keys.push_back({field, descending});
    }

    // Starts again from the result's own order, so the outcome does not depend on earlier sorts
    // and an empty sort order brings that order back.
    const size_t rows = size_t(m_result->rowCount());
    for (size_t i = 0; i < rows; ++i)
        m_order[i] = int(i);
    // Calculated fields are evaluated again by a sort.
    std::fill(m_calcRow.begin(), m_calcRow.end(), -1);
    // The places in m_calcRow point into these values, so both are emptied together.
    m_calcValues.clear();
    if (keys.empty())
        return;

    // One column of comparable values per key, computed once: numbers;
    // the text columns of the result compared in place, from their bytes,
    // after a key of their first letters; other texts as their rank among
    // the column's distinct texts.
    struct Column
    {
        bool numeric = false;
        int raw = -1; // result column compared in place
        std::vector<double> numbers;
        std::vector<ByteOrder::Keys> prefixes; // raw: the first letters
        std::vector<int> ranks;
    };
    const ByteOrder &order = byteOrder();
    std::vector<Column> columns(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        const BoundField &f = m_fields[size_t(keys[k].field)];
        Column &column = columns[k];
        // Chosen by the field's kind, so that 9 comes before 10, which comparing texts would
        // reverse.
        column.numeric = f.def.kind == FieldKind::Integer || f.def.kind == FieldKind::Float;
        if (column.numeric) {
            column.numbers.resize(rows);
            for (size_t r = 0; r < rows; ++r) {
                const char *bytes = cell(int(r), keys[k].field);
                // NULL comes before every number in a rising sort and after them in a falling one.
                column.numbers[r] = bytes ? std::strtod(bytes, nullptr) : -std::numeric_limits<double>::infinity();
            }
        } else if (f.column >= 0 && order.usable) {
            // The pointers into the result stay valid during the sort, as only m_order is changed.
            column.raw = f.column;
            column.prefixes.resize(rows);
            for (size_t r = 0; r < rows; ++r)
                column.prefixes[r] = order.keys(m_result->cell(int(r), f.column));
        } else if (f.calcSlot >= 0) {
            // Reading the texts evaluates the handler for every row. These texts are compared as
            // they are, without folding accents or case.
            std::vector<QString> texts(rows);
            for (size_t r = 0; r < rows; ++r)
                texts[r] = textAt(int(r), keys[k].field);
            column.ranks = ranksOf(texts);
        } else {
            // Dictionary order: accents and case count only to break ties.
            std::vector<QString> texts(rows);
            // Reached by the columns read by row, and by result columns when the byte tables are
            // not usable. The zero character between the two parts sorts below any letter, so a
            // shorter folded text comes first before the original spelling is looked at.
            for (size_t r = 0; r < rows; ++r) {
                const QString t = textAt(int(r), keys[k].field);
                texts[r] = TextUtils::FoldAccents(t).toLower() + QChar(0) + t;
            }
            column.ranks = ranksOf(texts);
        }
    }
    // A stable sort leaves rows that are equal on every key in the result's order.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const Column &column = columns[k];
            int c;
            if (column.numeric) {
                const double x = column.numbers[size_t(a)], y = column.numbers[size_t(b)];
                c = x < y ? -1 : (x > y ? 1 : 0);
            } else if (column.raw >= 0) {
                const ByteOrder::Keys &x = column.prefixes[size_t(a)], &y = column.prefixes[size_t(b)];
                // Different first keys settle it. With equal ones, "ete" and "été" are both whole
                // and their second keys put "ete" first. If either text is longer than eight
                // letters, the keys cannot decide and the bytes are compared in full.
                if (x.folded != y.folded)
                    c = x.folded < y.folded ? -1 : 1;
                else if (x.whole && y.whole)
                    c = x.plain < y.plain ? -1 : (x.plain > y.plain ? 1 : 0);
                else
                    c = order.compare(m_result->cell(a, column.raw), m_result->cell(b, column.raw));
            } else {
                const int x = column.ranks[size_t(a)], y = column.ranks[size_t(b)];
                c = x < y ? -1 : (x > y ? 1 : 0);
            }
            // The first key that differs decides, and its direction reverses that key alone. Equal
            // rows must give false in both directions, as the sort requires a strict order.
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
}

} // namespace db
