#pragma once

#include <QString>

// Where the program's own files are.
namespace ProgramPaths {

// The program file's folder, with a trailing separator.
QString programDirectory();
// The settings file: the program file's path with the extension ".ini".
QString settingsFile();

} // namespace ProgramPaths
