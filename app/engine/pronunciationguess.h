#pragma once

#include <QString>

#include <functional>

// The pronunciation of a word the dictionary lacks ("Hélène", "Roméo"):
// the speech synthesizer's French reading turned into the dictionary's
// code by the dictionary builder's own rules, so that it rhymes and counts
// like the others.
namespace pronunciation {

// The guessed code of a written word; empty for a text that is not a word
// (anything but letters, apostrophes, hyphens and spaces, or no letter),
// or when the synthesizer cannot start or reads nothing. The synthesizer
// starts at the first call.
QString Guess(const QString &word);

// Runs work with the synthesizer started, one caller at a time (it has one
// state for the whole program); false, without running it, when the
// synthesizer cannot start.
bool WithSynthesizer(const std::function<void()> &work);

} // namespace pronunciation
