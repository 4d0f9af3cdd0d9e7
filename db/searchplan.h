#pragma once

#include "searchrequest.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What the server is actually sent for a search statement of the table
// `dico`: an equivalent statement that gives the same rows in the same
// order, reads only the columns a result's rows are read for (the long texts
// and the counts are read later, row by row) and, where the dictionary has
// search keys, lets an index find the rows instead of reading the whole
// table.
//
// The plan is built from what the search is (search::Statement: the mode,
// the word, the pronunciation, the richness, the rack, the cells, one row
// per spelling) and the statement's condition, never from the statement's
// text; a statement given without its search is sent as it is. The whole
// condition is kept in the plan: an index condition derived from the search
// is added in front of it and only ever narrows the rows to a set that
// still holds every row the search takes.
namespace db::searchplan {

// The columns of `dico` read apart, row by row: the long texts, which only
// the word page shows, and the counts of anagrams, letters and rhymes, which
// searches test but a result's rows are not read for.
const QStringList &columnsReadByRow();

struct Plan
{
    QString sql; // empty when there is no plan
    bool indexed = false; // an index condition was added
    // The same rows with the short columns joined in one value, in their
    // order (Connection::selectJoined); empty where there is none.
    QString joinedSql;
};

// The ids of the rows that may match a LIKE pattern on ortho where found
// anywhere in the word, read from the dictionary's lists (postings.h):
// nothing when the lists do not narrow the rows enough.
using Candidates = std::function<std::optional<std::vector<int>>(const QString &pattern)>;

// A narrow copy of `dico` with the same rows under the same ids
// (searchtable.h), read instead of `dico` when it holds every column the
// statement reads and tests.
struct SearchTable
{
    QString name; // empty: there is none
    QStringList lacking; // the columns of dico it does not have
    bool keys = false; // it has ortho_inverse, PH_inverse and lettres
    bool soundexKey = false; // and sndx
    // A statement that gets no index condition gives its rows in the order
    // the server reads them, which depends on the index it picks for the
    // table. The index hint that makes the copy read the same way as the
    // server reads dico for the statement as written ("FORCE INDEX (ortho)",
    // "USE INDEX ()"); nothing when it cannot be told.
    std::function<std::optional<QString>()> sameAccess;
};

// shortColumns: the columns of `dico` to read (every column but those read
// by row, with `id`). keys: the table dico has the search-key columns
// (ortho_inverse, PH_inverse, lettres). candidates: the lists, when the
// dictionary has them. soundexKey: dico has the column of SOUNDEX codes
// (sndx). searchTable: the copy to read instead, when the dictionary has
// one. A statement grouped by spelling keeps, through an index, the row of
// each group the statement gives.
Plan plan(const search::Statement &statement, const QStringList &shortColumns, bool keys,
          const Candidates &candidates = {}, bool soundexKey = false, const SearchTable &searchTable = {});

// The word page's quotation lookup of a word (the quotations whose text
// holds it, "citation LIKE %word%"), with the quotations' numbers
// (`quotationCandidates` of the pattern, as above): the rows of those
// numbers that the condition takes, in number order, which is the order of
// the table. No plan when the lists do not narrow the rows enough.
Plan quotationPlan(const QString &word, const Candidates &quotationCandidates);

// Pieces of the plan, apart for the tests.

// The value of a string literal as the server reads it (backslash escapes,
// doubled quotes), from the character after the opening quote; `end`
// receives the index just after the closing quote. False when unterminated.
bool readLiteral(const QString &text, qsizetype start, QChar quote, QString *value, qsizetype *end);

// A LIKE pattern (backslash escapes) read backwards, as a pattern again.
QString reversedPattern(const QString &pattern);

// Whether the condition names one of the columns, outside its literals.
bool namesAny(const QString &condition, const QStringList &columns);

// A value as a double-quoted literal that the server reads back unchanged.
QString quotedLiteral(const QString &value);

// The sub-multisets (not empty) of a multiset of letters given as letter
// counts, as sorted-letter keys; empty when there are more than `limit`.
QStringList subsetKeys(const int counts[26], int limit);

} // namespace db::searchplan
