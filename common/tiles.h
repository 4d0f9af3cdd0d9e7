#pragma once

#include <QString>

// Words as letter tiles and grid cells: œ is laid as O and E, æ as A and E,
// an accented letter as its plain letter, and hyphens, apostrophes and
// spaces take no tile and no cell.
namespace tiles {

// The letters a to z a word is laid with, in its order: accents folded,
// ligatures split, case lowered, every other character dropped ("Cœur" gives
// "coeur", "aujourd'hui" gives "aujourdhui").
QString tileLetters(const QString &word);

// The word holds a character no tile lays: a hyphen, an apostrophe or a space.
bool hasMarks(const QString &word);

// The letters of a word that the blanks ("?") of a rack play, lower case, in
// the word's order: those the rack's letters do not cover ("?ornage" and
// bornage give "b"). Empty for a rack without blanks or a word the letters
// cover.
QString blankLetters(const QString &rack, const QString &word);

// SQL: the spelling in column `column` with œ, æ and the accented letters the
// server's collation does not take for a plain letter (ä, å, ö, ü) written as
// they are laid. Single quotes only, no space.
QString laidSpellingSql(const QString &column);

// SQL: the same without hyphens, apostrophes and spaces: one character per
// crossword cell.
QString cellSpellingSql(const QString &column);

// SQL: the column a rack letter is counted in: the laid spelling for the
// letters a ligature or one of those accented letters stands for (a, e, o,
// u, and y, which the collation takes ü for), the column itself otherwise.
QString rackLetterSql(QChar letter, const QString &column);

// The crossword pattern of cells: a letter cell gives its letter (accents
// folded, lower case), any other cell (empty, "_", "?", ".", a space or a
// mark) an open cell "_". One character per cell.
QString cellPattern(const QString &cells);

// A LIKE pattern on the spelling as written that every word matching the
// cell pattern matches: the pattern's letters in order with "%" between
// them, leaving out those a ligature or an accented letter the collation
// keeps apart may stand for (a, e, o, u). Lets an index narrow the rows.
QString writtenPatternFor(const QString &cellPattern);

} // namespace tiles
