/*
 * Carries out a parsed request and turns it into the process's exit code. The chosen folder is
 * stored before the switch, because openDictionary reads it later, when an answer opens its
 * connection. Texts that need no dictionary are printed on the spot; the rest is handed to the
 * function that computes and prints it.
 */
#include "answers.h"

#include "connection.h"
#include "databaseerror.h"
#include "console.h"
#include "searchanswer.h"
#include "verseanswer.h"
#include "statements.h"
#include "textutils.h"

#include <QCoreApplication>

namespace CommandLine {

namespace {

// The number of rows of the dictionary, as the window's count label shows
// it after start-up.
int printDictionarySize()
{
    try {
        db::Connection connection;
        openDictionary(connection);
        const auto result = connection.select(search::DictionaryCount());
        // The count is one row with one cell. No result, another number of rows or a null cell is
        // thrown, so it ends in the message and code 2 below.
        if (!result || result->rowCount() != 1 || !result->cell(0, 0))
            throw db::DatabaseError(QStringLiteral("Le dictionnaire n'a pas donné son nombre de mots."));
        print(stdout, QString::fromLatin1(result->cell(0, 0)) + u'\n');
        return 0;
    } catch (const db::DatabaseError &error) {
        print(stderr, QStringLiteral("lexiscan : %1\n").arg(error.message()));
        return 2;
    }
}

} // namespace

int answer(const Request &request)
{
    setDictionaryFolder(request.folder);
    switch (request.action) {
    case Action::ShowHelp: print(stdout, helpText()); return 0;
    case Action::ShowVersion:
        print(stdout, versionText(TextUtils::FileVersionString(QCoreApplication::applicationFilePath())));
        return 0;
    case Action::PrintDictionarySize: return printDictionarySize();
    case Action::Search: return answerSearch(request.search);
    case Action::CountVerse: return answerVerse(request.verseFile);
    case Action::Refuse: print(stderr, refusalText(request.error)); return 2;
    case Action::OpenWindow: break;
    }
    return 0;
}

} // namespace CommandLine
