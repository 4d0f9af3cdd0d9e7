/*
 * Turns spellings and LIKE patterns into pieces, writes for each piece the list of rows that hold
 * it, and reads those lists back to narrow a search. Words and patterns go through the same letter
 * and key helpers, so both sides spell a piece alike. On the writing side the pieces are gathered
 * in a hash, encoded and put into INSERT statements; on the reading side candidates() fetches the
 * lists, decodes them and keeps the ids common to them, which idCondition() can turn into SQL.
 */
#include "postings.h"

#include "codepage.h"
#include "connection.h"
#include "likepattern.h"
#include "searchkeys.h"

#include <QHash>

#include <algorithm>

namespace db::postings {

namespace {

using likepattern::Token;

// The position counts from 0 and is written from 1: length 6, position 1 and letter a give "6,2a".
QString positionKey(qsizetype length, qsizetype position, char16_t letter)
{
    return QString::number(length) + u',' + QString::number(position + 1) + QChar(letter);
}

// The letter of each character, 0 for none.
std::vector<char16_t> lettersOf(const QString &text)
{
    std::vector<char16_t> letters;
    letters.reserve(size_t(text.size()));
    for (QChar c : text)
        letters.push_back(searchkeys::letterOf(c));
    return letters;
}

// A 0 breaks the run, so "a-bcd" gives only "bcd". The bound is written i + 2 < size because
// size() - 2 would wrap round on texts shorter than three characters.
void addTrigrams(const std::vector<char16_t> &letters, QStringList *keys)
{
    for (size_t i = 0; i + 2 < letters.size(); ++i) {
        if (letters[i] && letters[i + 1] && letters[i + 2]) {
            const QChar key[3] = {QChar(letters[i]), QChar(letters[i + 1]), QChar(letters[i + 2])};
            keys->append(QString(key, 3));
        }
    }
}

// The letter of each character of a pattern; a wildcard is no letter (it
// breaks the runs of three).
std::vector<char16_t> patternLetters(const QString &pattern, bool *anyPercent)
{
    // One entry is kept for each character, wildcards included, so that without '%' an index here
    // is also the place in the word.
    std::vector<char16_t> letters;
    *anyPercent = false;
    for (const Token &t : likepattern::tokens(pattern)) {
        letters.push_back(t.wildcard ? 0 : searchkeys::letterOf(t.c));
        *anyPercent = *anyPercent || (t.wildcard && t.c == u'%');
    }
    return letters;
}

} // namespace

const QString &tableName()
{
    static const QString name = QStringLiteral("occurrences");
    return name;
}

QString createTable(const QString &table)
{
    return QStringLiteral("CREATE TABLE %1 (cle VARCHAR(8) COLLATE latin1_bin NOT NULL, "
                          "ids MEDIUMBLOB NOT NULL, PRIMARY KEY (cle)) ENGINE=MyISAM DEFAULT CHARSET=latin1")
        .arg(table);
}

const QString &quotationTableName()
{
    static const QString name = QStringLiteral("occurrences_citations");
    return name;
}

QStringList trigramsOf(const QString &text)
{
    QStringList keys;
    addTrigrams(lettersOf(text), &keys);
    keys.removeDuplicates();
    return keys;
}

QStringList trigramsOfPattern(const QString &pattern)
{
    bool anyPercent = false;
    QStringList keys;
    addTrigrams(patternLetters(pattern, &anyPercent), &keys);
    keys.removeDuplicates();
    return keys;
}

QStringList keysOfWord(const QString &ortho)
{
    const std::vector<char16_t> letters = lettersOf(ortho);
    QStringList keys;
    addTrigrams(letters, &keys);
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i])
            keys << positionKey(ortho.size(), qsizetype(i), letters[i]);
    }
    keys.removeDuplicates();
    return keys;
}

QStringList keysOfPattern(const QString &pattern)
{
    bool anyPercent = false;
    const std::vector<char16_t> letters = patternLetters(pattern, &anyPercent);
    QStringList keys;
    addTrigrams(letters, &keys);
    // Without '%' the pattern takes words of exactly its length, each
    // plain character at its place.
    if (!anyPercent) {
        // "_ou_" has no three letters in a row but still gives "4,2o" and "4,3u".
        for (size_t i = 0; i < letters.size(); ++i) {
            if (letters[i])
                keys << positionKey(qsizetype(letters.size()), qsizetype(i), letters[i]);
        }
    }
    keys.removeDuplicates();
    return keys;
}

