/*
 * Checks the text helpers of a word grid: how a frequency is written, how a word's length and
 * score become padded text, and how clicks on a column rewrite a textual sort order. Qt Test calls
 * a slot ending in _data first, then runs its namesake once per row, which fetches the row's
 * values by column name. The scoring tests pass letter values both as a function and through
 * ReadLetterValues, and the two routes must give the same text. Apart from a constant letter
 * table, nothing is kept between tests.
 */
#include "frequencytext.h"
#include "score.h"
#include "sortorder.h"

#include <QHash>
#include <QTest>

using namespace grid;

namespace {

// The built-in Scrabble values.
QString scrabbleValue(QChar letter)
{
    // Filled by the lambda on the first call; later calls only look up.
    static const QHash<QChar, QString> values = [] {
        QHash<QChar, QString> v;
        const struct
        {
            const char *letters;
            const char *value;
        } groups[] = {{"aeilnorstu", "1"}, {"kwxyz", "10"}, {"dgm", "2"}, {"bcp", "3"}, {"fhv", "4"}, {"jq", "8"}};
        for (const auto &g : groups) {
            for (const char *c = g.letters; *c; ++c)
                v.insert(QChar(*c), QString::fromLatin1(g.value));
        }
        return v;
    }();
    // A character outside the groups, such as œ, a hyphen or an apostrophe, gets an empty string
    // and not "0", so scoring has to count an empty value as zero.
    return values.value(letter);
}

} // namespace

