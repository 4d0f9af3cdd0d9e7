// Runs statements on the embedded dictionary several times and prints the
// median time and the row count of each.
//
//   bench_statements --dir PROGRAM_FOLDER [--repeat N] [--print] [--file STATEMENTS] [STATEMENT ...]
//
// --print shows the first row of each result.
//
// STATEMENTS holds one statement per line ("label<TAB>statement" or just the
// statement). The folder must hold data/ and share/ as the program's does.
#include "connection.h"
#include "query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

// Collects label and statement pairs from the arguments, moves into the program folder, opens one
// connection and times the statements in turn on a single reused query. The arguments are read
// before the folder changes, so a relative --file path counts from the folder the tool was started
// in. Exit code 2 means an unreadable file or folder and 1 a failed connection; a statement that
// fails is reported in its row of the table and leaves the exit code at 0.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString dir = QStringLiteral(".");
    int repeat = 5;
    bool print = false;
    QList<QPair<QString, QString>> statements;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--dir") && i + 1 < args.size()) {
            dir = args.at(++i);
        } else if (a == QLatin1String("--print")) {
            print = true;
        } else if (a == QLatin1String("--repeat") && i + 1 < args.size()) {
            // toInt() gives 0 for text that is not a number. The minimum of 1 leaves at least one
            // counted run, which the median's index below relies on.
            repeat = std::max(1, args.at(++i).toInt());
        } else if (a == QLatin1String("--file") && i + 1 < args.size()) {
            QFile f(args.at(++i));
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return 2;
            }
            QTextStream in(&f);
            in.setEncoding(QStringConverter::Utf8);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                    continue;
                const qsizetype tab = line.indexOf(u'\t');
                // "count<TAB>SELECT 1" has its tab at 5, giving the label "count" and the
                // statement "SELECT 1". A line without a tab, or with one at position 0, serves
                // whole as both.
                statements.append(tab > 0 ? qMakePair(line.left(tab), line.mid(tab + 1)) : qMakePair(line, line));
            }
        } else {
            statements.append({a, a});
        }
    }
    if (!QDir::setCurrent(dir)) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(dir));
        return 2;
    }
    db::Connection connection;
    connection.setShowHourglass(false);
    // Registered before open(), so that the character sets are in place before the first timed
    // statement.
    connection.setAfterConnect([](db::Connection &c) {
        c.execute(QStringLiteral("SET character_set_results = latin1;"));
        c.execute(QStringLiteral("SET character_set_client = latin1;"));
        c.execute(QStringLiteral("SET character_set_connection = latin1;"));
    });
    QElapsedTimer startTimer;
    startTimer.start();
    try {
        connection.open();
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("server start and connect: %.1f ms\n", double(startTimer.nsecsElapsed()) / 1e6);
    std::printf("%-40s %12s %10s\n", "statement", "median ms", "rows");
    db::Query query(&connection);
    for (const auto &[label, sql] : statements) {
        std::vector<double> times;
        int rows = 0;
        try {
            // With the default of 5 this makes six runs, of which the last five are kept.
            for (int r = 0; r < repeat + 1; ++r) {
                query.setSql(sql);
                QElapsedTimer t;
                t.start();
                query.open();
                const double ms = double(t.nsecsElapsed()) / 1e6;
                // Read after the clock, so counting the rows is not part of the time.
                rows = query.recordCount();
                if (r > 0) // the first run warms the cache
                    times.push_back(ms);
            }
        } catch (const db::DatabaseError &e) {
            std::printf("%-40s failed: %s\n", qPrintable(label.left(40)), qPrintable(e.message()));
            // Leaves out the median, since a statement that fails on its first run has no times to
            // index.
            continue;
        }
        std::sort(times.begin(), times.end());
        // Five times give the third; an even count gives the upper of the two middle ones, so four
        // give index 2.
        std::printf("%-40s %12.2f %10d\n", qPrintable(label.left(40)), times[times.size() / 2], rows);
        if (print && query.recordCount() > 0) {
            // The query still holds the result of the last run, so nothing is executed again for
            // the print.
            for (int f = 0; f < query.fieldCount(); ++f)
                std::printf("  %s = %s\n", qPrintable(query.field(f).name), qPrintable(query.text(0, f)));
        }
    }
    query.close();
    return 0;
}
