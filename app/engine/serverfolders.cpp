#include "serverfolders.h"

#include "connection.h"
#include "programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace ServerFolders {

namespace {

const QString kPrefix = QStringLiteral("server-");
// A folder the program never ships nor creates: the server's plug-in folder.
const QString kNoPluginFolder = QStringLiteral("share/no-plugins");

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QString &ownFolder()
{
    static QString folder;
    return folder;
}

void removeOwnFolder()
{
    if (!ownFolder().isEmpty())
        QDir(ownFolder()).removeRecursively();
}

} // namespace

QStringList writableFileArguments(const QString &logFolder, const QString &temporaryFolder)
{
    const QDir logs(logFolder);
    return {
        QStringLiteral("--aria-log-dir-path=") + logs.absolutePath(),
        QStringLiteral("--log-ddl-recovery=") + logs.absoluteFilePath(QStringLiteral("ddl_recovery.log")),
        QStringLiteral("--log-tc=") + logs.absoluteFilePath(QStringLiteral("tc.log")),
        QStringLiteral("--tmpdir=") + QDir(temporaryFolder).absolutePath(),
    };
}

QString processLogFolder()
{
    if (!ownFolder().isEmpty())
        return ownFolder();
    const QDir runtime(ProgramPaths::runtimeDirectory());
    for (const QString &name : runtime.entryList({kPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = name.mid(kPrefix.size()).toLongLong(&number);
        if (number && !processRuns(pid))
            QDir(runtime.filePath(name)).removeRecursively();
    }
    ownFolder() = runtime.filePath(kPrefix + QString::number(QCoreApplication::applicationPid()));
    QDir().mkpath(ownFolder());
    std::atexit(removeOwnFolder);
    return ownFolder();
}

QString linkedDataFolder(const QString &sharedDataFolder, const QString &processFolder)
{
    const QString folder = processFolder + QStringLiteral("/data");
    // Without a folder of its own, the server is given the shared folder:
    // it then says itself what it cannot write.
    if (!QDir().mkpath(folder))
        return QDir(sharedDataFolder).absolutePath();
    const QDir shared(sharedDataFolder);
    for (const QString &database : shared.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QFile::link(shared.absoluteFilePath(database), folder + u'/' + database);
    return folder;
}

QStringList noPluginArguments()
{
    return {
        // The data folder's plug-in and function tables are not read...
        QStringLiteral("--skip-grant-tables"),
        // ...and a plug-in named anywhere else is looked for in a folder of
        // the program's that does not exist, never below the current
        // directory (the server's default, ./lib/mysql/plugin).
        QStringLiteral("--plugin-dir=") + QDir(ProgramPaths::programDirectory()).absoluteFilePath(kNoPluginFolder),
    };
}

QStringList dictionaryServerArguments()
{
    const QString temporary = ProgramPaths::cacheDirectory() + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    QStringList arguments = db::Connection::defaultServerArguments() + noPluginArguments();
    if (ProgramPaths::isInstalled()) {
        arguments.append(
            QStringLiteral("--datadir=")
            + linkedDataFolder(ProgramPaths::programDirectory() + QStringLiteral("data"), processLogFolder()));
    }
    return arguments + writableFileArguments(processLogFolder(), temporary);
}

QStringList folderServerArguments()
{
    const QString temporary = ProgramPaths::cacheDirectory() + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    return db::Connection::defaultServerArguments() + noPluginArguments()
        + writableFileArguments(processLogFolder(), temporary);
}

} // namespace ServerFolders
