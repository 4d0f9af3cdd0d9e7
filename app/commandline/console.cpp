#include "console.h"

#include "connection.h"
#include "databaseerror.h"
#include "programpaths.h"
#include "serverfolders.h"
#include "serversection.h"
#include "statements.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace CommandLine {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

namespace {

QString &dictionaryFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void setDictionaryFolder(const QString &folder)
{
    dictionaryFolder() = folder;
}

void openDictionary(db::Connection &connection)
{
    // Never the current directory by itself: a folder that holds a data/
    // of someone else's would give the server its tables (and the plug-in
    // table naming code to load).
    const QString folder = dictionaryFolder();
    if (!folder.isEmpty() && !QDir(folder).exists())
        throw db::DatabaseError(QStringLiteral("Le dossier « %1 » n'existe pas.").arg(folder));
    QDir::setCurrent(folder.isEmpty() ? ProgramPaths::programDirectory() : folder);
    connection.setShowHourglass(false);
    connection.setServerArguments(folder.isEmpty() ? ServerFolders::dictionaryServerArguments()
                                                   : ServerFolders::folderServerArguments());
    // A dictionary server named in the settings file serves the command
    // line as it serves the window.
    ServerSection::apply(connection, ProgramPaths::settingsFile());
    connection.setAfterConnect([](db::Connection &c) {
        for (const QString &statement : search::CharacterSetStatements())
            c.execute(statement);
    });
    // The server tells on the standard error what it misses and does not
    // need (the tables of users and plug-ins); when it does not start, the
    // connection's error gives its reasons.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    auto restore = [&] {
        std::fflush(stderr);
        if (saved >= 0 && nowhere >= 0)
            dup2(saved, STDERR_FILENO);
        if (saved >= 0)
            ::close(saved);
        if (nowhere >= 0)
            ::close(nowhere);
    };
    try {
        connection.open();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace CommandLine
