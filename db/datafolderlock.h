#pragma once

#include <QString>
#include <QStringList>

// The data folder of the embedded server belongs to one process at a time:
// the program that reads the dictionary or the builder that writes it. Each
// locks the folder before its server starts and keeps the lock until it
// ends, so that a second one is told at once which process holds it instead
// of starting a server on files in use.
namespace DataFolderLock {

// Locks the data folder for the rest of the process; nothing happens when
// this process holds it already. Raises db::DatabaseError with a French
// message naming the folder (and the process that holds it) when another
// process does. A folder that does not exist is not locked: the server
// reports it.
void acquire(const QString &dataFolder);

// The data folder that server arguments give (the last --datadir), or
// "./data" when they give none.
QString dataFolderOf(const QStringList &serverArguments);

// The message for a folder held by another process (pid 0: unknown).
QString heldMessage(const QString &dataFolder, qint64 holder);

} // namespace DataFolderLock
