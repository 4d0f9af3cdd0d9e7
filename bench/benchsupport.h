#pragma once

// What the benchmarks share: the connection's set-up, the median time of a statement, the peak
// memory of the process, and the statements of every search mode.

#include "connection.h"
#include "query.h"
#include "statements.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace bench {

// A connection that talks Windows-1252 as the program's does, without the
// hourglass.
inline void configure(db::Connection &connection)
{
    connection.setShowHourglass(false);
    connection.setAfterConnect([](db::Connection &c) {
        for (const QString &statement : search::CharacterSetStatements())
            c.execute(statement);
    });
}

// Opens the statement repeat + 1 times (the first run warms the caches and
// is not counted); the median of the others, in milliseconds. *rows gets
// the result's row count. A refused statement throws db::DatabaseError.
inline double medianMs(db::Connection &connection, const QString &sql, int repeat, int *rows)
{
    db::Query query(&connection);
    std::vector<double> times;
    for (int r = 0; r <= repeat; ++r) {
        query.setSql(sql);
        QElapsedTimer t;
        t.start();
        query.open();
        *rows = query.recordCount();
        if (r > 0)
            times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The largest resident size the process has had, in MB.
inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One statement of each search mode and lookup, with a label, on the
// settings of a first start.
inline QList<QPair<QString, QString>> modeStatements()
{
    using namespace search;
    WorkingTexts texts;
    BuildFilters(Filters(), texts);
    WorkingTexts scrabbleTexts = texts, crosswordTexts = texts;
    return {
        {"0 rhyme (RIGHT(PH,2))", RhymeStatement("Et", 2, texts)},
        {"0 pronunciation lookup", PronunciationLookup("chaussette")},
        {"1 written rhyme \"tte\"", WordStatement(WrittenRhyme, "chaussette", 3, texts)},
        {"2 ending \"ette\"", WordStatement(EndingWith, "ette", 2, texts)},
        {"3 beginning \"cha\"", WordStatement(StartingWith, "cha", 2, texts)},
        {"4 containing \"ouill\"", WordStatement(Containing, "ouill", 2, texts)},
        {"5 scrabble \"aeinrst\"", ScrabbleStatement("aeinrst", 2, 25, scrabbleTexts)},
        {"6 crossword \"C__A_\"", CrosswordStatement("C__A_", crosswordTexts)},
        {"7 definition \"canal\"", WordStatement(Definition, "canal", 2, WorkingTexts())},
        {"8 sounds like \"chat\"", WordStatement(SoundsLike, "chat", 2, texts)},
        {"anagram lookup", AnagramLookup("chien")},
        {"quotation lookup", QuotationLookup("coeur")},
        {"largest search: containing \"e\"", WordStatement(Containing, "e", 2, texts)},
    };
}

} // namespace bench
