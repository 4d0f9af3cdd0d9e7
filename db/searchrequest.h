#pragma once

#include <QString>

// What a search is: the mode, what the user typed for it and every filter
// of the configuration page. The window and the command line fill one from
// their controls or options; the statement text is derived from it (the
// query's SQL property, the export, a dictionary server), and whatever
// answers a search reads this structure, never that text.
namespace search {

// The search modes, in the order of the mode list.
enum Mode {
    PhoneticRhyme = 0, // "Rime phonétique de :"
    WrittenRhyme = 1, // "Rime graphique de :"
    EndingWith = 2, // "Terminant par :"
    StartingWith = 3, // "Commencant par :"
    Containing = 4, // "Contenant :"
    Scrabble = 5, // "Mode Scrabble :"
    Crossword = 6, // "Mode Mot Croisé :"
    Definition = 7, // "Définition :"
    SoundsLike = 8, // "Mot(s) approchant :"
};

// The filter controls of the configuration page.
struct Filters
{
    bool rootsOnly = false; // cbLimit
    bool oneRowPerForm = false; // cbOrtho
    bool masculine = true; // grMasc
    bool feminine = true; // grFem
    bool noGender = true; // grND
    bool noun = true; // tpNom
    bool adjective = true; // tpAdj
    bool adverb = true; // tpAdv
    bool auxiliary = true; // tpAux
    bool verb = true; // tpVer
    bool onomatopoeia = true; // tpOno
    bool noClass = true; // tpND
    int minLetters = 1; // NbMotMin: shortest word listed, included
    int maxLetters = 25; // NbMotMax: longest word listed, included
    int minSyllables = 0; // fewest syllables, included (0: no bound)
    int maxSyllables = 0; // most syllables, included (0: no bound)
    // Sound rhymes only: the rhymes of the searched word's gender
    // (cbMemeGenre), and those whose final written consonant agrees with its
    // own (cbRimeOeil).
    bool sameRhymeGender = false;
    bool eyeRhyme = false;

    bool operator==(const Filters &) const = default;
};

// One search.
struct Request
{
    Mode mode = PhoneticRhyme;
    // The word as typed, without the spaces around it: the written forms'
    // word (written rhyme, ending, beginning, containing, definition,
    // sounds-like), the rack of a Scrabble search (letters, "?" for each
    // blank), the word whose pronunciation a sound rhyme was looked up for.
    QString word;
    // Sound rhyme: the pronunciation chosen in the pronunciation list.
    QString pronunciation;
    // Sound and written rhymes: the richness, in characters.
    int richness = 2;
    // Crossword: one character a cell in position order, "_" (or a space)
    // for a cell that stands for any letter.
    QString cells;
    Filters filters;

    // One row per spelling. A definition lists every row of the word,
    // whatever the filters.
    bool grouped() const { return mode != Definition && filters.oneRowPerForm; }
    bool operator==(const Request &) const = default;
};

// A search and the statement written for it. The text is what the result
// query's SQL property shows, what the export runs again and what a
// dictionary server receives; the condition is that statement's WHERE
// condition (without the grouping), the rows the search takes. Whatever
// answers the search builds its own statement from the request and that
// condition, never by reading the text.
struct Statement
{
    Request request;
    QString sql;
    QString condition; // empty: the text alone is sent
};

} // namespace search