class TestGridLogic : public QObject
{
    Q_OBJECT

private slots:
    // From ten up the text is a whole number, with a narrow no-break space (U+202F) between
    // thousands. Below ten it keeps decimals after a comma.
    void frequencyText_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<QString>("text");
        QTest::addRow("hundreds") << 146.23 << "146";
        QTest::addRow("thousands, grouped") << 1023.45 << QString::fromUtf8("1\u202f023");
        QTest::addRow("most frequent word") << 38928.92 << QString::fromUtf8("38\u202f929");
        // One decimal would give "10,0" here, so the choice of format has to follow the rounded
        // value and not the raw 9.96.
        QTest::addRow("rounded up at ten") << 9.96 << "10";
        QTest::addRow("below ten") << 4.56 << "4,6";
        QTest::addRow("rare word") << 0.07 << "0,07";
        QTest::addRow("never seen") << 0.0 << "0";
    }
    void frequencyText()
    {
        QFETCH(double, frequency);
        QFETCH(QString, text);
        QCOMPARE(FrequencyText(frequency), text);
        // Sizes are in characters: 38928.92 gives six, the narrow space included, so the widest
        // text must have at least six.
        QVERIFY(FrequencyText(frequency).size() <= WidestFrequencyText().size());
    }

    // Both columns are padded with a zero to two digits. Length counts hyphens and apostrophes
    // too, while they add nothing to the score.
    void computedColumns_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("score");
        // Two c at 3 and seven letters at 1 make 13.
        QTest::addRow("arc-en-ciel") << "arc-en-ciel"
                                     << "11"
                                     << "13";
        QTest::addRow("été") << QString::fromUtf8("été") << "03"
                             << "03";
        QTest::addRow("cœur: œ scores nothing") << QString::fromUtf8("cœur") << "04"
                                                << "05";
        QTest::addRow("a") << "a"
                           << "01"
                           << "01";
        QTest::addRow("empty") << ""
                               << "00"
                               << "00";
        QTest::addRow("capitals") << QString::fromUtf8("ÉTÉ") << "03"
                                  << "03";
        // Two digits are a minimum width: ten z at 10 points give three digits, and none is cut.
        QTest::addRow("score of 100 or more shown in full") << "zzzzzzzzzz"
                                                            << "10"
                                                            << "100";
        // 1+1+8+1+1+1+2, nothing for the apostrophe, then 4+1+1: 21.
        QTest::addRow("apostrophe") << "aujourd'hui"
                                    << "11"
                                    << "21";
    }
    void computedColumns()
    {
        QFETCH(QString, word);
        QFETCH(QString, length);
        QFETCH(QString, score);
        QCOMPARE(LengthText(word), length);
        QCOMPARE(ScoreText(word, scrabbleValue), score);
        // The grid scores every row under values read once.
        QCOMPARE(ScoreText(word, ReadLetterValues(scrabbleValue)), score);
    }

    // The scored word holds the letter a twice once its accent is folded, so "7" gives 14. A value
    // that is not a plain whole number counts zero: "1.5" is not cut down to 1.
    void valuesReadWhenEvaluatedAndOddValuesCountZero_data()
    {
        QTest::addColumn<QString>("valueOfA");
        QTest::addColumn<QString>("score");
        QTest::addRow("digits") << "7"
                                << "14";
        QTest::addRow("empty edit") << ""
                                    << "00";
        QTest::addRow("dot") << "."
                             << "00";
        QTest::addRow("decimal") << "1.5"
                                 << "00";
        QTest::addRow("leading zero") << "07"
                                      << "14";
    }
    void valuesReadWhenEvaluatedAndOddValuesCountZero()
    {
        QFETCH(QString, valueOfA);
        QFETCH(QString, score);
        // Only a lower-case plain a gets the row's value. À reaches it only if the scoring folds
        // case and accent before asking; otherwise the first row would give 07.
        auto values = [&](QChar l) { return l == u'a' ? valueOfA : scrabbleValue(l); };
        QCOMPARE(ScoreText(QString::fromUtf8("aÀ"), values), score);
        QCOMPARE(ScoreText(QString::fromUtf8("aÀ"), ReadLetterValues(values)), score);
    }

    // With blanks on the rack, the letters it does not hold score nothing.
    void scoreOnARackWithBlanks_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("rack");
        QTest::addColumn<QString>("score");
        // Without a "?" the rack does not limit the score: 10+1+1, although it holds a single o.
        QTest::addRow("no blank: the whole word") << "zoo"
                                                  << "zo"
                                                  << "12";
        QTest::addRow("z played by a blank") << "zoo"
                                             << "oo?"
                                             << "02";
        // A rack letter pays for one letter of the word: z and one o are held, the other o is the
        // blank, so 10+1+0.
        QTest::addRow("second o played by a blank") << "zoo"
                                                    << "zo?"
                                                    << "11";
        // É and é both fold to e, but the rack holds one e: t and that e score 1 each, the other e
        // nothing.
        QTest::addRow("accents and capitals folded") << QString::fromUtf8("Été") << QString::fromUtf8("?té") << "02";
    }
    void scoreOnARackWithBlanks()
    {
        QFETCH(QString, word);
        QFETCH(QString, rack);
        QFETCH(QString, score);
        QCOMPARE(ScoreText(word, scrabbleValue, rack), score);
        QCOMPARE(ScoreText(word, ReadLetterValues(scrabbleValue), rack), score);
    }

    // Clicks on a column take it from absent to asc, to desc, then out of the order. Items are
    // separated by commas, and the first has the highest priority.
    void toggleColumnSort_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("result");
        QTest::addRow("first click") << ""
                                     << "ortho"
                                     << "ortho asc";
        QTest::addRow("second click") << "ortho asc"
                                      << "ortho"
                                      << "ortho desc";
        QTest::addRow("third click restores") << "ortho desc"
                                              << "ortho"
                                              << "";
        QTest::addRow("another column joins last") << "ortho asc"
                                                   << "lemme"
                                                   << "ortho asc,lemme asc";
        // The item is rewritten where it stands, so the column keeps its sort priority.
        QTest::addRow("direction change keeps its place") << "ortho asc,lemme asc"
                                                          << "ortho"
                                                          << "ortho desc,lemme asc";
        QTest::addRow("direction word in any case") << "ortho Asc,lemme Asc"
                                                    << "ortho"
                                                    << "ortho desc,lemme Asc";
        // The item's text goes but both commas stay, leaving an empty item that the next row's
        // click clears away.
        QTest::addRow("middle key leaves") << "ortho asc,POINT desc,lemme asc"
                                           << "POINT"
                                           << "ortho asc,,lemme asc";
        QTest::addRow("empty item dropped on next click") << "ortho asc,,lemme asc"
                                                          << "cgram"
                                                          << "ortho asc,lemme asc,cgram asc";
        QTest::addRow("first key leaves without comma") << "ortho desc,lemme asc"
                                                        << "ortho"
                                                        << "lemme asc";
        QTest::addRow("last key leaves a comma") << "ortho asc,lemme desc"
                                                 << "lemme"
                                                 << "ortho asc,";
        // With neither asc nor desc there is no direction to flip, so the order comes back
        // unchanged.
        QTest::addRow("item without direction kept") << "ortho"
                                                     << "ortho"
                                                     << "ortho";
        QTest::addRow("substring test: PH in PHONE") << "ortho asc"
                                                     << "PH"
                                                     << "ortho asc,PH asc";
    }
    void toggleColumnSort()
    {
        QFETCH(QString, order);
        QFETCH(QString, field);
        QFETCH(QString, result);
        QStringList items, words;
        QCOMPARE(ToggleColumnSort(order, field, items, words), result);
    }

    void clickSequence()
    {
        QStringList items, words;
        QString order;
        QList<int> glyphs;
        // Each click starts from the order the previous one returned: "ortho asc", "ortho desc",
        // then empty.
        for (int i = 0; i < 3; ++i) {
            order = ToggleColumnSort(order, "ortho", items, words);
            glyphs << SortStateOf(order, "ortho");
        }
        // The outer parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(glyphs, (QList<int>{2, 1, 0}));
        QCOMPARE(order, QString());
    }

    // State 2 is ascending, 1 descending and 0 not sorted, whatever the item's place in the order.
    void sortStateOf_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("state");
        QTest::addRow("ascending") << "ortho asc,lemme asc"
                                   << "lemme" << 2;
        QTest::addRow("descending, any case") << "ortho DESC"
                                              << "ortho" << 1;
        QTest::addRow("not sorted") << "ortho asc"
                                    << "lemme" << 0;
        QTest::addRow("empty") << ""
                               << "ortho" << 0;
    }
    void sortStateOf()
    {
        QFETCH(QString, order);
        QFETCH(QString, field);
        QFETCH(int, state);
        QCOMPARE(SortStateOf(order, field), state);
    }
};

// Everything tested is plain text work, so a QCoreApplication without any display is enough.
QTEST_GUILESS_MAIN(TestGridLogic)
#include "tst_gridlogic.moc"
