// Time to grid and peak memory of a search through the main window, as a
// person runs it: the statement, the fetch, the grid filled and painted.
//
//   QT_QPA_PLATFORM=offscreen bench_grid --dir PROGRAM_FOLDER [--mode 4] [--word e] [--repeat 3] [--plain-heap]
//
// The heap is prepared as the program prepares it (huge pages for large
// results); --plain-heap leaves it as the C library makes it, to compare.
#include "../benchsupport.h"
#include "hugepageheap.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "query.h"
#include "querymodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string_view>

int main(int argc, char *argv[])
{
    bool plainHeap = false;
    for (int i = 1; i < argc; ++i)
        plainHeap = plainHeap || std::string_view(argv[i]) == "--plain-heap";
    const std::size_t hugePages = plainHeap ? 0 : HugePageHeap::reserve();
    QApplication app(argc, argv);
    QString dir;
    int mode = 4;
    QString word = QStringLiteral("e");
    int repeat = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir"))
            dir = args[++i];
        else if (args[i] == QLatin1String("--mode"))
            mode = args[++i].toInt();
        else if (args[i] == QLatin1String("--word"))
            word = args[++i];
        else if (args[i] == QLatin1String("--repeat"))
            repeat = std::max(1, args[++i].toInt());
    }
    if (dir.isEmpty() || !QDir::setCurrent(dir)) {
        std::fprintf(stderr,
                     "usage: bench_grid --dir PROGRAM_FOLDER [--mode N] [--word W] [--repeat N] [--plain-heap]\n");
        return 2;
    }
    // A question the search asks (a Scrabble rack or a crossword grid taken
    // from the letter grid) is answered Yes, once told.
    QStringList told;
    messagebox::setInterceptor([&](QMessageBox::Icon, const QString &text) {
        if (!told.contains(text)) {
            told << text;
            std::printf("message answered Yes: %s\n", qPrintable(text.simplified()));
        }
        return QMessageBox::Yes;
    });
    QTemporaryDir settings;
    TPendForm form(nullptr, settings.filePath(QStringLiteral("bench.ini")));
    QString failure;
    form.setErrorReporter([&](const QString &message) { failure = message; });
    form.resize(800, 700);
    form.show();
    form.guarded([&] { form.FormActivate(); });
    app.processEvents();
    std::printf("heap range with huge pages: %zu MB%s\n", hugePages >> 20, plainHeap ? " (--plain-heap)" : "");
    std::printf("after start: peak %.0f MB\n", bench::peakMegabytes());

    std::vector<double> times;
    int rows = 0;
    for (int r = 0; r < repeat; ++r) {
        form.valRecherche->setCurrentIndex(mode);
        form.MotToFind->setText(word);
        QElapsedTimer timer;
        timer.start();
        form.guarded([&] { form.btChercherClick(form.btChercher); });
        form.grListeMot->repaint(); // the rows on screen are evaluated and drawn
        app.processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = form.ZQueryGrille->recordCount();
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "search failed: %s\n", qPrintable(failure));
            return 1;
        }
    }
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("mode %d \"%s\": %d rows, time to grid: first search of the session %.0f ms, median %.0f ms (min "
                "%.0f), peak %.0f MB\n",
                mode, qPrintable(word), rows, first, times[times.size() / 2], times.front(), bench::peakMegabytes());

    // The cursor moved down the grid row by row, as the arrow key does: each
    // move fills the word page (long texts, anagrams, quotations).
    std::vector<double> moves;
    for (int step = 0; step < 200; ++step) {
        QElapsedTimer moveTimer;
        moveTimer.start();
        form.guarded([&] { form.ZQueryGrille->next(); });
        app.processEvents();
        moves.push_back(double(moveTimer.nsecsElapsed()) / 1e6);
    }
    std::sort(moves.begin(), moves.end());
    std::printf("cursor moved one row: median %.2f ms (slowest %.2f ms, 200 moves)\n", moves[moves.size() / 2],
                moves.back());

    // Title clicks on every column of the grid: ascending, descending, out
    // of the sort (the server's order back).
    auto *model = qobject_cast<db::QueryModel *>(form.grListeMot->model());
    double slowest = 0;
    QString slowestLabel;
    for (int column = 0; model && column < model->columnCount(); ++column) {
        const QString field = model->fieldName(column);
        for (const char *direction : {"asc", "desc", "restored"}) {
            QElapsedTimer sortTimer;
            sortTimer.start();
            form.guarded([&] { form.ToggleColumnSort(form.ZQueryGrille, field); });
            form.grListeMot->repaint();
            app.processEvents();
            const double ms = double(sortTimer.nsecsElapsed()) / 1e6;
            std::printf("sort by %-8s %-8s: %5.0f ms, peak %.0f MB\n", qPrintable(field), direction, ms,
                        bench::peakMegabytes());
            if (ms > slowest) {
                slowest = ms;
                slowestLabel = field + u' ' + QLatin1String(direction);
            }
        }
    }
    std::printf("slowest sort: %s, %.0f ms\n", qPrintable(slowestLabel), slowest);
    return 0;
}
