#pragma once

#include "options.h"

// Runs the options that answer without a window: prints the answer on the
// standard output (errors on the standard error) and gives the process's
// exit code. Needs a QCoreApplication.
namespace CommandLine {

int answer(const Request &request);

} // namespace CommandLine
