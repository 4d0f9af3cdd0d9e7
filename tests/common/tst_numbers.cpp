// Integers and colour identifiers as the two plug-ins read them.
#include "numbers.h"

#include <QTest>

using numbers::HexPrefixes;

// QTest keeps the table's cells by meta-type, so this type must be declared before addColumn and
// QFETCH name it.
Q_DECLARE_METATYPE(std::optional<qint32>)

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("xPrefixes");
        QTest::addColumn<std::optional<qint32>>("value");
        // An empty optional marks text that must be refused, which keeps a refusal distinct from a
        // parsed 0.
        const std::optional<qint32> none;
        QTest::addRow("decimal with spaces and sign") << "  -42" << false << std::optional<qint32>(-42);
        QTest::addRow("largest decimal") << "2147483647" << false << std::optional<qint32>(2147483647);
        QTest::addRow("decimal too large") << "2147483648" << false << none;
        // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
        // applied only after the literal is read.
        QTest::addRow("smallest decimal") << "-2147483648" << false << std::optional<qint32>(-2147483647 - 1);
        QTest::addRow("dollar hex, any case") << "$fF" << false << std::optional<qint32>(255);
        // Hex is taken as a 32-bit pattern: 0xFF00000F is 4278190095, and less 4294967296 that
        // gives -16777201.
        QTest::addRow("hex wraps into the sign") << "$FF00000F" << false << std::optional<qint32>(-16777201);
        QTest::addRow("negative hex") << "-$10" << false << std::optional<qint32>(-16);
        // Nine digits need 33 bits; the text is refused, not cut down to its low 32 bits, which
        // would give 0.
        QTest::addRow("hex beyond 32 bits") << "$100000000" << false << none;
        QTest::addRow("0x without x prefixes") << "0x10" << false << none;
        QTest::addRow("0x with x prefixes") << "0x10" << true << std::optional<qint32>(16);
        QTest::addRow("x with x prefixes") << "X1f" << true << std::optional<qint32>(31);
        QTest::addRow("sign alone") << "-" << false << none;
        QTest::addRow("prefix alone") << "$" << true << none;
        // Blanks are skipped before the number but refused after it.
        QTest::addRow("trailing space") << "12 " << false << none;
        QTest::addRow("empty") << "" << false << none;
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, xPrefixes);
        QFETCH(std::optional<qint32>, value);
        QCOMPARE(numbers::parseInteger(text, xPrefixes ? HexPrefixes::DollarOrX : HexPrefixes::Dollar), value);
    }

    void colourIdentifier()
    {
        QCOMPARE(numbers::colourIdentifier(u"clRed"), std::optional<qint32>(0x0000FF));
        // Case does not matter in the name. Red sits in the low byte, as clRed shows, so this
        // value is blue F0, green CA, red A6.
        QCOMPARE(numbers::colourIdentifier(u"CLSKYBLUE"), std::optional<qint32>(0xF0CAA6));
        // The constant is above the largest qint32, so it is written unsigned and cast; the bits
        // stay and the value is -16777201.
        QCOMPARE(numbers::colourIdentifier(u"clBtnFace"), std::optional<qint32>(qint32(0xFF00000Fu)));
        QCOMPARE(numbers::colourIdentifier(u"clNone"), std::optional<qint32>(0x1FFFFFFF));
        QCOMPARE(numbers::colourIdentifier(u"clMenuBar"), std::optional<qint32>(qint32(0xFF00001Eu)));
        // A colour word without the cl prefix is not an identifier and gives an empty optional.
        QCOMPARE(numbers::colourIdentifier(u"red"), std::optional<qint32>());
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