// The ids must be positive and strictly rising: a repeated id would give a gap of 0, a zero byte
// that decode() takes for the end. Ids 5 and 300 have gaps 5 and 295; 295 is written as its low
// seven bits with the high bit set (A7), then 2, so the bytes are 05 A7 02.
QByteArray encode(const std::vector<int> &ids)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(ids.size()) * 2);
    int previous = 0;
    for (int id : ids) {
        quint32 gap = quint32(id - previous);
        previous = id;
        while (gap >= 0x80) {
            bytes += char(0x80 | (gap & 0x7F));
            gap >>= 7;
        }
        bytes += char(gap);
    }
    return bytes;
}

// With no `end`, the zero byte alone stops the loop, so the bytes must then be zero-terminated.
// For 05 A7 02, 05 gives id 5; A7 puts 0x27 in the gap and moves the shift to 7; 02 adds 256, and
// the gap of 295 gives id 300.
std::vector<int> decode(const char *bytes, const char *end)
{
    std::vector<int> ids;
    if (!bytes)
        return ids;
    int previous = 0;
    quint32 gap = 0;
    int shift = 0;
    for (const char *p = bytes; p != end && *p; ++p) {
        const quint32 b = quint32(uchar(*p));
        gap |= (b & 0x7F) << shift;
        if (b & 0x80) {
            shift += 7;
            continue;
        }
        previous += int(gap);
        ids.push_back(previous);
        gap = 0;
        shift = 0;
    }
    return ids;
}

std::vector<int> intersection(std::vector<std::vector<int>> lists)
{
    if (lists.empty())
        return {};
    // Starting from the shortest list keeps the work small, as the result can only shrink from
    // there; the loop ends as soon as nothing is left.
    std::sort(lists.begin(), lists.end(), [](const auto &a, const auto &b) { return a.size() < b.size(); });
    std::vector<int> result = std::move(lists.front());
    std::vector<int> next;
    for (size_t l = 1; l < lists.size() && !result.empty(); ++l) {
        next.clear();
        std::set_intersection(result.begin(), result.end(), lists[l].begin(), lists[l].end(), std::back_inserter(next));
        result.swap(next);
    }
    return result;
}

namespace {

// The statements that write the lists, keys in order; a list longer than
// `keepUpTo` (when not negative) is written empty.
QStringList statementsFor(const QString &table, const QHash<QString, std::vector<int>> &lists, int keepUpTo,
                          int maxBytes)
{
    // A hash has no fixed order; sorting makes the same lists give the same statements.
    QStringList keys = lists.keys();
    keys.sort();
    const QString head = QStringLiteral("INSERT INTO %1 (cle, ids) VALUES ").arg(table);
    QStringList statements;
    QString statement;
    for (const QString &key : std::as_const(keys)) {
        const std::vector<int> &ids = lists[key];
        const bool kept = keepUpTo < 0 || ids.size() <= size_t(keepUpTo);
        // Keys are digits, a comma and plain letters, so they need no escaping between the quotes.
        // A list that is not kept still gets its row, with empty bytes: candidates() must tell a
        // piece that is too common from one that no row holds.
        const QString row
            = QStringLiteral("(\"%1\",x'%2')").arg(key, kept ? QString::fromLatin1(encode(ids).toHex()) : QString());
        // The 1 is for the comma. A single row longer than the limit still goes out, in a
        // statement of its own.
        if (!statement.isEmpty() && statement.size() + row.size() + 1 > maxBytes) {
            statements << statement;
            statement.clear();
        }
        statement += statement.isEmpty() ? head + row : u',' + row;
    }
    if (!statement.isEmpty())
        statements << statement;
    return statements;
}

} // namespace

