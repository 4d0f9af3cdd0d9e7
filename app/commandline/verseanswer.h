#pragma once

#include <QString>

namespace CommandLine {

// Counts the verses of a file (the standard input when the name is empty):
// one output line a verse, tab-separated: the verse, its syllables (or
// "min-max"), the metre, the rhyme letter, the gender (m/f) and the quality
// of its rhyme with the last verse of the same letter (empty for the
// first). Returns the exit code.
int answerVerse(const QString &fileName);

} // namespace CommandLine
