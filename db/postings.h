#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

// The dictionary's lists of rows by piece of spelling: for each piece, the
// row numbers (id) of the words of `dico` whose spelling holds it, so that a
// search for a pattern found anywhere in the word (contains, crossword grid)
// reads a few short lists instead of the whole table.
//
// A piece is either three letters in a row ("oui") or a letter at a place
// in a word of a given length ("6,2a": 6 characters, the second is an a).
// Letters are the letters a to z the dictionary's collation equates a
// character with (searchkeys::letterOf); a character equal to no such letter
// (hyphen, apostrophe, æ, œ) is in no piece. A row holds a piece when its
// spelling does under that equality, so the rows that a LIKE pattern takes
// are on the list of every piece the pattern's plain characters spell out.
//
// The table `occurrences (cle, ids)` keeps each list as its ids in rising
// order, each written as its gap to the one before in 7-bit groups (low group
// first, the high bit set on every byte but a number's last): no byte is ever
// zero.
namespace db::postings {

const QString &tableName();
QString createTable(const QString &table = tableName());

// The pieces of one spelling, each once.
QStringList keysOfWord(const QString &ortho);
// The pieces every spelling that a LIKE pattern (backslash escapes) takes
// holds; empty when the pattern spells out none.
QStringList keysOfPattern(const QString &pattern);

QByteArray encode(const std::vector<int> &ids);
// The ids of a list; the bytes end at the first zero byte (or at `end`).
std::vector<int> decode(const char *bytes, const char *end = nullptr);
// The ids on every list (lists in rising order).
std::vector<int> intersection(std::vector<std::vector<int>> lists);

// The statements that fill the table for the spellings of the rows, the
// spelling of row id n at index n - 1; each statement stays under
// `maxBytes` characters where one list allows it.
QStringList insertStatements(const QStringList &orthoById, int maxBytes = 1 << 20);

// A condition on id that holds for exactly the ids given (sorted):
// runs of following ids as ranges, the others in a list; "FALSE" for none.
QString idCondition(const std::vector<int> &ids);

// Reads the lists of the pieces of a pattern on an open connection whose
// dictionary has the table: the ids on all of them, or nothing when the
// pattern spells out no piece or more than `cap` rows remain.
std::optional<std::vector<int>> candidates(Connection &connection, const QString &pattern, size_t cap);

// The same for the lists of a table of that shape and the pieces given:
// a piece missing from the table is held by no row (no id remains); a piece
// whose list is empty was too common to be kept and narrows nothing.
std::optional<std::vector<int>> candidates(Connection &connection, const QString &table, const QStringList &keys,
                                           size_t cap);

// The quotations' lists, in the table `occurrences_citations` of the same
// shape: for each run of three letters of the quotations' texts, the
// numbers (`id`) of the quotations that hold it, so that the word page's
// quotation lookup (a word found anywhere in a quotation) reads a few lists
// instead of every quotation. A list of more than `keepUpTo` quotations is
// written empty (by default an eighth of the quotations, at least 100):
// those pieces are in so many quotations that they narrow little.
const QString &quotationTableName();
// The runs of three letters of a text, or of the spellings a pattern takes.
QStringList trigramsOf(const QString &text);
QStringList trigramsOfPattern(const QString &pattern);
QStringList quotationInsertStatements(const QStringList &textById, int keepUpTo = -1, int maxBytes = 1 << 20);
// Numbers the quotations of the table `citations` on an open connection
// (searchkeys::quotationNumberColumn) and writes their lists.
void writeQuotationLists(Connection &connection);

} // namespace db::postings
