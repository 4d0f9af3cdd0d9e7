// Rhymes in the pronunciation code: the length compared, the quality, the
// gender and the agreement of final written consonants.
#include "rhyme.h"

#include <QTest>

using namespace rhyme;

// Table-driven tests of the rhyme rules: each function ending in _data fills the rows, and the
// function of the same name runs once for each row. The rules work on the pronunciation code,
// except the agreement for the eye, which compares spellings, and the gender, which needs the
// spelling, the word class and the code together.
class TestRhyme : public QObject
{
    Q_OBJECT

private slots:
    void length_data()
    {
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<int>("richness");
        QTest::addColumn<int>("length");
        // The richness is a minimum, stretched until the last vowel is inside. In "laRm" the vowel
        // is third from the end, so 2 becomes 3.
        QTest::addRow("larme at 2 takes the vowel") << QString::fromUtf8("laRm") << 2 << 3;
        QTest::addRow("table at 2") << QString::fromUtf8("tabl") << 2 << 3;
        // Three consonants follow the vowel, so a richness of 1 grows to 4.
        QTest::addRow("astre at 1") << QString::fromUtf8("astR") << 1 << 4;
        QTest::addRow("chanson at 2 stays 2") << QString::fromUtf8("S@s§") << 2 << 2;
        // The code ends in its vowel §, so a single sound is enough.
        QTest::addRow("chanson at 1") << QString::fromUtf8("S@s§") << 1 << 1;
        QTest::addRow("larme at 4 keeps 4") << QString::fromUtf8("laRm") << 4 << 4;
        // The semi-vowel j doesn't count as the vowel; the length reaches back to E, which gives
        // 2.
        QTest::addRow("soleil: semi-vowel after the vowel") << QString::fromUtf8("sOlEj") << 1 << 2;
        // With no vowel to stop at, the length becomes the 3 sounds of the code, although only 2
        // were asked for.
        QTest::addRow("no vowel: the whole code") << QString::fromUtf8("pst") << 2 << 3;
        // An empty code leaves the richness as it was given.
        QTest::addRow("empty") << QString() << 2 << 2;
    }
    void length()
    {
        QFETCH(QString, pronunciation);
        QFETCH(int, richness);
        QFETCH(int, length);
        QCOMPARE(RhymeLength(pronunciation, richness), length);
    }

    void quality_data()
    {
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("quality");
        // The quality follows the number of sounds shared from the end. Here only i is shared, as
        // m and R differ: one sound is "pauvre".
        QTest::addRow("ami pari: the vowel alone") << QString::fromUtf8("ami") << QString::fromUtf8("paRi") << "pauvre";
        QTest::addRow("chanson maçon: vowel and consonant")
            << QString::fromUtf8("S@s§") << QString::fromUtf8("mas§") << "suffisante";
        // Consonants after the vowel count too: "al" is shared, then b and v differ, so two sounds
        // give "suffisante".
        QTest::addRow("bal cheval: consonant after")
            << QString::fromUtf8("bal") << QString::fromUtf8("S°val") << "suffisante";
        // The shared ending is "val", and three sounds are "riche".
        QTest::addRow("cheval rival: three sounds")
            << QString::fromUtf8("S°val") << QString::fromUtf8("Rival") << "riche";
        QTest::addRow("larme charme") << QString::fromUtf8("laRm") << QString::fromUtf8("SaRm") << "riche";
        // "Rm" is shared, but the vowels a and E before it differ. Without a common last vowel
        // there is no rhyme, however many consonants agree.
        QTest::addRow("larme ferme: vowel differs") << QString::fromUtf8("laRm") << QString::fromUtf8("fERm") << "";
        QTest::addRow("table ensemble") << QString::fromUtf8("tabl") << QString::fromUtf8("@s@bl") << "";
        // Identical codes still rate as a rhyme; nothing excludes the word itself.
        QTest::addRow("same word") << QString::fromUtf8("S@s§") << QString::fromUtf8("S@s§") << "riche";
        QTest::addRow("empty") << QString() << QString::fromUtf8("a") << "";
    }
    void quality()
    {
        QFETCH(QString, pronunciation);
        QFETCH(QString, other);
        QFETCH(QString, quality);
        QCOMPARE(QualityText(RhymeQuality(pronunciation, other)), quality);
    }

