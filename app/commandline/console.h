#pragma once

#include <QString>

#include <cstdio>

namespace db {
class Connection;
}

// What the command line's answers share: the way they write, and the
// program's dictionary opened for them.
namespace CommandLine {

// Writes the text in the terminal's encoding and flushes it.
void print(FILE *stream, const QString &text);

// Opens the program's dictionary on the connection: the embedded server
// started as the window starts it, the connection's character set set. The
// server's own start-up remarks (missing system tables) are not shown; a
// failure raises db::DatabaseError with its reasons. The dictionary is the
// one of the program's folder (or of the installation), whatever the
// current directory holds, unless setDictionaryFolder named another.
void openDictionary(db::Connection &connection);
// The folder whose data/ and share/ the next openDictionary reads; empty
// for the program's own.
void setDictionaryFolder(const QString &folder);

} // namespace CommandLine
