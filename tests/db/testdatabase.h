#pragma once

#include <QString>

namespace db {
class Connection;
}

// A small real dictionary for tests: lays out a program folder (data/ and
// share/ from the installed server files) in a folder of the test's, makes it
// the current directory and loads the fixture tables into "dictionnaire".
// The embedded server starts at most once per process, so a test binary
// creates it once (in initTestCase).
namespace TestDatabase {

// Creates the folder layout only (no server start).
void layOut(const QString &folder);
// Lays out the folder, changes into it, starts the server and loads the
// fixture, with the search keys that the dictionary builder adds (unless
// searchKeys is false). Throws db::DatabaseError on failure.
void create(const QString &folder, bool searchKeys = true);
// Gives a loaded fixture table dico the row numbers, the search table and
// the lists of the built dictionary (the rows keep their order).
void addSearchKeys(db::Connection &connection);
// Replaces "dictionnaire" on an open connection (without a database
// selected) by the fixture tables, as create() does: on the embedded server
// or on a dictionary server (which must let the connection send local
// files).
void load(db::Connection &connection, bool searchKeys = true);
// Settings of the program's connection: the after-connect statements.
void configure(db::Connection &connection);
// The fixture's source folder (tsv files).
QString fixtureDirectory();

} // namespace TestDatabase
