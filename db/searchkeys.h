#pragma once

#include <QString>

// The dictionary's search keys: values the dictionary builder stores beside
// each word so that the searches can use an index, computed the same way
// wherever a dictionary is made.
namespace db::searchkeys {

// The text read backwards: an ending becomes a beginning, which an index
// answers ("%ette" on ortho is "ette%" on the reversed form).
QString reversed(const QString &text);

// The letters a to z of a word in alphabetical order, each as often as it
// occurs. A character counts as the letter it equals in the dictionary's
// comparisons (its default Latin-1 collation: case and the accents that
// collation ignores); any other character (hyphen, apostrophe, space, æ, ß)
// counts as nothing.
QString sortedLetters(const QString &word);

// The letter (a to z) a character equals in that collation, or 0.
char16_t letterOf(QChar c);

// The column of the table dico that holds the server's own SOUNDEX code of
// the spelling, and its index. The server computes it (a virtual column:
// only the index is stored), so it is exactly the code a "sounds like"
// search compares, whatever the word's accents, capitals or signs.
const QString &soundexColumn();
const QString &soundexIndex();

// The quotations' number: an invisible column (a whole-table read and
// "SELECT *" do not show it) that numbers the quotations from 1 in the
// order a whole-table read gives them, with its index.
const QString &quotationNumberColumn();

} // namespace db::searchkeys
