// Random scripts for the interpreter: it must never crash or hang, whatever
// the input. Deterministic (fixed seeds), so a failure can be replayed.

#include "previewdocument.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The first word of each random line comes from this table, so the fuzzing reaches past the lookup
// of the command word and into the handling of the fields.
const char *const kWords[]
    = {"BEGINDOC", "ENDDOC",     "PAGENEW",    "USEPRINT",   "METRIC",     "HEIGHT",      "WIDTH",      "PAGE",
       "RTF",      "RTFEXT",     "IMGEXT",     "IMGEXTEX",   "LINE",       "ELLIPSE",     "RECTANGLE",  "ROUNDRECT",
       "TEXTOUT",  "TEXTROTATE", "FONTNAME",   "FONTCOLOR",  "FONTSIZE",   "FONTSTYLE",   "PENCOLOR",   "PENSIZE",
       "PENSTYLE", "PENMODE",    "BRUSHCOLOR", "BRUSHSTYLE", "PAPERCOLOR", "BORDERCOLOR", "SHADOWCOLOR"};
// Fields at the edges of what a parser expects: both limits of a 32-bit integer, a number beyond
// them, names and colours that need not suit the command, a missing file, an empty device, and
// blank text. The bare line breaks matter too, since RunScript gets them inside a larger text and
// RunScriptLine inside a single line.
const char *const kFields[] = {"0",
                               "1",
                               "-1",
                               "2147483647",
                               "-2147483648",
                               "$FFFFFFFF",
                               "99999999999",
                               "1e9",
                               "Pixel",
                               "Points",
                               "LoMetric",
                               "True",
                               "false",
                               "clRed",
                               "$00FF00FF",
                               "psDash",
                               "pmXor",
                               "pmNot",
                               "bsCross",
                               "bsDiagCross",
                               "+B",
                               "-I",
                               "/nonexistent/file.bmp",
                               "/dev/null",
                               "/proc/self/cmdline",
                               "",
                               " ",
                               "\r",
                               "\n"};

// Draws a quarter of the fields as random text, a quarter as plain numbers and the remaining half
// from kFields, because values 2 and 3 both fall to the default case.
QString randomField(QRandomGenerator &rng)
{
    switch (rng.bounded(4)) {
    case 0: {
        QString s;
        const int n = rng.bounded(12);
        // The upper bound is exclusive, so the characters run from 1 to 0xFFFE. They can include
        // unpaired surrogates, line breaks and the field separator itself.
        for (int i = 0; i < n; ++i)
            s += QChar(char16_t(rng.bounded(1, 0xFFFF)));
        return s;
    }
    // The remainder is made signed before the subtraction; unsigned arithmetic would wrap instead
    // of going negative. A remainder of 5 gives -99995, and the range is -100000 to 99999.
    case 1: return QString::number(qint64(rng.generate64() % 200000) - 100000);
    default: return QString::fromLatin1(kFields[rng.bounded(int(std::size(kFields)))]);
    }
}

// Adds zero to nine fields to a command word. About one separator in three is doubled, which
// leaves an empty field in between, as in "LINE||5|True".
QString randomLine(QRandomGenerator &rng)
{
    QString line = QString::fromLatin1(kWords[rng.bounded(int(std::size(kWords)))]);
    const int fields = rng.bounded(10);
    for (int i = 0; i < fields; ++i)
        line += QString(rng.bounded(3) == 0 ? "||" : "|") + randomField(rng);
    return line;
}

} // namespace

class TestScriptFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomScripts()
    {
        // Each seed gets its own generator and document, so a failing seed can be run alone
        // without the ones before it.
        for (quint32 seed = 1; seed <= 150; ++seed) {
            QRandomGenerator rng(seed);
            PreviewDocument doc;
            // Half of the documents are drawn on before a script has begun them.
            if (rng.bounded(2))
                doc.DrawAdd(randomLine(rng));
            // The four runs share one document, so each one starts from whatever state the
            // previous one left, an unfinished document included.
            for (int run = 0; run < 4; ++run) {
                QStringList lines;
                const int n = rng.bounded(1, 40);
                for (int i = 0; i < n; ++i)
                    lines << randomLine(rng);
                if (rng.bounded(2))
                    doc.RunScript(lines.join("\r\n"));
                else
                    for (const QString &line : lines)
                        doc.RunScriptLine(line);
            }
            // The random lines may have left a document open, or never begun one. After a last
            // ENDDOC the store must be ready in either case.
            doc.RunScriptLine("ENDDOC");
            QCOMPARE(doc.store().state(), PageStore::Ready);
        }
    }

    void binaryGarbage()
    {
        QRandomGenerator rng(4242);
        PreviewDocument doc;
        doc.RunScriptLine("BEGINDOC");
        for (int i = 0; i < 200; ++i) {
            QString text;
            const int n = rng.bounded(1, 300);
            // Here the range includes the null character and 0xFFFF, which randomField leaves out.
            for (int k = 0; k < n; ++k)
                text += QChar(char16_t(rng.bounded(0, 0x10000)));
            doc.RunScript(text);
            doc.RunScriptLine(text);
        }
        doc.RunScriptLine("ENDDOC");
        // BEGINDOC made the only page, so none of the garbage may have added another.
        QCOMPARE(doc.store().pageCount(), 1);
    }

    void veryLongLines()
    {
        PreviewDocument doc;
        doc.RunScriptLine("BEGINDOC");
        doc.RunScriptLine("FONTSIZE|10");
        doc.RunScriptLine("TEXTOUT|" + QString(100000, u'x') + "|0|0");
        // Nothing but separators: split at each bar, this is 200001 empty fields.
        doc.RunScriptLine(QString(200000, u'|'));
        doc.RunScript(QString(50000, u'\r'));
        doc.RunScriptLine("LINE" + QString("|1").repeated(50000));
        doc.RunScriptLine("ENDDOC");
        QCOMPARE(doc.store().pageCount(), 1);
    }

    void extremeSizes()
    {
        PreviewDocument doc;
        // Coordinates at both integer limits make plain 32-bit differences overflow: 2147483647
        // minus -2147483648 is 4294967295. The paper sizes come before BEGINDOC, so the document
        // is begun with them already given.
        const QStringList lines = {"HEIGHT|2147483647|Points|0",
                                   "WIDTH|-2147483648|Pixel|0",
                                   "BEGINDOC",
                                   "PENSIZE|2147483647",
                                   "LINE|-2147483648|-2147483648|2147483647|2147483647",
                                   "FONTSIZE|2147483647",
                                   "TEXTOUT|A|0|0",
                                   "TEXTROTATE|A|0|0|2147483647",
                                   "ROUNDRECT|0|0|2147483647|2147483647|-2147483648|5",
                                   "FONTSIZE|-2147483648",
                                   "TEXTOUT|B|10|10",
                                   "ELLIPSE|5|5|5|5",
                                   "PAGE|-1|-1|2147483647|2147483647",
                                   "METRIC|TWIPS",
                                   "PENSIZE|-5",
                                   "RECTANGLE|0|0|-100|-100",
                                   "ENDDOC"};
        for (const QString &line : lines)
            doc.RunScriptLine(line);
        QCOMPARE(doc.store().pageCount(), 1);
        // The negative WIDTH above must not leave the paper without a width.
        QVERIFY(doc.store().paperWidth() >= 1);
    }
};

QTEST_MAIN(TestScriptFuzz)
#include "tst_scriptfuzz.moc"
