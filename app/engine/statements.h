#pragma once

#include <QString>
#include <QStringList>

#include "searchrequest.h"

// Building the search statements. Pure functions: they take the mode, the
// word, the filter states and the letters, and return statement texts; the
// working texts (filter clause, grouping suffix, length condition) are
// passed in and out like the window's own.
namespace search {

// The working texts of a search, emptied at its start.
struct WorkingTexts
{
    QString sqlFiltre; // conditions, each beginning with " AND "
    QString sqlGroupe; // "" or " GROUP BY ortho"
    QString sqlLongueur; // length condition of the letter-grid statements

    void clear()
    {
        sqlFiltre.clear();
        sqlGroupe.clear();
        sqlLongueur.clear();
    }
    // The tail of every statement: filters, grouping and ";".
    QString tail() const { return sqlFiltre + sqlGroupe + u';'; }
};

// Puts a typed value inside a double-quoted literal: backslashes doubled,
// then a backslash before every double quote and every at-sign. The LIKE
// wildcards keep their meaning.
QString EscapeLiteral(const QString &text);

// Appends item to list, with " separator " first when the list is not empty.
void AppendItem(QString &list, const QString &item, const QString &separator);

// Fills sqlFiltre and sqlGroupe from the filters (every mode but Definition).
void BuildFilters(const Filters &filters, WorkingTexts &texts);

// The condition on the number of syllables of the filters: empty when
// neither bound is set, else " AND nbsyll >= N" and/or " AND nbsyll <= M"
// followed by a space. Part of the filter clause.
QString SyllableCondition(int minSyllables, int maxSyllables);

// The pronunciation lookup of a (escaped) word: the pronunciations of the
// entries spelled exactly so first, then those of the spellings that differ
// by accents or case, each once.
QString PronunciationLookup(const QString &escapedWord);

// The rhyme statement for an (escaped) pronunciation and a number of final
// characters compared (rhyme::RhymeLength of the pronunciation and the
// richness).
QString RhymeStatement(const QString &escapedPronunciation, int richness, const WorkingTexts &texts);

// The statement of the modes that search the word as written (written
// rhyme, ending, beginning, containing, definition, sounds-like), from the
// typed word (unescaped) and the richness.
QString WordStatement(Mode mode, const QString &typedWord, int richness, const WorkingTexts &texts);

// The Scrabble statement for the (escaped) word; sets sqlLongueur and gives
// the word's letters a to z in alphabetical order in sortedLetters. Each
// "?" of the word is a blank, which stands for any one letter: the words
// listed then hold at most as many letters beyond the rack's as it has
// blanks (BlankRackStatement). A word without "?" gives the plain rack's
// statement.
QString ScrabbleStatement(const QString &escapedWord, int minLetters, int maxLetters, WorkingTexts &texts,
                          QString *sortedLetters = nullptr);

// The number of blanks ("?") of a rack.
int BlankCount(const QString &rack);
// True when a rack holds a letter a to z (accents folded, either case) or
// a blank: one without any makes no statement.
bool RackHasLetters(const QString &rack);
// The most blanks a rack may hold, as in the game.
constexpr int kMostBlanks = 2;

// The crossword statement for the letter cells' texts joined in position
// order: a letter is a given letter, any other character (a space, "_",
// "?", ".") an open cell. A word fits when its spelling as the grid is
// filled (tiles.h: œ in two cells, no cell for a hyphen or an apostrophe)
// has one letter a cell. Clears sqlLongueur.
QString CrosswordStatement(const QString &cells, WorkingTexts &texts);

// A statement that gives the grid's fields and no row (an unknown word).
QString EmptyResult();

// The number of words of the dictionary, in the field NbMot.
QString DictionaryCount();

// The anagram list of an (escaped) word, in the field liste.
QString AnagramLookup(const QString &escapedWord);

// The quotations that hold an (escaped) word.
QString QuotationLookup(const QString &escapedWord);

// The statement of a search, written by the functions above from the
// request's fields (the pronunciation of a sound rhyme, the rack of a
// Scrabble search, the cells of a crossword), with its condition. The
// working texts are cleared and filled (every mode but Definition takes
// the filters); sortedLetters as for ScrabbleStatement.
Statement StatementOf(const Request &request, WorkingTexts &texts, QString *sortedLetters = nullptr);

// Run on every new connection: results, statements and literals in the
// Windows-1252 character set (latin1 to the server).
QStringList CharacterSetStatements();

} // namespace search
