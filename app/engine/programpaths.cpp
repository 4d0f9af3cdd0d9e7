#include "programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramPaths {

QString programDirectory()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
}

QString settingsFile()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".ini");
}

} // namespace ProgramPaths
