#include "answers.h"

#include "connection.h"
#include "databaseerror.h"
#include "programpaths.h"
#include "serverfolders.h"
#include "serversection.h"
#include "textutils.h"

#include <QCoreApplication>

#include <cstdio>

namespace CommandLine {

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The number of rows of the dictionary, as the window's count label shows
// it after start-up.
int printDictionarySize()
{
    try {
        db::Connection connection;
        connection.setShowHourglass(false);
        connection.setServerArguments(ServerFolders::dictionaryServerArguments());
        ServerSection::apply(connection, ProgramPaths::settingsFile());
        connection.setAfterConnect([](db::Connection &c) {
            c.execute(QStringLiteral("SET character_set_results = latin1;"));
            c.execute(QStringLiteral("SET character_set_client = latin1;"));
            c.execute(QStringLiteral("SET character_set_connection = latin1;"));
        });
        connection.open();
        const auto result = connection.select(QStringLiteral("SELECT COUNT(*) AS NbMot FROM dico LIMIT 1;"));
        if (!result || result->rowCount() != 1 || !result->cell(0, 0))
            throw db::DatabaseError(QStringLiteral("Le dictionnaire n'a pas donné son nombre de mots."));
        print(stdout, QString::fromLatin1(result->cell(0, 0)) + u'\n');
        return 0;
    } catch (const db::DatabaseError &error) {
        print(stderr, QStringLiteral("lexiscan : %1\n").arg(error.message()));
        return 1;
    }
}

} // namespace

int answer(const Request &request)
{
    switch (request.action) {
    case Action::ShowHelp:
        print(stdout, helpText());
        return 0;
    case Action::ShowVersion:
        print(stdout, versionText(TextUtils::FileVersionString(QCoreApplication::applicationFilePath())));
        return 0;
    case Action::PrintDictionarySize:
        return printDictionarySize();
    case Action::Refuse:
        print(stderr, refusalText(request.error));
        return 2;
    case Action::OpenWindow:
        break;
    }
    return 0;
}

} // namespace CommandLine
