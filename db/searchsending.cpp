#include "searchsending.h"

#include "postings.h"
#include "searchplan.h"
#include "searchtable.h"

#include <QRegularExpression>

#include <algorithm>

namespace db::searchsending {

namespace {

// The names in one column of what a SHOW statement about a table gives
// (its columns, its indexes), each once, read once per connection (see
// SchemaCache); empty when there is no such table.
QStringList shownNames(Connection *connection, const QString &show, const QString &table, int column)
{
    const QString key = QStringLiteral("show ") + show + u' ' + table;
    const QVariant known = connection->schema().value(key);
    if (known.isValid())
        return known.toStringList();
    QStringList names;
    try {
        if (std::unique_ptr<ResultSet> rs = connection->select(QStringLiteral("SHOW %1 FROM %2").arg(show, table))) {
            for (int r = 0; r < rs->rowCount(); ++r) {
                const QString name = QString::fromLatin1(rs->cell(r, column));
                if (!names.contains(name))
                    names << name;
            }
        }
    } catch (const DatabaseError &) {
        names.clear();
    }
    connection->schema().setValue(key, names);
    return names;
}

QStringList tableColumns(Connection *connection, const QString &table)
{
    return shownNames(connection, QStringLiteral("COLUMNS"), table, 0);
}

QStringList tableIndexes(Connection *connection, const QString &table)
{
    return shownNames(connection, QStringLiteral("INDEX"), table, 2);
}

// The index the server reads dico through for a statement as it is
// written, as a hint that makes the search table read the same way:
// nothing when the server says more than one table or index, or names an
// index the search table does not have.
std::optional<QString> sameAccess(Connection *connection, const QString &sql)
{
    try {
        std::unique_ptr<ResultSet> rs = connection->select(QStringLiteral("EXPLAIN ") + sql);
        if (!rs || rs->rowCount() != 1)
            return std::nullopt;
        for (int c = 0; c < rs->columnCount(); ++c) {
            if (rs->column(c).name.compare(QLatin1String("key"), Qt::CaseInsensitive) != 0)
                continue;
            const char *index = rs->cell(0, c);
            if (!index)
                return QStringLiteral("USE INDEX ()");
            const QString name = QString::fromLatin1(index);
            static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!plainName.match(name).hasMatch()
                || !tableIndexes(connection, searchtable::name()).contains(name, Qt::CaseInsensitive))
                return std::nullopt;
            return QStringLiteral("FORCE INDEX (%1)").arg(name);
        }
    } catch (const DatabaseError &) {
        if (!connection->isConnected())
            throw;
    }
    return std::nullopt;
}

// True when the dictionary on this connection has the table; looked up
// once per connection.
bool hasTable(Connection *connection, const QString &table)
{
    const QString key = QStringLiteral("table ") + table;
    const QVariant known = connection->schema().value(key);
    if (known.isValid())
        return known.toBool();
    bool found = false;
    try {
        std::unique_ptr<ResultSet> tables = connection->select(QStringLiteral("SHOW TABLES LIKE \"%1\"").arg(table));
        found = tables && tables->rowCount() > 0;
    } catch (const DatabaseError &) {
        found = false;
    }
    connection->schema().setValue(key, found);
    return found;
}

// Above this many rows on the lists of rows by piece of spelling a search
// reads the whole table instead: a row read by its id costs about forty
// times a row of the scan (and the server's range reader runs out of room
// on several tens of thousands of ids). 0 when the dictionary on this
// connection has no lists; looked up once per connection.
size_t candidateCap(Connection *connection)
{
    const QString key = QStringLiteral("candidate cap");
    const QVariant known = connection->schema().value(key);
    if (known.isValid())
        return size_t(known.toULongLong());
    size_t cap = 0;
    try {
        if (hasTable(connection, postings::tableName())) {
            std::unique_ptr<ResultSet> rows = connection->select(QStringLiteral("SELECT MAX(id) FROM dico"));
            const qint64 count = rows && rows->rowCount() > 0 ? QByteArray(rows->cell(0, 0)).toLongLong() : 0;
            cap = size_t(std::clamp<qint64>(count / 40, 1000, 30000));
        }
    } catch (const DatabaseError &) {
        cap = 0;
    }
    connection->schema().setValue(key, qulonglong(cap));
    return cap;
}

// Above this many quotations on the lists the lookup reads the whole table:
// reading all 192,298 quotations takes about as long as reading 5,000 by
// their numbers (some 60 ms each way; "amour", whose lists hold between
// 2,500 and 5,000, takes 65 ms by the whole table and 24 ms by its lists).
constexpr size_t kQuotationCap = 5000;

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

Sending sending(Connection &connection, const QString &sql, const search::Statement *search,
                const QString *quotationWord, const std::vector<FieldDef> &declared, bool planning)
{
    Connection *const on = &connection;
    const auto asItIs = [](const QString &text) {
        Sending asIs;
        asIs.sql = text;
        return asIs;
    };
    if (planning && quotationWord && hasTable(on, postings::quotationTableName())) {
        const searchplan::Plan plan = searchplan::quotationPlan(*quotationWord, [on](const QString &pattern) {
            return postings::candidates(*on, postings::quotationTableName(), postings::trigramsOfPattern(pattern),
                                        kQuotationCap);
        });
        return asItIs(plan.sql.isEmpty() ? sql : plan.sql);
    }
    if (!planning || declared.empty() || !search)
        return asItIs(sql);
    const QStringList columns = tableColumns(on, QStringLiteral("dico"));
    if (!containsName(columns, QStringLiteral("id")))
        return asItIs(sql);
    QStringList shortColumns{QStringLiteral("id")};
    bool anyReadByRow = false;
    for (const FieldDef &def : declared) {
        if (def.kind == FieldKind::Calculated)
            continue;
        if (!containsName(columns, def.name))
            return asItIs(sql); // opening fails on the statement itself
        if (containsName(searchplan::columnsReadByRow(), def.name))
            anyReadByRow = true;
        else if (!containsName(shortColumns, def.name))
            shortColumns << def.name;
    }
    const bool keys = containsName(columns, QStringLiteral("ortho_inverse"))
        && containsName(columns, QStringLiteral("PH_inverse")) && containsName(columns, QStringLiteral("lettres"));
    const bool soundexKey = containsName(columns, QStringLiteral("sndx"));
    searchplan::SearchTable searchTable;
    if (hasTable(on, searchtable::name())) {
        const QStringList copied = tableColumns(on, searchtable::name());
        const bool holdsRows = std::all_of(shortColumns.cbegin(), shortColumns.cend(),
                                           [&](const QString &c) { return containsName(copied, c); });
        if (holdsRows) {
            searchTable.name = searchtable::name();
            for (const QString &c : columns) {
                if (!containsName(copied, c))
                    searchTable.lacking << c;
            }
            searchTable.keys = containsName(copied, QStringLiteral("ortho_inverse"))
                && containsName(copied, QStringLiteral("PH_inverse"))
                && containsName(copied, QStringLiteral("lettres"));
            searchTable.soundexKey = containsName(copied, QStringLiteral("sndx"));
            searchTable.sameAccess = [on, &sql] { return sameAccess(on, sql); };
        }
    }
    // The lists of rows by piece of spelling go with the keys.
    searchplan::Candidates candidates;
    if (const size_t cap = keys || searchTable.keys ? candidateCap(on) : 0)
        candidates = [on, cap](const QString &pattern) { return postings::candidates(*on, pattern, cap); };
    const searchplan::Plan plan = searchplan::plan(*search, shortColumns, keys, candidates, soundexKey, searchTable);
    if (plan.sql.isEmpty())
        return asItIs(sql);
    return {plan.sql, plan.joinedSql, shortColumns, anyReadByRow};
}

} // namespace db::searchsending
