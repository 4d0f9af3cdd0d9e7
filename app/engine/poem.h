#pragma once

#include "rhyme.h"
#include "versecount.h"

#include <QList>
#include <QString>

// A poem read as French verse: its stanzas (separated by an empty line),
// each verse's syllables (versecount.h), the metre that fits each stanza,
// the caesura of the alexandrin, the rhyme scheme with each rhyme's gender
// and quality, and the alternation of masculine and feminine rhymes.
namespace verse {

// The name of a metre by its syllables ("alexandrin" for 12...).
QString MetreName(int syllables);

struct VerseLine
{
    QString text;
    int stanza = 0; // from 0
    Count count;
    // The count that fits the stanza's metre; 0 when the verse's range
    // holds two counts of the stanza equally likely.
    int fitted = 0;
    QString metre; // of the fitted count, empty when none
    QChar letter; // rhyme letter within the stanza (A, B...)
    rhyme::Gender gender = rhyme::Gender::Masculine;
    // Quality of its rhyme with the last verse of the same letter; None for
    // the first verse of a letter.
    rhyme::Quality quality = rhyme::Quality::None;
    QString lastWord;
    QStringList warnings; // caesura, alternation (French)

    // "12", or "11-12" when the count is not decided.
    QString countText() const;
};

struct Stanza
{
    int firstLine = 0; // index into Poem::lines
    int lineCount = 0;
    int metre = 0; // the count most of its verses can have
    QString scheme; // the rhyme letters, "ABAB"
};

struct Poem
{
    QList<VerseLine> lines;
    QList<Stanza> stanzas;
};

// Reads a text: one verse a line, stanzas separated by empty lines (spaces
// only count as empty).
Poem ReadPoem(const QString &text, const Reader &reader);

} // namespace verse
