#pragma once

#include "searchrequest.h"
#include "statements.h"

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// Running a search, for the window's "Chercher" button and for the command
// line alike: what stops a search before it runs, the pronunciations of a
// rhymed word, the statement run on the result query and the spelling with
// "œ" tried when a word is not found as typed; and the titles of the grid's
// columns. Each caller shows what comes of it in its own way (message boxes
// and controls, or the standard output and error).
namespace search {

// What stops a search before it runs.
enum class Refusal {
    None,
    NoWord, // nothing typed (every mode but the crossword)
    NoLetter, // a Scrabble rack with neither a letter a to z nor a blank
    TooManyBlanks, // a Scrabble rack with more blanks than kMostBlanks
    UnknownWord, // a sound rhyme of a word the dictionary does not have
};

// The window's message for a refusal (empty for None).
QString RefusalMessage(Refusal refusal);

// What stops the request before anything is looked up: NoWord, NoLetter
// or TooManyBlanks, else None.
Refusal Refused(const Request &request);

// A word's pronunciations, as the pronunciation list shows them.
struct Pronunciations
{
    // The word they are the pronunciations of: as typed, or its spelling
    // with "œ" or "æ" when only that one is in the dictionary.
    QString word;
    QStringList list; // in the dictionary's order; empty: the word is unknown
    int highestRichness = 1; // the most sounds a rhyme with them compares
};

// Looks the typed word's pronunciations up on the lookup query, then those
// of its spelling with "œ" ("coeur" for "cœur") when it has none. The
// query is left open on the last lookup.
Pronunciations LookUpPronunciations(db::Query &lookup, const QString &typed);

// Runs the search on the result query (setSearch, then open) and returns
// the statement whose rows it shows: a definition that finds nothing is
// searched again for the spelling with "œ" ("oeil" for "œil"), whose
// request then holds that spelling (it may find nothing either).
Statement RunSearch(db::Query &result, const Statement &statement);

// A column of the result grid: the field it shows and its title.
struct GridColumn
{
    QString field;
    QString title;
    Qt::Alignment alignment;
};

// The grid's columns in their order (the window's grid, the command line's
// columns).
const QList<GridColumn> &GridColumns();

} // namespace search
