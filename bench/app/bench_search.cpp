// Runs each search mode's statement, built as the program builds it with the
// default filters, several times; prints the median time and row count.
//
//   bench_search --dir PROGRAM_FOLDER [--repeat N]
//   bench_search --fixture [--repeat N]     (the tests' small dictionary)
//   --server-arg ARG adds an argument to the embedded server's (repeatable)
#include "connection.h"
#include "query.h"
#include "statements.h"
#ifdef LEXISCAN_HAVE_FIXTURE
#include "testdatabase.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace search;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int repeat = 5;
    QString dir;
    bool fixture = false;
    QStringList extraServerArguments;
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
    QTemporaryDir temporary;
    try {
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
    connection.setShowHourglass(false);
    connection.setAfterConnect([](db::Connection &c) {
        c.execute(QStringLiteral("SET character_set_results = latin1;"));
        c.execute(QStringLiteral("SET character_set_client = latin1;"));
        c.execute(QStringLiteral("SET character_set_connection = latin1;"));
    });
    try {
        connection.open();
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(e.message()));
        return 1;
    }

    WorkingTexts texts;
    BuildFilters(Filters(), texts);
    WorkingTexts scrabbleTexts = texts, crosswordTexts = texts;
    const QList<QPair<QString, QString>> statements = {
        {"0 rhyme (RIGHT(PH,2))", RhymeStatement("Et", 2, texts)},
        {"0 pronunciation lookup", PronunciationLookup("chaussette")},
        {"1 written rhyme \"tte\"", WordStatement(WrittenRhyme, "chaussette", 3, texts)},
        {"2 ending \"ette\"", WordStatement(EndingWith, "ette", 2, texts)},
        {"3 beginning \"cha\"", WordStatement(StartingWith, "cha", 2, texts)},
        {"4 containing \"ouill\"", WordStatement(Containing, "ouill", 2, texts)},
        {"4 containing \"e\" (largest)", WordStatement(Containing, "e", 2, texts)},
        {"5 scrabble \"aeinrst\"", ScrabbleStatement("aeinrst", 2, 25, scrabbleTexts)},
        {"6 crossword \"C__A_\"", CrosswordStatement("C__A_", crosswordTexts)},
        {"7 definition \"canal\"", WordStatement(Definition, "canal", 2, WorkingTexts())},
        {"8 sounds like \"chat\"", WordStatement(SoundsLike, "chat", 2, texts)},
        {"anagram lookup", "SELECT liste FROM anagrammes WHERE ortho = \"chien\";"},
        {"quotation lookup", "SELECT * FROM citations WHERE citation LIKE \"%coeur%\";"},
    };
    std::printf("%-32s %10s %9s\n", "statement", "median ms", "rows");
    db::Query query(&connection);
    for (const auto &[label, sql] : statements) {
        std::vector<double> times;
        int rows = 0;
        try {
            for (int r = 0; r <= repeat; ++r) {
                query.setSql(sql);
                QElapsedTimer t;
                t.start();
                query.open();
                rows = query.recordCount();
                if (r > 0)
                    times.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        } catch (const db::DatabaseError &e) {
            std::printf("%-32s failed: %s\n", qPrintable(label), qPrintable(e.message()));
            continue;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-32s %10.2f %9d\n", qPrintable(label), times[times.size() / 2], rows);
    }
    return 0;
}
