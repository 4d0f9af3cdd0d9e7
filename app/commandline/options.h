#pragma once

#include <QString>
#include <QStringList>

// The program's command line. Without options the window opens; the
// options that answer a question print their answer and end without a
// window (and without a display). Arguments that begin with a single dash
// are left to the toolkit (-display, -platform, -style, -session...).
namespace CommandLine {

enum class Action {
    OpenWindow,
    ShowHelp,
    ShowVersion,
    PrintDictionarySize,
    Refuse, // a mistake on the command line: error says which
};

struct Request
{
    Action action = Action::OpenWindow;
    QString error;
    // What is left for the toolkit, in order.
    QStringList toolkitArguments;
};

// Reads the arguments that follow the program name. Help wins over every
// other option; two different answering options are refused.
Request parse(const QStringList &arguments);

// The text of --help (French, ends with a line break).
QString helpText();
// The text of --version for a version such as "3.1.0.9".
QString versionText(const QString &version);
// The message of a refused command line (two lines: the mistake, then
// where to find help).
QString refusalText(const QString &error);

} // namespace CommandLine
