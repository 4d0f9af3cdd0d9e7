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
// one below the current directory, as for the window, or else the one of
// the program's folder, so that the command works from any folder.
void openDictionary(db::Connection &connection);

} // namespace CommandLine
