// Random and mutated input for the RTF reader: it must return on any data,
// without crashing, and leave a document that lays out.

#include "rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

namespace {

// Pieces that steer the reader into its less common paths.
const char *const Pieces[] = {
    "{",
    "}",
    "{\\rtf1 ",
    "\\*",
    "\\'",
    "\\'e9",
    "\\'8",
    "\\u",
    "\\u-10179?",
    "\\u-8704?",
    "\\u8364?",
    "\\uc0",
    "\\uc2",
    "\\uc99999",
    "\\bin",
    "\\bin5 ",
    "\\bin99999999 ",
    "\\bin-1 ",
    "\\pict",
    "\\pngblip",
    "\\jpegblip",
    "\\dibitmap0 ",
    "\\picwgoal99999999",
    "\\picscalex0",
    "{\\pict\\pngblip 89504e47",
    "\\fonttbl",
    "{\\fonttbl{\\f0\\fcharset128 A;}{\\f1\\fcharset204 B;}}",
    "\\f0",
    "\\f1",
    "\\f99999",
    "\\fcharset222",
    "\\cpg932",
    "{\\colortbl;\\red1\\green2\\blue3;}",
    "\\cf1",
    "\\cf-5",
    "\\cb9",
    "\\highlight1",
    "\\fs-4",
    "\\fs0",
    "\\fs65535",
    "\\b",
    "\\b0",
    "\\i",
    "\\ul",
    "\\ulnone",
    "\\strike",
    "\\plain",
    "\\pard",
    "\\par",
    "\\line",
    "\\tab",
    "\\page",
    "\\sect",
    "\\qc",
    "\\qr",
    "\\qj",
    "\\li-99999",
    "\\ri99999",
    "\\fi-720",
    "\\sb-10",
    "\\sa2147483647",
    "\\sl-2147483647",
    "\\slmult1",
    "\\tx-5",
    "\\tqr\\tx1000",
    "\\tqdec",
    "\\trowd",
    "\\trowd\\cellx1000\\cellx2000",
    "\\cellx-100",
    "\\cellx2147483647",
    "\\clcbpat1",
    "\\trqc",
    "\\trleft-5000",
    "\\intbl",
    "\\itap2",
    "\\cell",
    "\\nestcell",
    "\\row",
    "\\nestrow",
    "\\header",
    "\\footer",
    "\\info",
    "\\stylesheet",
    "\\pntext",
    "\\listtext",
    "\\pn",
    "\\field",
    "\\fldinst",
    "\\fldrslt",
    "\\shppict",
    "\\nonshppict",
    "\\~",
    "\\-",
    "\\_",
    "\\\\",
    "\\{",
    "\\}",
    "\\\r\n",
    "\\ansicpg",
    "\\ansicpg1251",
    "\\ansicpg99999",
    "\\mac",
    "\\pc",
    "\\deff1",
    "\\super",
    "\\sub",
    "0",
    "9",
    "-",
    " ",
    "\r\n",
    "\t",
    "abc",
    "\xe9",
    "\xff",
    "\x00",
};

// The array starts uninitialised and the loop writes every byte. All randomness comes from the
// generator passed in, so one seed gives the same data again.
QByteArray randomBytes(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// A piece that starts with a NUL would become an empty array through the C string constructor, so
// it is returned as one explicit zero byte.
QByteArray piece(QRandomGenerator &random)
{
    const char *p = Pieces[random.bounded(int(std::size(Pieces)))];
    return p[0] == '\0' ? QByteArray(1, '\0') : QByteArray(p);
}

// A stream of RTF pieces and text, mostly well formed.
QByteArray tokenSoup(QRandomGenerator &random)
{
    // The valid header gets the data past the RTF check, so that the pieces reach the parser
    // instead of the plain text path.
    QByteArray data = "{\\rtf1\\ansi ";
    const int count = random.bounded(1, 400);
    for (int i = 0; i < count; ++i) {
        // Two of the six values give raw bytes or a number, the other four a piece. Numbers go
        // past the 16-bit range on both sides and may land right after a control word as its
        // parameter.
        switch (random.bounded(6)) {
        case 0: data += randomBytes(random, random.bounded(1, 8)); break;
        case 1: data += QByteArray::number(random.bounded(-70000, 70000)); break;
        default: data += piece(random);
        }
    }
    // About half of the streams lose the closing brace, so the end of input inside a group is
    // tried often.
    if (random.bounded(2))
        data += '}';
    return data;
}

// The data is taken by value, so the edits leave the caller's corpus entry as it was and later
// runs start from the intact file.
QByteArray mutate(QRandomGenerator &random, QByteArray data)
{
    const int edits = random.bounded(1, 12);
    // Removing or truncating can empty the data; the loop then stops, since no position is left to
    // pick.
    for (int e = 0; e < edits && !data.isEmpty(); ++e) {
        const int at = random.bounded(int(data.size()));
        switch (random.bounded(6)) {
        case 0: // flip a byte
            data[at] = char(random.bounded(256));
            break;
        case 1: // insert a piece
            data.insert(at, piece(random));
            break;
        case 2: // remove a run
            data.remove(at, random.bounded(1, 64));
            break;
        case 3: // repeat a run
            // A run reaching past the end is clipped by mid(). At most 63 bytes are repeated up to
            // 19 times, so one edit adds no more than 1197 bytes.
            data.insert(at, data.mid(at, random.bounded(1, 64)).repeated(random.bounded(1, 20)));
            break;
        case 4: // cut the end
            data.truncate(at);
            break;
        case 5: // many openings
            // Up to 1999 equal braces in a row, to try deep nesting or far too many closings.
            data.insert(at, QByteArray(random.bounded(1, 2000), random.bounded(2) ? '{' : '}'));
            break;
        }
    }
    return data;
}

// Files that cannot be opened are skipped. The caller insists on at least one, because picking
// from an empty list is not possible.
QList<QByteArray> seeds()
{
    QList<QByteArray> result;
    const QStringList files = {
        QStringLiteral(LEXISCAN_FIXTURES_DIR "/rtf/wordpad.rtf"),
        QStringLiteral(LEXISCAN_FIXTURES_DIR "/rtf/word.rtf"),
        QStringLiteral(LEXISCAN_SOURCE_DIR "/LexiscanV3.rtf"),
    };
    for (const QString &name : files) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            result << file.readAll();
    }
    return result;
}

} // namespace

