#pragma once

#include "connection.h"
#include "field.h"
#include "searchrequest.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// A read-only query whose whole result is fetched into memory when it is
// opened. It has a cursor (with an after-scroll notification), optional
// declared fields (opening fails when a declared column is missing),
// calculated fields filled by a per-row handler, and an in-memory sort
// sort order ("field dir,field dir", dir "asc" or "desc" in any case).
//
// The statement text stays as it was given (the `SQL` property). With
// declared fields, a search given with what it is (setSearch) may be sent
// to the server in an equivalent form (searchsending.h decides what is
// sent, searchplan.h writes the equivalent statement): without the columns
// read by row, with the search keys of the dictionary when it has them; the
// columns read by row (long texts, counts) are then read when that row is
// read (usually the current row only). A statement given as text alone
// (setSql) is sent as it is.
class Query : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString SQL READ sql WRITE setSql)

public:
    explicit Query(Connection *connection, QObject *parent = nullptr);
    ~Query() override;

    Connection *connection() const { return m_connection; }

    // Replaces the statement; an open query is closed.
    void setSql(const QString &sql);
    // Replaces the statement with a search's (its text is the SQL property).
    void setSearch(const search::Statement &statement);
    // The search the statement was given with, if any.
    const std::optional<search::Statement> &searchStatement() const { return m_search; }
    // Replaces the statement with the word page's lookup of the quotations
    // that hold the word (search::QuotationLookup of it).
    void setQuotationLookup(const QString &word, const QString &sql);
    QString sql() const { return m_sql; }
    // The statement the server was sent for the open result (the statement
    // itself, or its equivalent form); empty when closed.
    QString sentSql() const { return m_sentSql; }
    // Whether search statements may be sent in their equivalent form (on by
    // default; off sends every statement as it is).
    void setPlanning(bool on) { m_planning = on; }

    // Runs the statement and fetches its whole result. A statement that gives
    // no result set leaves the query closed.
    void open();
    void close();
    bool isOpen() const { return m_result != nullptr; }

    // Declared fields: when any are declared, they are the query's fields,
    // in declaration order; result columns beyond them are ignored.
    void declareField(const QString &name, FieldKind kind, int size = 0);
    void clearDeclaredFields() { m_declared.clear(); }
    // Called for each row being evaluated; it reads that row's fields and
    // sets the calculated ones with setCalculated.
    void setCalcFieldsHandler(std::function<void(Query &)> handler) { m_calcHandler = std::move(handler); }
    void setCalculated(const QString &name, const QString &value);
    // Called after every cursor move and after opening a result with rows.
    // It may raise errors; they reach the caller of the move.
    void setAfterScrollHandler(std::function<void(Query &)> handler) { m_afterScroll = std::move(handler); }

    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &field(int index) const { return m_fields[size_t(index)].def; }
    // Index of a field by name, without regard to case; -1 when absent.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // Number of rows of the open result (0 when closed).
    int recordCount() const { return int(m_order.size()); }
    // Cursor: the position of the current row in the shown (sorted) order,
    // -1 when there is none.
    int recNo() const { return m_current; }
    void first();
    void next();
    void moveTo(int row);
    bool eof() const { return m_current < 0 || m_atEnd; }

    // Values of the current row (or of the row being evaluated, inside the
    // calculated-fields handler). A missing field raises DatabaseError; NULL
    // reads as empty text or 0.
    QString text(const QString &name) const;
    qint64 integer(const QString &name) const;
    double number(const QString &name) const;
    bool isNull(const QString &name) const;

    // Value of any row in shown order (for views).
    QString text(int row, int fieldIndex) const;
    QVariant value(int row, int fieldIndex) const;

    // The distinct texts of a field at most `slack` characters shorter than
    // its longest one, over every row (to fit a column to its values); only
    // those are converted.
    QStringList longestTexts(int fieldIndex, int slack) const;

    QString sortOrder() const { return m_sortOrder; }
    // Sorts the fetched rows in memory; an empty sort order restores the
    // server's order. The sort order stays in force for later results.
    void setSortOrder(const QString &order);

signals:
    // The rows or their order changed (opened, closed, sorted).
    void rowsReset();
    // The cursor moved to another row (in shown order), or to none (-1).
    void currentChanged(int row);

private:
    struct BoundField
    {
        FieldDef def;
        int column = -1; // result column, or -1 for calculated fields
        int calcSlot = -1; // index among the calculated fields
        int lazySlot = -1; // index among the columns read row by row
    };

    int requireField(const QString &name) const;
    int rawRow() const;
    const char *cell(int raw, int fieldIndex) const;
    QString textAt(int raw, int fieldIndex) const;
    void evaluate(int raw) const;
    void applySort();
    void setCurrent(int row, bool notify);
    const char *lazyCell(int raw, int slot) const;

    Connection *m_connection;
    QString m_sql;
    // What the statement is, when it was given with it.
    std::optional<search::Statement> m_search;
    std::optional<QString> m_quotationWord;
    QString m_sentSql;
    bool m_planning = true;
    // Long texts read apart: the result column of the row number, the
    // columns' names, and the values of the last row read.
    int m_idColumn = -1;
    QStringList m_lazyNames;
    mutable int m_lazyRaw = -1;
    mutable std::unique_ptr<ResultSet> m_lazyResult;
    std::vector<FieldDef> m_declared;
    std::vector<BoundField> m_fields;
    QHash<QString, int> m_fieldByName; // exact names, for the common lookups
    std::unique_ptr<ResultSet> m_result;
    std::vector<int> m_order; // shown position -> result row
    int m_current = -1;
    bool m_atEnd = false;
    mutable int m_evaluating = -1; // result row being evaluated by the handler

    std::function<void(Query &)> m_calcHandler;
    std::function<void(Query &)> m_afterScroll;
    int m_calcCount = 0;
    // Values of the rows evaluated so far, m_calcCount a row, in the order
    // they were evaluated; m_calcRow gives a result row's place (-1 when not
    // evaluated) and is allocated at the first evaluation, not at open.
    // Equal values share one text (interned).
    mutable std::vector<QString> m_calcValues;
    mutable std::vector<int> m_calcRow;
    mutable QHash<QString, QString> m_calcInterned;

    QString m_sortOrder;
    // longestTexts of the result's own columns, which no sort changes:
    // (field index, slack) -> texts, until the query is closed.
    mutable QHash<QPair<int, int>, QStringList> m_longestTexts;
};

} // namespace db
