// Runs each search mode's statement, built as the program builds it with the
// default filters, several times; prints the median time and row count.
//
//   bench_search --dir PROGRAM_FOLDER [--repeat N]
//   bench_search --fixture [--repeat N]     (the tests' small dictionary)
//   --server-arg ARG adds an argument to the embedded server's (repeatable)
#include "../benchsupport.h"
#include "connection.h"
#include "query.h"
#include "statements.h"
#ifdef LEXISCAN_HAVE_FIXTURE
#include "testdatabase.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace search;

// Times statements one after another over a single connection, in three stages that must keep
// their order: choose the dictionary, open the connection, then measure. Choosing means either
// building the test dictionary in a temporary folder or making the program folder the current
// directory. Exit code 2 means bad usage or no fixture support, 1 a database error before
// measuring; a statement that fails later still leaves 0.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int repeat = 5;
    QString dir;
    bool fixture = false;
    QStringList extraServerArguments;
    // Runs to the last argument because --fixture takes no value; the other options check for one
    // themselves and are skipped without it.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            dir = args[++i];
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--server-arg") && i + 1 < args.size())
            extraServerArguments << args[++i];
        else if (args[i] == QLatin1String("--fixture"))
            fixture = true;
    }
    // Declared before the connection, so it is destroyed after it: the folder outlives the
    // connection using it.
    QTemporaryDir temporary;
    try {
        // --fixture wins over --dir, whose folder is then never entered.
        if (fixture) {
#ifdef LEXISCAN_HAVE_FIXTURE
            TestDatabase::create(temporary.path());
#else
            std::fprintf(stderr, "built without the fixture\n");
            return 2;
#endif
        } else if (dir.isEmpty() || !QDir::setCurrent(dir)) {
            std::fprintf(stderr, "usage: bench_search --dir PROGRAM_FOLDER | --fixture [--repeat N]\n");
            return 2;
        }
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    db::Connection connection;
    connection.setServerArguments(db::Connection::defaultServerArguments() + extraServerArguments);
    bench::configure(connection);
    try {
        connection.open();
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(e.message()));
        return 1;
    }

    std::printf("%-32s %10s %9s\n", "statement", "median ms", "rows");
    for (const auto &[label, sql] : bench::modeStatements()) {
        int rows = 0;
        // Caught per statement, so one failure takes one line of the table and the next statement
        // still runs.
        try {
            const double median = bench::medianMs(connection, sql, repeat, &rows);
            std::printf("%-32s %10.2f %9d\n", qPrintable(label), median, rows);
        } catch (const db::DatabaseError &e) {
            std::printf("%-32s failed: %s\n", qPrintable(label), qPrintable(e.message()));
        }
    }
    return 0;
}
