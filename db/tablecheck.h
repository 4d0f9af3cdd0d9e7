#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// A cheap look at the dictionary's tables right after connecting, so that a
// damaged table is reported once, at once, instead of a plausible word
// count (which the server takes from the index) followed by failing
// searches. For each table it asks the server for the table's state (which
// opens its files: a missing or unreadable file, or a table marked as
// damaged, gives the server's own message) and compares the files' sizes
// with those the table records (a truncated file). Nothing is written.
namespace TableCheck {

// Raises db::DatabaseError naming the first damaged or missing table, with
// the server's words when it gave some, followed by rebuildHint (how the
// user gets a sound dictionary back).
// The tables of `ifPresent` are looked at only when the dictionary has them.
void verify(db::Connection &connection, const QStringList &tables, const QString &rebuildHint,
            const QStringList &ifPresent = {});

// True for the server's error numbers that mean a damaged or missing table
// file (a search on such a table fails with one of them).
bool isDamageError(int code);

} // namespace TableCheck
