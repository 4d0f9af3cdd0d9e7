/*
 * Derives every folder from the place of the executable and from Qt's standard locations, looking
 * at the disk anew at each call. isInstalled makes the main choice, on which the program folder,
 * the current directory and the settings file depend. The QCoreApplication object must exist
 * first, since its paths are the starting point.
 */
#include "programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

// Set by the build from the installation directories.
#ifndef LEXISCAN_INSTALLED_FILES
#define LEXISCAN_INSTALLED_FILES "../../share/lexiscan"
#endif

namespace ProgramPaths {

namespace {

QString executableDirectory()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

QString installedDirectory()
{
    // Cleaning resolves the dots as text: "/usr/lib/lexiscan" with "../../share/lexiscan" gives
    // "/usr/share/lexiscan".
    return QDir::cleanPath(executableDirectory() + u'/' + installedFilesRelativePath());
}

// A private folder of this user's, created when missing.
QString privateFolder(const QString &path)
{
    QDir().mkpath(path);
    // Set at each call, so a folder that already existed is narrowed to its owner too.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

} // namespace

QString installedFilesRelativePath()
{
    return QStringLiteral(LEXISCAN_INSTALLED_FILES);
}

bool isInstalled()
{
    // A data folder beside the executable wins over an installation; with neither, the answer is
    // false.
    return !QFileInfo(executableDirectory() + QStringLiteral("/data")).isDir()
        && QFileInfo(installedDirectory() + QStringLiteral("/data")).isDir();
}

QString programDirectory()
{
    return (isInstalled() ? installedDirectory() : executableDirectory()) + u'/';
}

void enterInstalledFiles()
{
    if (isInstalled())
        QDir::setCurrent(programDirectory());
}

QString settingsFile()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Only the last extension is replaced: "lexi.v3.bin" gives "lexi.v3.ini".
    if (!isInstalled() && QFileInfo(program.absolutePath()).isWritable())
        return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".ini");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config/") + QCoreApplication::applicationName();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Lexiscan.ini");
}

QString runtimeDirectory()
{
    // Qt checks that the session's runtime folder belongs to this user and
    // is private; without one, the cache folder stands in.
    QString base;
    // Qt would make up a temporary folder if the variable were unset, so it is asked only when
    // there is one.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        return privateFolder(cacheDirectory() + QStringLiteral("/run"));
    return privateFolder(base + QStringLiteral("/lexiscan"));
}

QString cacheDirectory()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The user's number keeps users apart in the shared temporary folder.
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/lexiscan-cache-%1").arg(uint(::getuid()));
    return privateFolder(folder);
}

} // namespace ProgramPaths
