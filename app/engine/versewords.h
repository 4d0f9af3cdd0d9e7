#pragma once

#include "versecount.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The dictionary's readings of the words of a poem, looked up in one
// statement: each word's spelling as written (any case), the most frequent
// of its entries.
namespace verse {

// The words of a text to look up, lowered, each once: every word of its
// verses and the parts of its hyphenated words.
QStringList LookupWords(const QString &text);

// The statement that gives ortho, cgram, PH and freq of the entries of
// those words (the spellings that differ only by accents too: the choice
// below keeps the exact ones). Empty for no word.
QString WordsStatement(const QStringList &words);

// One row of that statement.
struct EntryRow
{
    QString ortho;
    QString cgram;
    QString pronunciation;
    double freq = 0;
};

// The reading of each looked-up word (lowered): among the entries spelled as
// the word (case aside), the most frequent.
QHash<QString, WordReading> ChooseReadings(const QList<EntryRow> &rows);

// The reading of a word from the readings looked up; a word the dictionary
// lacks gets the synthesizer's (pronunciationguess.h), kept in readings
// (a hyphenated word is left to be read part by part).
WordReading ReadingOrGuess(QHash<QString, WordReading> &readings, const QString &word);

} // namespace verse
