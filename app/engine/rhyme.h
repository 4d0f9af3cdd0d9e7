#pragma once

#include <QString>

// Rhymes in the dictionary's pronunciation code (pronunciation.h): what two
// pronunciations must share to rhyme, how well they rhyme, the gender of a
// rhyme and the agreement of the final written consonants that classical
// verse asks for.
namespace rhyme {

// Whether a character of the code is a vowel (a e E i o O u y 2 9 ° @ § 5 1).
bool IsVowel(QChar c);

// The number of characters from the last vowel of a pronunciation to its
// end ("aRm" 3, "S@s§" 1); the whole length when it has no vowel.
int LastVowelTail(const QString &pronunciation);

// The number of final characters a rhyme compares: the richness, raised to
// the last vowel and what follows it ("aRm" at 2 gives 3, "S@s§" at 2
// gives 2).
int RhymeLength(const QString &pronunciation, int richness);

// How well two pronunciations rhyme, by the sounds they share counted from
// their last vowel back: none (the last vowel or what follows differs),
// poor (the vowel alone), sufficient (the vowel and one sound), rich (three
// sounds or more).
enum class Quality { None = 0, Poor = 1, Sufficient = 2, Rich = 3 };
Quality RhymeQuality(const QString &pronunciation, const QString &other);
// "pauvre", "suffisante", "riche"; empty for none.
QString QualityText(Quality quality);

// The gender of a rhyme: feminine when the written word ends in a mute e
// ("-e", "-es", and "-ent" of a verb's third person plural), masculine
// otherwise. cgram is the dictionary's class ("VER" for verbs); the
// pronunciation tells a mute "-ent" (chantent S@t) from a sounded one (il
// ment m@) and a mute "-es" from a sounded one (les le).
enum class Gender { Masculine, Feminine };
Gender RhymeGender(const QString &word, const QString &cgram, const QString &pronunciation);
// "m" or "f".
QChar GenderLetter(Gender gender);

// Whether two written words agree for the eye: a word ending in s, x or z
// rhymes only with one ending in s, x or z, and a word ending in t or d only
// with one ending in t or d.
bool EyeRhyme(const QString &word, const QString &other);

// The conditions on the table dico that keep, among the rhymes of a word,
// those of its gender (sameGender) and those whose final written consonant
// agrees with its own (eye), each beginning with " AND "; empty when both
// are off. They test ortho, cgram and PH as RhymeGender and EyeRhyme do.
QString FilterConditions(const QString &word, const QString &pronunciation, bool sameGender, bool eye);

} // namespace rhyme
