#pragma once

#include <QString>
#include <QStringList>

// The embedded server writes a few files of its own: its logs (the Aria
// engine's log and control file, the recovery log of table changes), and
// temporary tables for large sorts and groupings. None of them belongs in
// the dictionary's folder, which an installation shares read-only between
// all users: they go to this user's folders.
namespace ServerFolders {

// The server arguments of the program's dictionary connection: the
// dictionary's own arguments, noPluginArguments(), then
// writableFileArguments() for this process's folders. An installed
// program's server sees the shared data folder through linkedDataFolder():
// the server tries its data folder by creating and removing a file there,
// even when it only reads.
QStringList dictionaryServerArguments();

// The server arguments for the dictionary of the current directory (the
// command line's --dossier): the dictionary's own arguments,
// noPluginArguments() and writableFileArguments() for this process's
// folders.
QStringList folderServerArguments();

// The arguments that keep the server from loading code: the plug-in and
// function tables of its data folder are not read, and its plug-in folder
// is one of the program's that does not exist.
QStringList noPluginArguments();

// A data folder in processFolder whose entries are links to the databases
// of sharedDataFolder (nothing is copied); sharedDataFolder itself when
// processFolder cannot hold it.
QString linkedDataFolder(const QString &sharedDataFolder, const QString &processFolder);

// The arguments that send the server's logs and recovery files to
// logFolder and its temporary tables to temporaryFolder.
QStringList writableFileArguments(const QString &logFolder, const QString &temporaryFolder);

// A folder of this process under the user's runtime folder, for the
// server's logs; the folders of processes that have ended are removed.
// (The Aria log is locked by one server at a time: two processes of the
// same user, a window and a command-line search, each need their own.)
QString processLogFolder();

} // namespace ServerFolders
