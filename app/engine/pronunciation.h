#pragma once

#include <QString>

// The dictionary's pronunciations are written in a code of one character
// per phoneme: vowels a e E i o O u y 2 9 ° @ § 5 1, semi-vowels j w 8,
// consonants p b t d k g f v s z S Z m n N G l R x. These turn a code into
// what a reader can read.
namespace pronunciation {

// The International Phonetic Alphabet reading of a code, without brackets
// ("S@s§" gives "ʃɑ̃sɔ̃"). A character outside the code is kept as it is.
QString ToIpa(const QString &code);

// The number of syllables of a code: one per vowel.
int SyllableCount(const QString &code);

} // namespace pronunciation
