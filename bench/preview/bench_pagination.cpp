// Loads a long RTF document (about 500 A4 pages) and lays it out into
// recorded pages as the preview window does; prints pages per second and
// the process's peak memory. Targets: at least 200 pages/s, at most 150 MB.

#include "previewdocument.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// Builds the RTF text in memory. A blue bold heading comes before each paragraph whose number
// leaves 1 when divided by 40: paragraph 1 gets chapter 1 (1 / 40 + 1), paragraph 41 gets chapter
// 2. A count of zero or less gives a valid document with no paragraphs.
QByteArray longRtf(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                     "{\\colortbl;\\red0\\green0\\blue128;\\red200\\green0\\blue0;}\\f0\\fs22 ";
    for (int i = 1; i <= paragraphs; ++i) {
        if (i % 40 == 1)
            rtf += "{\\pard\\sb120\\sa60\\b\\fs28\\cf1 Chapitre " + QByteArray::number(i / 40 + 1) + "\\par}";
        rtf += "\\pard\\qj Paragraphe " + QByteArray::number(i)
            + " : les rimes en {\\b -ette} et en {\\i -oir}, le {\\cf2 Scrabble} et les mots crois\\'e9s, "
              "un texte assez long pour occuper deux lignes de la page imprim\\'e9e.\\par\n";
    }
    return rtf + "}";
}

double peakMegabytes()
{
    // On Linux ru_maxrss is in kilobytes, so 153600 gives 150. It is the highest value since the
    // process started, so it includes the RTF text itself.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which chooses its platform plug-in when
    // constructed. A platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    const QByteArray rtf = longRtf(argc > 1 ? QByteArray(argv[1]).toInt() : 12500);
    PreviewDocument doc;
    // HiMetric counts hundredths of a millimetre: 21000 by 29700 is 210 by 297 mm, an A4 page.
    doc.RunScript("HEIGHT|29700|HiMetric|False\r\nWIDTH|21000|HiMetric|False");

    QElapsedTimer timer;
    timer.start();
    PreviewDocument::loadRichText(rtf, doc.richText());
    const qint64 loadMs = timer.elapsed();

    timer.restart();
    doc.RenderRichText();
    // A run shorter than one millisecond counts as 1, since the time is a divisor below.
    const qint64 paginateMs = std::max<qint64>(timer.elapsed(), 1);
    const int pages = doc.store().pageCount();

    out << "RTF size: " << rtf.size() / 1024 << " KiB, loaded in " << loadMs << " ms\n";
    out << "Pagination: " << pages << " pages in " << paginateMs << " ms, " << qRound(pages * 1000.0 / paginateMs)
        << " pages/s (target >= 200)\n";
    out << "Load and pagination: " << qRound(pages * 1000.0 / (paginateMs + loadMs)) << " pages/s\n";
    out << "Peak memory: " << qRound(peakMegabytes()) << " MB (target <= 150)\n";
    return 0;
}
