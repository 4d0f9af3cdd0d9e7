// The dictionary's pronunciation code read as the phonetic alphabet, and
// its syllables.
#include "pronunciation.h"

#include <QTest>

// Each row gives a code, its phonetic reading and its syllables. The count follows the vowel
// sounds of the code, not the length of either text.
class TestPronunciation : public QObject
{
    Q_OBJECT

private slots:
    void readable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ipa");
        QTest::addColumn<int>("syllables");
        // Words chosen so that every character of the code appears.
        QTest::addRow("chanson: nasal a and o") << QString::fromUtf8("S@s§") << QString::fromUtf8("ʃɑ̃sɔ̃") << 2;
        // A nasal vowel is one character in the code but a letter and a combining tilde in the
        // result: "v5" has two characters and its reading three.
        QTest::addRow("vin: nasal e") << QString::fromUtf8("v5") << QString::fromUtf8("vɛ̃") << 1;
        QTest::addRow("brun: nasal oe") << QString::fromUtf8("bR1") << QString::fromUtf8("bʁœ̃") << 1;
        // The schwa counts as a syllable: ° and E make 2.
        QTest::addRow("fenêtre: schwa and open e") << QString::fromUtf8("f°nEtR") << QString::fromUtf8("fənɛtʁ") << 2;
        QTest::addRow("peu and peur") << QString::fromUtf8("p2p9R") << QString::fromUtf8("pøpœʁ") << 2;
        // The vowels O, o, u and y make 4.
        QTest::addRow("porte, beau, roue, rue")
            << QString::fromUtf8("pORtboRuRy") << QString::fromUtf8("pɔʁtboʁuʁy") << 4;
        // The semi-vowels 8, w and j add nothing; only i, i and 2 count, which makes 3.
        QTest::addRow("nuit, oui, yeux: semi-vowels")
            << QString::fromUtf8("n8iwijj2") << QString::fromUtf8("nɥiwijjø") << 3;
        QTest::addRow("agneau: gn") << QString::fromUtf8("aNo") << QString::fromUtf8("aɲo") << 2;
        QTest::addRow("parking: ng") << QString::fromUtf8("paRkiG") << QString::fromUtf8("paʁkiŋ") << 2;
        // The expected ɡ is the phonetic letter, a different character from the g of the code.
        QTest::addRow("jeu, gare: the phonetic g") << QString::fromUtf8("Z2gaR") << QString::fromUtf8("ʒøɡaʁ") << 2;
        QTest::addRow("plain consonants")
            << QString::fromUtf8("bdfklmnpstvzx") << QString::fromUtf8("bdfklmnpstvzx") << 0;
        QTest::addRow("été") << QString::fromUtf8("ete") << QString::fromUtf8("ete") << 2;
        QTest::addRow("empty") << QString() << QString() << 0;
        // A character outside the code passes through unchanged and adds no syllable.
        QTest::addRow("foreign character kept") << QString::fromUtf8("a-b") << QString::fromUtf8("a-b") << 1;
    }
    void readable()
    {
        QFETCH(QString, code);
        QFETCH(QString, ipa);
        QFETCH(int, syllables);
        QCOMPARE(pronunciation::ToIpa(code), ipa);
        QCOMPARE(pronunciation::SyllableCount(code), syllables);
    }
};

QTEST_APPLESS_MAIN(TestPronunciation)
#include "tst_pronunciation.moc"
