#pragma once

#include <QString>

#include <functional>

// The computed columns of the result grid: a word's length and its score
// under the letter values shown in the letter-value edits.
namespace grid {

// Reads the value text of a letter ('a' to 'z').
using LetterValueReader = std::function<QString(QChar letter)>;

// The values of the letters 'a' to 'z' read once, for scoring many words
// under the same values: a value text that is not a whole number counts 0.
struct LetterValues
{
    int value[26] = {};
};
LetterValues ReadLetterValues(const LetterValueReader &letterValue);

// The score of a word: every occurrence of a letter of the alphabet (in
// either case) adds that letter's value once. A value that is not a whole
// number (an emptied edit, or ".") counts as 0.
int WordScore(const QString &word, const LetterValueReader &letterValue);
int WordScore(const QString &word, const LetterValues &values);

// The TAILLE text of a word: its length, with leading zeros to two digits.
QString LengthText(const QString &word);

// The POINT text of a word: the score of the word with its accents folded
// and lowered, with leading zeros to two digits (never cut). With a
// Scrabble rack that holds blanks ("?"), the letters of the word that the
// rack does not hold are played by blanks and score nothing; any other rack
// changes nothing.
QString ScoreText(const QString &word, const LetterValueReader &letterValue, const QString &rack = QString());
QString ScoreText(const QString &word, const LetterValues &values, const QString &rack = QString());

// The score of a word played from a rack with blanks: each letter counts at
// most as often as the rack holds it (accents folded, either case), the
// rest are blanks worth 0.
int WordScoreOnRack(const QString &word, const QString &rack, const LetterValueReader &letterValue);
int WordScoreOnRack(const QString &word, const QString &rack, const LetterValues &values);

} // namespace grid
