#pragma once

#include <QString>

// Where the program's own files are, and where each user's files go.
//
// Two layouts exist. A program folder (the build folder, a portable copy)
// holds the executable, its plug-ins, data/, share/, res/ and the shipped
// files side by side. An installed program keeps the executable and its
// plug-ins in a private library folder and its files, read-only and shared
// by every user, in a data folder of the installation (share/lexiscan).
namespace ProgramPaths {

// The folder of the program's files (data/, share/, res/, the information
// document and the interface description), with a trailing separator: the
// program file's folder, or the installation's data folder.
QString programDirectory();
// True when the program runs from an installation rather than from a
// program folder: its folder has no data/ and the installation's data
// folder exists.
bool isInstalled();
// The installation's data folder as seen from a program folder (for
// instance "../../share/lexiscan").
QString installedFilesRelativePath();

// An installed program makes the folder of its files the current
// directory, so that the relative names of its files ("./data",
// "./LexiscanV3.rtf", "./res/...") find them, as they do when a program
// folder is the current directory. A program folder changes nothing.
void enterInstalledFiles();

// The settings file. A program folder that this user may write keeps it
// next to the program file (the program file's path with the extension
// ".ini"); otherwise it is "Lexiscan.ini" in the user's configuration folder.
QString settingsFile();

// This user's folder for files that live as long as the session (the
// single-instance lock, the embedded server's logs); created when missing,
// readable by this user only.
QString runtimeDirectory();
// This user's cache folder (the embedded server's temporary tables);
// created when missing.
QString cacheDirectory();

} // namespace ProgramPaths
