// Lengths of the preview: page units, hundredths of a millimetre, dots.
#include "units.h"

#include <QTest>

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void hundredthsOfMm_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("expected");
        // A LoMetric unit is a tenth of a millimetre, so 297 units are 29.7 mm, or 2970
        // hundredths.
        QTest::newRow("LoMetric times ten") << 297 << int(mmLoMetric) << 2970;
        QTest::newRow("HiMetric unchanged") << 21000 << int(mmHiMetric) << 21000;
        QTest::newRow("LoEnglish inch") << 100 << int(mmLoEnglish) << 2540;
        QTest::newRow("Points inch") << 72 << int(mmPoints) << 2540;
        // A twip is 1/1440 inch: 2540 / 1440 is about 1.76, which rounds to 2.
        QTest::newRow("TWIPS rounds") << 1 << int(mmTWIPS) << 2;
        // 75 thousandths of an inch are 190.5 hundredths of a millimetre. The tie goes to the even
        // 190, while the next row's 63.5 goes up to the even 64.
        QTest::newRow("half to even down") << 75 << int(mmHiEnglish) << 190;
        QTest::newRow("half to even up") << 25 << int(mmHiEnglish) << 64;
        QTest::newRow("negative") << -100 << int(mmLoEnglish) << -2540;
    }
    void hundredthsOfMm()
    {
        QFETCH(int, value);
        QFETCH(int, units);
        QFETCH(int, expected);
        QCOMPARE(ToHundredthsOfMm(value, TUnits(units)), expected);
    }

    void hiMetricConversions()
    {
        QCOMPARE(HiMetricToDots(2540.0, 300.0), 300.0);
        QCOMPARE(HiMetricToDots(QSizeF(21000, 29700), 254.0), QSizeF(2100, 2970));
        QCOMPARE(PointsToDots(72.0, 96.0), 96.0);
        QCOMPARE(HiMetricToMm(21000), 210.0);
        // 209.996 mm is 20999.6 hundredths, so truncation instead of rounding would give 20999.
        QCOMPARE(MmToHiMetric(209.996), 21000);
        QCOMPARE(MmToHiMetric(72.0 * kMmPerPoint), 2540);
    }
};

QTEST_MAIN(TestUnits)
#include "tst_units.moc"
