#pragma once

#include "options.h"

// A search asked on the command line, run with the window's statements on
// the program's dictionary, without a window. Prints the words found on the
// standard output, one a line (or every column of the grid, tab-separated,
// under their titles); a mistake goes to the standard error. Needs a
// QCoreApplication.
namespace CommandLine {

// 0 when words were found, 1 when none was, 2 on an error.
int answerSearch(const SearchRequest &request);

} // namespace CommandLine
