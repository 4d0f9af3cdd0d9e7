#pragma once

#include <QString>

// Pronunciations of verb forms built from their infinitive's pronunciation
// and their regular ending. The synthesizer reads every form alone and now
// and then reads one otherwise than its verb ("coachons" as English,
// "couds" with its d, "versons" with the English "-ons"); a form written as
// the verb's stem plus a regular ending of its conjugation sounds like the
// stem plus that ending's sound.
namespace inflectionreadings {

// The infinitive's reading with its regular ending: a verb in -er ends in
// "e" whatever the synthesizer says of its "-er" ("coacher", "bronzer",
// "booster" read like "cher" or as English, "fier" the verb); empty when
// nothing is left before the ending.
QString infinitiveReading(const QString &infinitive, const QString &reading);

// The reading of `form` made of the stem of `infinitive` (whose reading
// is `infinitiveReading`) and a regular ending of its group: 1 for verbs
// in -er, 2 for verbs in -ir with -iss-, 3 for verbs in -dre whose stem
// keeps its d ("perdre", "coudre" in "couds"). Empty when the form is not
// the stem plus an ending of that group ("achète", "cousons", "prenons").
QString fromInfinitive(const QString &form, const QString &infinitive, int group, const QString &infinitiveReading);

// Whether two readings are the same but for what the synthesizer decides
// well on its own: open or closed vowels, a mute e, a semi-vowel before a
// vowel ("kRij§" and "kRi§"); not when a syllable comes or goes ("luRe"
// and "lwRe").
bool agree(const QString &a, const QString &b);

} // namespace inflectionreadings
