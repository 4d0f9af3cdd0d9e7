#pragma once

#include <QString>
#include <QStringList>

// The search table: a narrow copy of the columns of `dico` that searches
// test and a result's rows are read for (every column but the long texts),
// with the search keys and their indexes, in rows of fixed width. The
// dictionary builder makes it beside `dico`, with the same rows under the
// same ids and in the same order; searches read it instead of `dico`, whose
// rows are wide and of varying length.
//
// A fixed-width row is read with one call to the system and a whole-table
// read crosses about a third of the bytes: on the full dictionary a search
// through an index reads its rows in about a third of the time and the
// largest search (every word with an "e") reads the table in about 40 %.
// The text columns are declared as wide as their longest value, since a
// fixed-width row holds each at its declared width.
namespace db::searchtable {

const QString &name();

// The longest value of each text column, in characters (at least 1).
struct Widths
{
    int ortho = 1;
    int lemme = 1;
    int cgram = 1;
    int genre = 1;
    int ph = 1;
    int mot = 1;
    int lettres = 1;
};

// The table, without rows. Its columns: id, ortho, lemme, cgram, genre,
// nbsyll, nbanag, freq, PH, nblettre, nbrime, mot and lettres (the sorted
// letters, searchkeys::sortedLetters), then the keys the server computes
// from them: ortho_inverse, PH_inverse (the pronunciation without its
// trailing blanks) and sndx, each read backwards or coded as the builder's
// searchkeys functions and the server's SOUNDEX do. Indexes: the primary
// key id, ortho, ortho_inverse, PH_inverse, lettres and sndx.
QString createStatement(const Widths &widths);

} // namespace db::searchtable