// Runs as one slot; the inputs are made on the fly, so there is no table of rows.
class TestRtfFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomInput()
    {
        // LEXISCAN_FUZZ_SEED replays a run; LEXISCAN_FUZZ_MS sets its length.
        const quint32 seed = qEnvironmentVariableIsSet("LEXISCAN_FUZZ_SEED")
            ? quint32(qEnvironmentVariableIntValue("LEXISCAN_FUZZ_SEED"))
            : QRandomGenerator::system()->generate();
        const int budget
            = qEnvironmentVariableIsSet("LEXISCAN_FUZZ_MS") ? qEnvironmentVariableIntValue("LEXISCAN_FUZZ_MS") : 3000;
        // Printed before the first input so that the seed is known even when the reader crashes.
        // The same seed repeats the sequence of inputs, but how many are reached depends on the
        // time budget.
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        const QList<QByteArray> corpus = seeds();
        QVERIFY(!corpus.isEmpty());

        // Kept on disk while it is read, so that a crash leaves the input
        // that caused it.
        const QString keep = QDir::temp().filePath(QStringLiteral("rtffuzz-last-input.rtf"));

        QElapsedTimer timer;
        timer.start();
        int runs = 0;
        int rtf = 0;
        // At least 50 inputs are read even with a budget of zero or on a slow machine.
        while (timer.elapsed() < budget || runs < 50) {
            QByteArray data;
            switch (random.bounded(3)) {
            case 0: data = tokenSoup(random); break;
            case 1: data = mutate(random, corpus.at(random.bounded(int(corpus.size())))); break;
            default:
                // Half of these are pure noise, which tests the format detection, and half follow
                // a valid header, which tests the parser.
                data = random.bounded(2) ? randomBytes(random, random.bounded(1, 300))
                                         : "{\\rtf1 " + randomBytes(random, random.bounded(1, 300));
                break;
            }
            {
                // The block closes the file, and so flushes it, before the reader starts on the
                // data.
                QFile file(keep);
                if (file.open(QIODevice::WriteOnly))
                    file.write(data);
            }
            QTextDocument document;
            const bool isRtf = RtfReader::read(data, &document);
            rtf += isRtf;
            // Even an empty QTextDocument has one paragraph, whose end counts as a character.
            QVERIFY(document.characterCount() >= 1);
            // Asking for the page count forces a full layout. That costs much more than reading,
            // so one input in eight gets it.
            if (runs % 8 == 0) {
                document.setPageSize(QSizeF(600, 800));
                QVERIFY(document.pageCount() >= 1);
            }
            ++runs;
        }
        // A failed check returns from the slot before this line, so the input stays on disk after
        // a failure as well as after a crash.
        QFile::remove(keep);
        qInfo("%d inputs read (%d as RTF) in %lld ms", runs, rtf, timer.elapsed());
    }
};

// The reader fills a QTextDocument, so the run needs the application object that this macro
// creates.
QTEST_MAIN(TestRtfFuzz)
#include "tst_rtffuzz.moc"