    void gender_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("cgram");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QString>("gender");
        QTest::addRow("larme") << "larme"
                               << "NOM" << QString::fromUtf8("laRm") << "f";
        QTest::addRow("larmes") << "larmes"
                                << "NOM" << QString::fromUtf8("laRm") << "f";
        // "aimée" and "aimé" below have the same code, "Eme", so only the written ending can tell
        // feminine from masculine.
        QTest::addRow("aimée") << QString::fromUtf8("aimée") << "VER" << QString::fromUtf8("Eme") << "f";
        // The ending -ent is mute here, as the code stops at the consonant t, so the form is
        // feminine.
        QTest::addRow("chantent: verb plural") << "chantent"
                                               << "VER" << QString::fromUtf8("S@t") << "f";
        // Same written ending and class as "chantent", but the code ends in the vowel @. The
        // ending is heard, so the word is masculine.
        QTest::addRow("ment: sounded -ent") << "ment"
                                            << "VER" << QString::fromUtf8("m@") << "m";
        QTest::addRow("vient") << "vient"
                               << "VER" << QString::fromUtf8("vj5") << "m";
        QTest::addRow("moment: not a verb") << "moment"
                                            << "NOM" << QString::fromUtf8("mom@") << "m";
        QTest::addRow("chanson") << "chanson"
                                 << "NOM" << QString::fromUtf8("S@s§") << "m";
        QTest::addRow("aimé") << QString::fromUtf8("aimé") << "VER" << QString::fromUtf8("Eme") << "m";
        // The final e is written but also sounded, as ° in the code, so it isn't a mute ending.
        QTest::addRow("le: sounded e") << "le"
                                       << "ART:def" << QString::fromUtf8("l°") << "m";
        QTest::addRow("les") << "les"
                             << "ART:def" << QString::fromUtf8("le") << "m";
        // A capital letter and an empty word class don't hinder the rule for the mute e.
        QTest::addRow("Rome: capital") << "Rome"
                                       << "" << QString::fromUtf8("Rom") << "f";
    }
    void gender()
    {
        QFETCH(QString, word);
        QFETCH(QString, cgram);
        QFETCH(QString, pronunciation);
        QFETCH(QString, gender);
        QCOMPARE(QString(GenderLetter(RhymeGender(word, cgram, pronunciation))), gender);
    }

    void eye_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("agrees");
        QTest::addRow("larmes armes") << "larmes"
                                      << "armes" << true;
        // A final s against no final consonant is a disagreement, even though both words sound the
        // same at the end.
        QTest::addRow("larmes arme") << "larmes"
                                     << "arme" << false;
        QTest::addRow("yeux cieux") << "yeux"
                                    << "cieux" << true;
        QTest::addRow("nez assez: z and z") << "nez"
                                            << "assez" << true;
        // Final x and s count as the same consonant, and so do d and t in the row with "pied".
        QTest::addRow("voix bois: x and s") << "voix"
                                            << "bois" << true;
        QTest::addRow("voix roi") << "voix"
                                  << "roi" << false;
        QTest::addRow("pied chantait: d and t") << "pied"
                                                << "chantait" << true;
        QTest::addRow("chantait parla") << "chantait"
                                        << "parla" << false;
        QTest::addRow("chanson maçon") << "chanson" << QString::fromUtf8("maçon") << true;
    }
    void eye()
    {
        QFETCH(QString, word);
        QFETCH(QString, other);
        QFETCH(bool, agrees);
        QCOMPARE(EyeRhyme(word, other), agrees);
        // The agreement must not depend on which word was searched, so each row is checked in both
        // directions.
        QCOMPARE(EyeRhyme(other, word), agrees);
    }
};

QTEST_APPLESS_MAIN(TestRhyme)
#include "tst_rhyme.moc"
