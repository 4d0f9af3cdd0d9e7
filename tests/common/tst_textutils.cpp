/*
 * Checks small text helpers against tables of strings, and a version reader against files on disk.
 * Each table slot feeds the slot of the same name, one run per row. The splitting and replacing
 * helpers write their result into an argument, so those tests hand over a local variable and then
 * compare it. The version test needs VERSIONED_PROBE to be a string literal naming a program that
 * carries a version record; it builds its bad files in a temporary folder, one of them from the
 * first bytes of that program.
 */
#include "textutils.h"

#include <QTemporaryDir>
#include <QTest>

using namespace TextUtils;

class TestTextUtils : public QObject
{
    Q_OBJECT

private slots:
    void digitsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("revision mark") << "$LastChangedRevision: 12 $"
                                       << "12";
        QTest::addRow("no digits") << "abc"
                                   << "";
        // Digits from separate places are joined into one run, so "1" and "2" become "12".
        QTest::addRow("interleaved") << "a1b2"
                                     << "12";
        QTest::addRow("empty") << ""
                               << "";
        // Only the digits 0 to 9 are kept. The first character is a digit to Unicode, so a test
        // with QChar::isDigit would let it through.
        QTest::addRow("arabic-indic digits are not kept") << QString::fromUtf8("٣4") << "4";
    }
    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DigitsOnly(text), expected);
    }

    void foldAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("Élève") << QString::fromUtf8("Élève") << "Eleve";
        // The ligature is not opened into "oe", which would make the text one character longer.
        QTest::addRow("cœur keeps œ") << QString::fromUtf8("cœur") << QString::fromUtf8("cœur");
        QTest::addRow("Ÿ") << QString::fromUtf8("Ÿ") << "Y";
        QTest::addRow("empty") << ""
                               << "";
        // The 29 letters map one for one onto the 29 expected, so a wrong entry shows at its own
        // position.
        QTest::addRow("all capitals") << QString::fromUtf8("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŸŠŽ")
                                      << "AAAAAACEEEEIIIINOOOOOUUUUYYSZ";
        QTest::addRow("all small") << QString::fromUtf8("àáâãäåçèéêëìíîïñòóôõöùúûüýÿšž")
                                   << "aaaaaaceeeeiiiinooooouuuuyysz";
        QTest::addRow("left alone") << QString::fromUtf8("ÆæŒœØøßÐðÞþ×÷") << QString::fromUtf8("ÆæŒœØøßÐðÞþ×÷");
        QTest::addRow("plain text and punctuation") << "arc-en-ciel l'eau 42"
                                                    << "arc-en-ciel l'eau 42";
    }
    void foldAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString folded = FoldAccents(text);
        QCOMPARE(folded, expected);
        // Folding never changes the length in these rows, so an index into the folded text also
        // fits the original.
        QCOMPARE(folded.size(), text.size());
    }

    void splitByChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separators");
        QTest::addColumn<QStringList>("expected");
        // Runs of separators, and those at either end, give no empty items: five commas here leave
        // just two items.
        QTest::addRow(",,a,,b,") << ",,a,,b,"
                                 << "," << QStringList{"a", "b"};
        QTest::addRow("ortho Asc") << "ortho Asc"
                                   << " " << QStringList{"ortho", "Asc"};
        QTest::addRow("only separators") << ",,,"
                                         << "," << QStringList{};
        QTest::addRow("empty") << ""
                               << "," << QStringList{};
        // A blank is ordinary text unless it is in the set, so "Bonne lecture" stays in one piece.
        QTest::addRow("script line with blanks") << "TEXTOUT|Bonne lecture|100|100"
                                                 << "|" << QStringList{"TEXTOUT", "Bonne lecture", "100", "100"};
        // An empty field vanishes and the ones after it move up: "10" lands at index 1, not 2. A
        // caller cannot count on fixed positions when a field may be empty.
        QTest::addRow("pipe runs") << "TEXTOUT||10|20"
                                   << "|" << QStringList{"TEXTOUT", "10", "20"};
        // Each character of the column is a separator by itself; the comma and the blank after it
        // form one run and so one break.
        QTest::addRow("several separators") << "a, b;c"
                                            << ", ;" << QStringList{"a", "b", "c"};
        // The euro sign is U+20AC, beyond 255, so adding it to the set has no effect on the split.
        QTest::addRow("character above 255 never separates")
            << QString::fromUtf8("a€b") << QString::fromUtf8("€") << QStringList{QString::fromUtf8("a€b")};
    }
    void splitByChars()
    {
        QFETCH(QString, text);
        QFETCH(QString, separators);
        QFETCH(QStringList, expected);
        CharSet set;
        for (QChar c : separators)
            set.add(c.unicode());
        // Starts with a leftover item so that the clearing asked for by the true flag is seen;
        // without it "old" would head every result.
        QStringList list{"old"};
        SplitByChars(text, list, true, set);
        QCOMPARE(list, expected);
    }
    void splitByChars_appendsWhenFlagClear()
    {
        QStringList list{"first"};
        // With the flag false the new items go after those already in the list.
        SplitByChars("a,b", list, false, CharSet{u','});
        QCOMPARE(list, (QStringList{"first", "a", "b"}));
    }

    void replaceAllNoCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("expected");
        QTest::addRow("x, ASC") << "x, ASC"
                                << ", asc"
                                << ""
                                << "x";
        // Matches do not overlap: one is found at 0, the next at 2, and each becomes a single "b".
        QTest::addRow("AaAa") << "AaAa"
                              << "aa"
                              << "b"
                              << "bb";
        QTest::addRow("no occurrence") << "ortho desc"
                                       << ", asc"
                                       << ""
                                       << "ortho desc";
        // The search goes on after the inserted text. Three letters give six; looking again at
        // what was just inserted would find "a" without end.
        QTest::addRow("replacement not searched again") << "aaa"
                                                        << "a"
                                                        << "aa"
                                                        << "aaaaaa";
        // In plain characters, one backslash becomes two. This too relies on the inserted text not
        // being searched again.
        QTest::addRow("escaping backslash") << "a\\b"
                                            << "\\"
                                            << "\\\\"
                                            << "a\\\\b";
        // Ignoring case covers accented letters: the small é matches both capitals, while the "t"
        // keeps its case.
        QTest::addRow("accented letters") << QString::fromUtf8("ÉtÉ") << QString::fromUtf8("é") << "e"
                                          << "ete";
    }
    void replaceAllNoCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(QString, expected);
        // Changes text in place; it is this run's own copy, so the table row is untouched.
        ReplaceAllNoCase(text, what, with);
        QCOMPARE(text, expected);
    }

    void padZeroLeft_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("5") << 2 << "5"
                           << "05";
        // Empty text is filled up to the full width with zeros.
        QTest::addRow("empty") << 2 << ""
                               << "00";
        QTest::addRow("12") << 2 << "12"
                            << "12";
        // The width is a minimum: longer text is returned whole, never cut.
        QTest::addRow("123 not cut") << 2 << "123"
                                     << "123";
        QTest::addRow("width 0") << 0 << "7"
                                 << "7";
    }
    void padZeroLeft()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PadZeroLeft(width, text), expected);
    }

    void fileVersionString()
    {
        QCOMPARE(FileVersionString(QStringLiteral(VERSIONED_PROBE)), QStringLiteral("3.1.0.9"));

        QTemporaryDir dir;
        // A file that cannot be opened gives the placeholder, the same answer as a file without a
        // record.
        QCOMPARE(FileVersionString(dir.filePath("missing")), QStringLiteral("?.?.?.?"));
        // A text file, an empty file and a truncated program file hold no record.
        const QString text = dir.filePath("text.txt");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The literal is split because \x takes every hex digit that follows, and the E of ELF
        // would be read as one. The bytes begin like a real program file, so the first four alone
        // are not enough to pass.
        f.write("\x7f"
                "ELF not really");
        // Closing writes out the buffer; the reader opens the file by its path and must find the
        // bytes there.
        f.close();
        QCOMPARE(FileVersionString(text), QStringLiteral("?.?.?.?"));
        const QString empty = dir.filePath("empty");
        QFile e(empty);
        QVERIFY(e.open(QIODevice::WriteOnly));
        e.close();
        QCOMPARE(FileVersionString(empty), QStringLiteral("?.?.?.?"));
        QFile probe(QStringLiteral(VERSIONED_PROBE));
        QVERIFY(probe.open(QIODevice::ReadOnly));
        const QString cut = dir.filePath("cut");
        QFile c(cut);
        QVERIFY(c.open(QIODevice::WriteOnly));
        // Keeps at most the first 200 bytes, so the file starts as a genuine program but ends long
        // before the places its start refers to.
        c.write(probe.read(200));
        c.close();
        QCOMPARE(FileVersionString(cut), QStringLiteral("?.?.?.?"));
        // A program without a record (the test itself).
        QCOMPARE(FileVersionString(QCoreApplication::applicationFilePath()), QStringLiteral("?.?.?.?"));
    }
};

// The application object made here is also what lets applicationFilePath name the running test.
QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
