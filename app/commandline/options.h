#pragma once

#include "statements.h"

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
    Search,
    CountVerse, // the verses of a file or of the standard input
    Refuse, // a mistake on the command line: error says which
};

// A search asked on the command line: one of the window's modes, the word
// (letters for the Scrabble mode, the pattern for the crossword mode) and
// the filters of the configuration page, at their first-start values unless
// an option changes them.
struct SearchRequest
{
    search::Mode mode = search::PhoneticRhyme;
    QString word;
    search::Filters filters;
    int richness = 2;
    // The pronunciation to rhyme with; empty for the word's first one.
    QString pronunciation;
    // Every column of the grid, tab-separated, under a line of titles.
    bool allColumns = false;
};

struct Request
{
    Action action = Action::OpenWindow;
    QString error;
    // What is left for the toolkit, in order.
    QStringList toolkitArguments;
    SearchRequest search;
    // The folder whose dictionary is read (--dossier); empty for the
    // program's own.
    QString folder;
    // The file of verses to count; empty for the standard input.
    QString verseFile;
};

// Reads the arguments that follow the program name. Help wins over every
// other option; two different answering options (two searches included)
// are refused, and so are search options without a search.
Request parse(const QStringList &arguments);

// The text of --help (French, ends with a line break).
QString helpText();
// The text of --version for a version such as "3.1.0.9".
QString versionText(const QString &version);
// The message of a refused command line (two lines: the mistake, then
// where to find help).
QString refusalText(const QString &error);
// A typed text as the terminal may show it: line breaks, tabulations and
// the other control characters (and the marks that change the direction
// of text) written as escapes ("\n", "\x1B", "\u202E").
QString shownToTerminal(const QString &text);

} // namespace CommandLine
