// The script of a header file dropped on the preview.
#include "headerfile.h"

#include <QTest>

// A byte order mark selects UTF-8 or either order of UTF-16; without one the bytes are read as
// Windows-1252. Any kind of line end becomes CR LF, and the break after the last line is dropped.
class TestHeaderFile : public QObject
{
    Q_OBJECT

private slots:
    void script_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("script");
        QTest::addRow("UTF-8 with mark, LF") << QByteArray("\xEF\xBB\xBFPENSIZE|40\nTEXT|1|1|\xC3\xA9t\xC3\xA9\n")
                                             << QString::fromUtf8("PENSIZE|40\r\nTEXT|1|1|\xC3\xA9t\xC3\xA9");
        // The length is given because the text contains zero bytes, at the first of which a plain
        // C string would end.
        QTest::addRow("UTF-16 LE") << QByteArray("\xFF\xFEL\0I\0\r\0\n\0", 10) << QStringLiteral("LI");
        QTest::addRow("UTF-16 BE") << QByteArray("\xFE\xFF\0L\0I", 6) << QStringLiteral("LI");
        QTest::addRow("Windows-1252 without mark")
            << QByteArray("TEXT|\xE9\x80") << QString::fromUtf8("TEXT|\xC3\xA9\xE2\x82\xAC");
        QTest::addRow("CR, CR LF and LF lines") << QByteArray("A\rB\r\nC\nD") << QStringLiteral("A\r\nB\r\nC\r\nD");
        QTest::addRow("inner empty line kept") << QByteArray("A\n\nB\n") << QStringLiteral("A\r\n\r\nB");
        QTest::addRow("empty file") << QByteArray() << QString();
    }
    void script()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, script);
        QCOMPARE(HeaderFile::script(data), script);
    }
};

// Works on bytes and strings only, so no graphical application is created.
QTEST_GUILESS_MAIN(TestHeaderFile)
#include "tst_headerfile.moc"
