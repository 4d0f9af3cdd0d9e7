#pragma once

#include "wordrow.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Relations computed over all rows: rhyme bounds, homonyms, near words,
// anagrams and derived antonyms.
namespace relations {

// nbrime: the largest R from 1 to 10 such that a row of another lemma has
// the same RIGHT(PH, R); at least 1.
void rhymeBounds(std::vector<WordRow> &rows);

// homonyme: the written forms of other lemmas with the same PH, most
// frequent first, at most `limit`.
void homonyms(std::vector<WordRow> &rows, int limit = 30);

// approchant: written forms of other lemmas whose PH differs by exactly one
// phoneme (replaced, added or removed), at most `limit`: those of the row's
// own class first, then the others, each most frequent first.
void nearWords(std::vector<WordRow> &rows, int limit = 20);

// The letters of a word with accents folded and case ignored, sorted;
// characters that are not letters are left out.
QString anagramKey(const QString &word);
QString foldAccents(const QString &word);

// Fills nbanag and returns the anagram table: written form -> the other
// words with the same letters, separated by ", ". Forms without anagram
// have no entry.
QHash<QString, QString> anagrams(std::vector<WordRow> &rows);

// Antonyms made with a negative prefix (in-, im-, il-, ir-, mal-) where
// both words are adjectives of the dictionary, neither is a verb form and
// the prefixed one does not come from a verb of its own ("importable").
// Returns lemma -> antonym lemmas.
QHash<QString, QStringList> prefixAntonyms(const std::vector<WordRow> &rows);

} // namespace relations
