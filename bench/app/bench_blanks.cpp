// The Scrabble mode with blanks against the plain rack: a rack of seven
// tiles with 0, 1 and 2 blanks ("?"), and the same letters without the
// blanks, each statement built as the program builds it with the default
// filters and run several times on a program folder's dictionary. Prints
// the median times, the rows found and the ratio to the plain rack (the
// reference, run in the same process).
//
//   bench_blanks --dir PROGRAM_FOLDER [--repeat N] [--rack LETTERS]
#include "../benchsupport.h"
#include "connection.h"
#include "query.h"
#include "statements.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace search;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int repeat = 5;
    QString dir;
    QString rack = QStringLiteral("chateau");
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            dir = args[++i];
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--rack") && i + 1 < args.size())
            rack = args[++i];
    }
    if (dir.isEmpty() || !QDir::setCurrent(dir) || rack.size() < 3) {
        std::fprintf(stderr, "usage: bench_blanks --dir PROGRAM_FOLDER [--repeat N] [--rack LETTERS]\n");
        return 2;
    }

    db::Connection connection;
    bench::configure(connection);
    try {
        connection.open();
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(e.message()));
        return 1;
    }

    const auto statement = [](const QString &letters) {
        WorkingTexts texts;
        BuildFilters(Filters(), texts);
        return ScrabbleStatement(letters, 1, 25, texts);
    };
    const QString plain = rack;
    const QList<QPair<QString, QString>> racks = {
        {plain, statement(plain)},
        {plain.left(plain.size() - 1) + u'?', statement(plain.left(plain.size() - 1) + u'?')},
        {plain.left(plain.size() - 2) + QStringLiteral("??"),
         statement(plain.left(plain.size() - 2) + QStringLiteral("??"))},
        {plain + u'?', statement(plain + u'?')},
        {plain + QStringLiteral("??"), statement(plain + QStringLiteral("??"))},
    };
    std::printf("%-12s %10s %9s %8s\n", "rack", "median ms", "rows", "ratio");
    double reference = 0;
    for (const auto &[label, sql] : racks) {
        int rows = 0;
        double median = 0;
        try {
            median = bench::medianMs(connection, sql, repeat, &rows);
        } catch (const db::DatabaseError &e) {
            std::printf("%-12s failed: %s\n", qPrintable(label), qPrintable(e.message()));
            continue;
        }
        if (reference == 0)
            reference = median;
        std::printf("%-12s %10.2f %9d %7.2fx\n", qPrintable(label), median, rows, median / reference);
    }
    return 0;
}
