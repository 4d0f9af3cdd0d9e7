/*
 * Checks how the text fields of a script become units, pen and brush styles, pen modes, integers,
 * booleans and colours. Each function ending in _data fills a table, and Qt Test runs the function
 * of the same name once for each row. Two kinds of conversion are covered: names of units, styles
 * and modes fall back to a fixed value when unknown, while integer, boolean and colour fields
 * throw ScriptError. The system colours are tested apart from the tables because their expected
 * value is known only at run time.
 */
#include "script/conversions.h"

#include <QTest>

class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    // The enum values are stored as int so that Qt Test can hold and print them without a
    // registered type.
    void units_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("units");
        QTest::newRow("Pixel") << "Pixel" << int(mmPixel);
        QTest::newRow("LoMetric") << "LoMetric" << int(mmLoMetric);
        QTest::newRow("HiMetric") << "HiMetric" << int(mmHiMetric);
        QTest::newRow("LoEnglish") << "LoEnglish" << int(mmLoEnglish);
        QTest::newRow("HiEnglish") << "HiEnglish" << int(mmHiEnglish);
        QTest::newRow("TWIPS") << "TWIPS" << int(mmTWIPS);
        QTest::newRow("Points") << "Points" << int(mmPoints);
        // This row and the next two fix the fallback: an unknown name, another letter case and a
        // trailing blank all give mmHiMetric, so the name must match exactly.
        QTest::newRow("Inch is no unit") << "Inch" << int(mmHiMetric);
        QTest::newRow("lower case pixel") << "pixel" << int(mmHiMetric);
        QTest::newRow("blank after name") << "Points " << int(mmHiMetric);
    }
    void units()
    {
        QFETCH(QString, name);
        QFETCH(int, units);
        QCOMPARE(int(StrToUnits(name)), units);
    }

    // An unknown pen style gives psClear, so a misspelt name draws no outline rather than a solid
    // one.
    void penStyles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("style");
        QTest::newRow("psSolid") << "psSolid" << int(psSolid);
        QTest::newRow("psDash") << "psDash" << int(psDash);
        QTest::newRow("psDot") << "psDot" << int(psDot);
        QTest::newRow("psDashDot") << "psDashDot" << int(psDashDot);
        QTest::newRow("psDashDotDot") << "psDashDotDot" << int(psDashDotDot);
        QTest::newRow("psInsideFrame") << "psInsideFrame" << int(psInsideFrame);
        QTest::newRow("psClear") << "psClear" << int(psClear);
        QTest::newRow("unknown gives no line") << "psDotted" << int(psClear);
    }
    void penStyles()
    {
        QFETCH(QString, name);
        QFETCH(int, style);
        QCOMPARE(int(StrToPenStyle(name)), style);
    }

    // The position of a name in the array is the expected enum value, so the order must follow the
    // enum: pmCopy is at 4 and pmXor at 13.
    void penModes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        const char *names[]
            = {"pmBlack",       "pmWhite",      "pmNop",         "pmNot",       "pmCopy",     "pmNotCopy",
               "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMerge",     "pmNotMerge", "pmMask",
               "pmNotMask",     "pmXor",        "pmNotXor",      "pmMaskNotPen"};
        // The limit is the number of names in the array and has to change along with it.
        for (int i = 0; i < 16; ++i)
            QTest::newRow(names[i]) << QString::fromLatin1(names[i]) << i;
        // Letter case counts: pmxor is not pmXor and falls back to pmBlack, the mode with value 0.
        QTest::newRow("unknown gives black") << "pmxor" << int(pmBlack);
    }
    void penModes()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QCOMPARE(int(StrToPenMode(name)), mode);
    }

    // The fallback differs from that of the pens: an unknown brush style fills solid. Here
    // bsclear, in the wrong case, must not be taken for bsClear.
    void brushStyles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("style");
        QTest::newRow("bsClear") << "bsClear" << int(bsClear);
        QTest::newRow("bsHorizontal") << "bsHorizontal" << int(bsHorizontal);
        QTest::newRow("bsVertical") << "bsVertical" << int(bsVertical);
        QTest::newRow("bsFDiagonal") << "bsFDiagonal" << int(bsFDiagonal);
        QTest::newRow("bsBDiagonal") << "bsBDiagonal" << int(bsBDiagonal);
        QTest::newRow("bsCross") << "bsCross" << int(bsCross);
        QTest::newRow("bsDiagCross") << "bsDiagCross" << int(bsDiagCross);
        QTest::newRow("unknown gives solid") << "bsclear" << int(bsSolid);
    }
    void brushStyles()
    {
        QFETCH(QString, name);
        QFETCH(int, style);
        QCOMPARE(int(StrToBrushStyle(name)), style);
    }

    // Leading blanks, a sign and a dollar prefix for hexadecimal are accepted; a trailing blank or
    // any other leftover character makes the field invalid. The value in an invalid row is a
    // filler that ints() does not compare.
    void ints_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "1234" << true << 1234;
        QTest::newRow("leading blanks") << "  12" << true << 12;
        QTest::newRow("negative") << "-35" << true << -35;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("hexadecimal") << "$1F" << true << 31;
        // Hexadecimal may use all 32 bits, and the pattern is read as a signed number, so
        // $FFFFFFFF is -1. A decimal number must fit the signed range: 2147483648 is refused
        // although it has no more bits.
        QTest::newRow("hexadecimal all bits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("huge") << "99999999999999999999999" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("letters") << "12a" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("dollar only") << "$" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        QTest::newRow("blank") << " " << false << 0;
    }
    // The exception is turned into a flag and compared outside the try block. The result is
    // compared only when the row expects one; bools() and colours() work in the same way.
    void ints()
    {
        QFETCH(QString, field);
        QFETCH(bool, valid);
        QFETCH(int, value);
        bool threw = false;
        int got = 0;
        try {
            got = StrToIntField(field);
        } catch (const ScriptError &) {
            threw = true;
        }
        QCOMPARE(!threw, valid);
        if (valid)
            QCOMPARE(got, value);
    }

    // The words True and False are accepted in any letter case. Otherwise the field is read as an
    // integer where zero is false and the rest true, so -5 and $10 are true, while yes and T are
    // neither word nor number and throw.
    void bools_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("value");
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("FALSE") << "FALSE" << true << false;
        QTest::newRow("tRuE") << "tRuE" << true << true;
        QTest::newRow("zero") << "0" << true << false;
        QTest::newRow("non-zero") << "-5" << true << true;
        QTest::newRow("hexadecimal") << "$10" << true << true;
        QTest::newRow("yes") << "yes" << false << false;
        QTest::newRow("T") << "T" << false << false;
    }
    void bools()
    {
        QFETCH(QString, field);
        QFETCH(bool, valid);
        QFETCH(bool, value);
        bool threw = false;
        bool got = false;
        try {
            got = StrToBoolField(field);
        } catch (const ScriptError &) {
            threw = true;
        }
        QCOMPARE(!threw, valid);
        if (valid)
            QCOMPARE(got, value);
    }

    // Numbers carry red in the lowest byte and blue in the third, the reverse of the usual web
    // order: $000000FF and decimal 255 are both red, $00FF0000 is blue. Names ignore letter case,
    // unlike the style names above.
    void colours_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("white as hexadecimal") << "$00FFFFFF" << true << QColor(255, 255, 255);
        QTest::newRow("red as hexadecimal") << "$000000FF" << true << QColor(255, 0, 0);
        QTest::newRow("blue in the third byte") << "$00FF0000" << true << QColor(0, 0, 255);
        QTest::newRow("decimal red") << "255" << true << QColor(255, 0, 0);
        QTest::newRow("clRed") << "clRed" << true << QColor(255, 0, 0);
        QTest::newRow("any letter case") << "CLNAVY" << true << QColor(0, 0, 128);
        QTest::newRow("clSkyBlue") << "clSkyBlue" << true << QColor(0xA6, 0xCA, 0xF0);
        QTest::newRow("clMoneyGreen") << "clMoneyGreen" << true << QColor(0xC0, 0xDC, 0xC0);
        QTest::newRow("clCream") << "clCream" << true << QColor(0xFF, 0xFB, 0xF0);
        QTest::newRow("clMedGray") << "clMedGray" << true << QColor(0xA0, 0xA0, 0xA4);
        QTest::newRow("unknown name") << "clRose" << false << QColor();
        // The web notation is not a number in this syntax, so it throws rather than giving red.
        QTest::newRow("hash notation") << "#FF0000" << false << QColor();
    }
    void colours()
    {
        QFETCH(QString, field);
        QFETCH(bool, valid);
        QFETCH(QColor, colour);
        bool threw = false;
        QColor got;
        try {
            got = StrToColorField(field);
        } catch (const ScriptError &) {
            threw = true;
        }
        QCOMPARE(!threw, valid);
        if (valid)
            QCOMPARE(got, colour);
    }

    void systemColour()
    {
        // System colours follow the platform's palette.
        QCOMPARE(StrToColorField("clWindowText"), QGuiApplication::palette().color(QPalette::Text));
        // A system colour can be given by name or by its number. Comparing the two results keeps
        // the test free of any fixed colour, which would depend on the desktop's settings.
        QCOMPARE(StrToColorField("clWindow"), StrToColorField("$FF000005"));
    }
};

// An application object is needed because the system colours are read from its palette.
QTEST_MAIN(TestConversions)
#include "tst_conversions.moc"
