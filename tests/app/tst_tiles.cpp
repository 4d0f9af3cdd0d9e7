// Words as tiles and grid cells, and the texts that describe the list.
#include "listsummary.h"
#include "tiles.h"

#include <QTest>

// Lets QTest store Filters in a data column and QFETCH take them out again. The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(search::Filters)

class TestTiles : public QObject
{
    Q_OBJECT

private slots:
    void tileLetters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("letters");
        // A ligature takes two tiles, so the result can be longer than the word: four characters
        // give five letters.
        QTest::addRow("cœur") << u"cœur"_qs << "coeur";
        QTest::addRow("Œil") << u"Œil"_qs << "oeil";
        QTest::addRow("cæcum") << u"cæcum"_qs << "caecum";
        // Marks are dropped without leaving a gap, as no tile bears them.
        QTest::addRow("aujourd'hui") << "aujourd'hui"
                                     << "aujourdhui";
        QTest::addRow("arc-en-ciel") << "arc-en-ciel"
                                     << "arcenciel";
        QTest::addRow("ambigüe") << u"ambigüe"_qs << "ambigue";
        QTest::addRow("Été") << u"Été"_qs << "ete";
        QTest::addRow("empty") << ""
                               << "";
    }
    void tileLetters()
    {
        QFETCH(QString, word);
        QFETCH(QString, letters);
        QCOMPARE(tiles::tileLetters(word), letters);
    }

    void blankLetters_data()
    {
        QTest::addColumn<QString>("rack");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("blanks");
        // Rack letters are used up first and what the word still needs falls to the blank: o, r,
        // n, a, g and e are there, so b is left.
        QTest::addRow("?ornage bornage") << "?ornage"
                                         << "bornage"
                                         << "b";
        QTest::addRow("capital rack") << "?ORNAGE"
                                      << "bornage"
                                      << "b";
        // All six letters are in the rack, so the blank stays unused and the result is empty.
        QTest::addRow("no blank needed") << "?ornage"
                                         << "orange"
                                         << "";
        // The word is laid as s, o, e, u, r. The rack gives u, r and e, and the two letters left
        // come out in the order of the word, not of the rack.
        QTest::addRow("two blanks, in the word's order") << "??ure"
                                                         << "sœur"
                                                         << "so";
        QTest::addRow("œ as o and e") << "SURO?" << u"sœur"_qs << "e";
        // One blank but two missing letters: both e's are returned, so the length of the result is
        // not limited by the number of blanks.
        QTest::addRow("accents folded") << "T?" << u"été"_qs << "ee";
        QTest::addRow("rack without blank") << "bornage"
                                            << "bornage"
                                            << "";
    }
    void blankLetters()
    {
        QFETCH(QString, rack);
        QFETCH(QString, word);
        QFETCH(QString, blanks);
        QCOMPARE(tiles::blankLetters(rack, word), blanks);
    }

    void cellPattern_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("written");
        // The written pattern keeps c and r and leaves out u, which a word may carry with an
        // accent. Open cells and omitted letters merge into a single percent sign.
        QTest::addRow("C__UR") << "C__UR"
                               << "c__ur"
                               << "%c%r%";
        QTest::addRow("open cells as ? . space") << "C?. R"
                                                 << "c___r"
                                                 << "%c%r%";
        // Both accents fold to e, which the written pattern leaves out, so nothing remains to
        // narrow by.
        QTest::addRow("accented letter") << u"É_È"_qs << "e_e"
                                         << "%";
        // Unlike tileLetters, cellPattern turns a mark into an open cell instead of dropping it:
        // four cells typed remain four, and b stays in the last one.
        QTest::addRow("marks are open cells") << "A-'B"
                                              << "a__b"
                                              << "%b%";
        QTest::addRow("no cell") << ""
                                 << ""
                                 << "%";
    }
    void cellPattern()
    {
        QFETCH(QString, cells);
        QFETCH(QString, pattern);
        QFETCH(QString, written);
        QCOMPARE(tiles::cellPattern(cells), pattern);
        // Takes the expected pattern, which the check just above has shown equal to the output of
        // cellPattern, so the two functions are tested as a chain.
        QCOMPARE(tiles::writtenPatternFor(pattern), written);
    }

    void countText_data()
    {
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<QString>("text");
        // French uses the singular for zero as well as for one; the plural starts at 2.
        QTest::addRow("0") << qint64(0) << u"Il y a : 0 possibilité."_qs;
        QTest::addRow("1") << qint64(1) << u"Il y a : 1 possibilité."_qs;
        QTest::addRow("2") << qint64(2) << u"Il y a : 2 possibilités."_qs;
        // Large numbers are written without any grouping of digits.
        QTest::addRow("510443") << qint64(510443) << u"Il y a : 510443 possibilités."_qs;
    }
    void countText()
    {
        QFETCH(qint64, rows);
        QFETCH(QString, text);
        QCOMPARE(search::CountText(rows), text);
    }

    void filterSummary_data()
    {
        QTest::addColumn<search::Filters>("filters");
        QTest::addColumn<QString>("text");
        search::Filters none;
        // Default filters give an empty text, without even the heading: only departures from the
        // defaults are described.
        QTest::addRow("no filter") << none << "";
        search::Filters window = none;
        window.minLetters = 2;
        QTest::addRow("at least 2 letters") << window << u"Filtres : au moins 2 lettres"_qs;
        search::Filters most = none;
        most.maxLetters = 8;
        QTest::addRow("at most 8 letters") << most << u"Filtres : au plus 8 lettres"_qs;
        // Copied from window, so the minimum of 2 is already set; with the maximum of 8 the two
        // bounds join into "2 à 8 lettres".
        search::Filters many = window;
        many.maxLetters = 8;
        many.minSyllables = 2;
        many.rootsOnly = true;
        many.oneRowPerForm = true;
        // Verbs are switched off before the undefined gender, yet the text names the gender first:
        // its order is fixed and does not follow the assignments.
        many.verb = false;
        many.noGender = false;
        QTest::addRow("several")
            << many
            << u"Filtres : 2 à 8 lettres ; au moins 2 syllabes ; racines seulement ; une ligne par orthographe ; "
               "sans : genre non défini, verbes"_qs;
        search::Filters syllables = none;
        syllables.minSyllables = 1;
        syllables.maxSyllables = 3;
        syllables.feminine = false;
        QTest::addRow("syllables, no feminine") << syllables << u"Filtres : 1 à 3 syllabes ; sans : féminins"_qs;
    }
    void filterSummary()
    {
        QFETCH(search::Filters, filters);
        QFETCH(QString, text);
        QCOMPARE(search::FilterSummary(filters), text);
    }
};

QTEST_GUILESS_MAIN(TestTiles)
#include "tst_tiles.moc"
