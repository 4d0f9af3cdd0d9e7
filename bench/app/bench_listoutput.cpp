// Saving and printing a long result list through the main window: the
// list "Contenant : e" (about 400,000 rows on the full dictionary) saved as
// text and as CSV, and laid out as printed pages in a preview of the
// print-preview plug-in, against the reference "Exporter" (the same words
// put on the clipboard as one line, run in the same process). Prints each
// time, the peak memory and the ratio to the reference.
//
//   QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH=PROGRAM_FOLDER bench_listoutput --dir PROGRAM_FOLDER [--word e]
//
// The print-preview plug-in is looked for beside the benchmark first, then
// on the library path: without LD_LIBRARY_PATH (or a copy of the benchmark
// in the program folder) the printed pages are not measured. The run works
// in the program folder, so a relative LD_LIBRARY_PATH points elsewhere:
// give the folder's absolute path.
#include "../benchsupport.h"
#include "mainwindow.h"
#include "plugins/previewbinding.h"
#include "query.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString dir;
    QString word = QStringLiteral("e");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir"))
            dir = args[++i];
        else if (args[i] == QLatin1String("--word"))
            word = args[++i];
    }
    if (dir.isEmpty() || !QDir::setCurrent(dir)) {
        std::fprintf(stderr, "usage: bench_listoutput --dir PROGRAM_FOLDER [--word e]\n");
        return 2;
    }
    QTemporaryDir folder;
    TPendForm form(nullptr, folder.filePath(QStringLiteral("bench.ini")));
    QString failure;
    form.setErrorReporter([&](const QString &message) { failure = message; });
    form.resize(800, 700);
    form.show();
    form.guarded([&] { form.FormActivate(); });
    app.processEvents();
    form.valRecherche->setCurrentIndex(4);
    form.MotToFind->setText(word);
    form.guarded([&] { form.btChercherClick(form.btChercher); });
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "search failed: %s\n", qPrintable(failure));
        return 1;
    }
    const int rows = form.ZQueryGrille->recordCount();
    std::printf("list \"Contenant : %s\": %d rows, peak %.0f MB\n", qPrintable(word), rows, bench::peakMegabytes());

    QElapsedTimer timer;
    timer.start();
    form.guarded([&] { form.btDuplicateClick(form.btDuplicate); });
    const double reference = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-28s %9.0f ms %8s   peak %.0f MB\n", "reference: Exporter", reference, "", bench::peakMegabytes());

    const auto report = [&](const char *label, double ms, const QString &file) {
        std::printf("%-28s %9.0f ms %7.2fx   peak %.0f MB%s\n", label, ms, ms / reference, bench::peakMegabytes(),
                    file.isEmpty()
                        ? ""
                        : qPrintable(QStringLiteral("   %1 MB").arg(QFileInfo(file).size() / 1e6, 0, 'f', 1)));
    };
    for (const QString &name : {QStringLiteral("liste.txt"), QStringLiteral("liste.csv")}) {
        const QString file = folder.filePath(name);
        timer.restart();
        const bool saved = form.saveResultList(file);
        report(qPrintable(QStringLiteral("Enregistrer %1").arg(name)), double(timer.nsecsElapsed()) / 1e6,
               saved ? file : QString());
    }
    if (form.previewBinding() && form.previewBinding()->CreateApercus) {
        timer.restart();
        const quintptr preview = form.prepareResultPrint(resultoutput::papers().first());
        report("Imprimer (A4 pages laid out)", double(timer.nsecsElapsed()) / 1e6, QString());
        if (preview && form.previewBinding()->DestroyApercus)
            form.previewBinding()->DestroyApercus(preview);
    } else {
        std::printf("Imprimer: no print-preview plug-in found (run with LD_LIBRARY_PATH=%s)\n",
                    qPrintable(QDir::currentPath()));
    }
    return 0;
}
