#pragma once

#include <QString>

// How the result grid shows a word's frequency (occurrences per million
// words), short enough for its narrow column.
namespace grid {

// From 10 up, the whole number ("146", "38 929" with the French group
// separator); below 10, two significant digits at most ("4,6", "0,07").
QString FrequencyText(double frequency);

// The widest text FrequencyText gives for the frequencies of a French
// dictionary (below a million), for sizing the column: "000 000".
QString WidestFrequencyText();

} // namespace grid