QStringList insertStatements(const QStringList &orthoById, int maxBytes)
{
    QHash<QString, std::vector<int>> lists;
    for (qsizetype i = 0; i < orthoById.size(); ++i) {
        // Rows are taken in rising id and a word gives each key once, so every list comes out
        // strictly rising, as encode() needs.
        for (const QString &key : keysOfWord(orthoById[i]))
            lists[key].push_back(int(i + 1));
    }
    return statementsFor(tableName(), lists, -1, maxBytes);
}

QStringList quotationInsertStatements(const QStringList &textById, int keepUpTo, int maxBytes)
{
    QHash<QString, std::vector<int>> lists;
    for (qsizetype i = 0; i < textById.size(); ++i) {
        for (const QString &key : trigramsOf(textById[i]))
            lists[key].push_back(int(i + 1));
    }
    // 4000 texts give a limit of 500; 400 texts would give 50 and get 100.
    if (keepUpTo < 0)
        keepUpTo = std::max(100, int(textById.size() / 8));
    return statementsFor(quotationTableName(), lists, keepUpTo, maxBytes);
}

void writeQuotationLists(Connection &connection)
{
    // The quotations are numbered in the order the table keeps them.
    connection.execute(QStringLiteral("ALTER TABLE citations ADD ") + searchkeys::quotationNumberColumn());
    std::unique_ptr<ResultSet> rows = connection.select(QStringLiteral("SELECT citation FROM citations ORDER BY id"));
    QStringList textById;
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        const char *cell = rows->cell(r, 0);
        // The place in the list decides the number (index + 1), so a quotation without text must
        // keep an empty entry or the later ones would shift.
        textById << (cell ? codepage::fromWindows1252(QByteArray(cell)) : QString());
    }
    connection.execute(createTable(quotationTableName()));
    for (const QString &sql : quotationInsertStatements(textById))
        connection.execute(sql);
}

// Ids 3, 4, 5, 9, 11, 12 give "(id IN (9,11,12) OR id BETWEEN 3 AND 5)": a run becomes a range
// from three ids on, and a pair stays in the list. The outer parentheses let the condition be
// joined to others with AND.
QString idCondition(const std::vector<int> &ids)
{
    if (ids.empty())
        return QStringLiteral("FALSE");
    QStringList single, ranges;
    for (size_t i = 0; i < ids.size();) {
        size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            ++j;
        if (j - i >= 2)
            ranges << QStringLiteral("id BETWEEN %1 AND %2").arg(ids[i]).arg(ids[j]);
        else
            for (size_t k = i; k <= j; ++k)
                single << QString::number(ids[k]);
        i = j + 1;
    }
    if (!single.isEmpty())
        ranges.prepend(QStringLiteral("id IN (") + single.join(u',') + u')');
    return ranges.size() == 1 ? ranges.front() : u'(' + ranges.join(QStringLiteral(" OR ")) + u')';
}

std::optional<std::vector<int>> candidates(Connection &connection, const QString &pattern, size_t cap)
{
    return candidates(connection, tableName(), keysOfPattern(pattern), cap);
}

// An empty vector says that no row can match; nullopt says that the lists do not help and the
// search must do without them. The keys must be distinct, because the table returns one row a key
// and the count of rows is compared with the count of keys.
std::optional<std::vector<int>> candidates(Connection &connection, const QString &table, const QStringList &keys,
                                           size_t cap)
{
    if (keys.isEmpty())
        return std::nullopt;
    std::unique_ptr<ResultSet> rs = connection.select(QStringLiteral("SELECT ids FROM %1 WHERE cle IN (\"").arg(table)
                                                      + keys.join(QStringLiteral("\",\"")) + QStringLiteral("\")"));
    if (!rs)
        return std::nullopt;
    if (rs->rowCount() < keys.size())
        return std::vector<int>(); // a piece no row holds
    std::vector<std::vector<int>> lists;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const char *ids = rs->cell(r, 0);
        if (ids && *ids) // an empty list was not kept
            lists.push_back(decode(ids));
    }
    // The pieces are all in the table but too common to have a list, so nothing can be concluded.
    if (lists.empty())
        return std::nullopt;
    std::vector<int> ids = intersection(std::move(lists));
    if (ids.size() > cap)
        return std::nullopt;
    return ids;
}

} // namespace db::postings
