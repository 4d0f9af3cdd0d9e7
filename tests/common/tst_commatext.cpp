// The comma-text format of the settings file's lists and of the
// dictionary's relation lists.
#include "commatext.h"

#include <QTest>

// Each slot ending in _data fills a table, and the slot of the same name runs once per row,
// fetching the columns by name. One parser, split, reads both kinds of list; join writes a bare
// comma unless it is given another separator.
class TestCommaText : public QObject
{
    Q_OBJECT

private slots:
    // The settings file's game list.
    void settingsSplit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");

        QTest::newRow("one item") << "Scrabble" << QStringList{"Scrabble"};
        QTest::newRow("quoted item with a space") << "Scrabble,\"Mon jeu\"" << QStringList{"Scrabble", "Mon jeu"};
        // A blank outside quotes separates just as a comma does, so this gives two items; a name
        // with a space needs its quotes to stay whole.
        QTest::newRow("unquoted space splits") << "Mon jeu" << QStringList{"Mon", "jeu"};
        // Blanks after a comma belong to that comma: one comma and two spaces make a single break
        // here.
        QTest::newRow("comma then spaces gives no empty item") << "a,  b" << QStringList{"a", "b"};
        QTest::newRow("two commas give an empty item") << "a,,b" << QStringList{"a", "", "b"};
        // A comma always has an item after it, even at the end of the text. An empty last name
        // survives saving only because of this.
        QTest::newRow("comma at the end gives a last empty item") << "a," << QStringList{"a", ""};
        // Inside quotes a doubled quote stands for one, and commas and spaces are plain
        // characters, so the whole text is one item: a "b", c.
        QTest::newRow("doubled quote inside quotes") << "\"a \"\"b\"\", c\"" << QStringList{"a \"b\", c"};
        QTest::newRow("leading spaces skipped") << "   a" << QStringList{"a"};
        // Empty text means no items, not one empty item.
        QTest::newRow("empty text") << "" << QStringList{};
    }

    void settingsSplit()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(CommaText::split(text), items);
    }

    void settingsRoundTrip_data()
    {
        // The columns swap roles here: the items go in, and the text is the exact form join must
        // write.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");

        QTest::newRow("plain names") << QStringList{"Scrabble", "mots"} << "Scrabble,mots";
        QTest::newRow("name with a space") << QStringList{"Scrabble", "Mon jeu"} << "Scrabble,\"Mon jeu\"";
        QTest::newRow("name with a comma") << QStringList{"Scrabble", "a,b"} << "Scrabble,\"a,b\"";
        QTest::newRow("name with a quote") << QStringList{"Scrabble", "a\"b"} << "Scrabble,\"a\"\"b\"";
        QTest::newRow("empty name in the middle") << QStringList{"Scrabble", "", "x"} << "Scrabble,,x";
        // The bare comma at the end is all that records the empty last item.
        QTest::newRow("empty name at the end") << QStringList{"Scrabble", ""} << "Scrabble,";
        QTest::newRow("accented name") << QStringList{"Scrabble", u"jeu-été"_qs} << u"Scrabble,jeu-été"_qs;
    }

    void settingsRoundTrip()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QCOMPARE(CommaText::join(items), text);
        // Splits the expected text, which equals what join wrote: a failed QCOMPARE above would
        // already have left the function.
        QCOMPARE(CommaText::split(text), items);
    }

    // The dictionary's relation lists, as the word page reads them.
    void relationList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::addRow("empty") << "" << QStringList{};
        QTest::addRow("spaces only") << "   " << QStringList{};
        QTest::addRow("words separated by spaces") << "chat chien  rat" << QStringList{"chat", "chien", "rat"};
        QTest::addRow("comma then spaces: no empty item") << "chat,   chien" << QStringList{"chat", "chien"};
        QTest::addRow("two commas give an empty item") << "chat,,chien" << QStringList{"chat", "", "chien"};
        QTest::addRow("comma at the very end") << "chat, chien," << QStringList{"chat", "chien", ""};
        QTest::addRow("quoted item keeps spaces and commas")
            << "\"pomme de terre\", \"a, b\"" << QStringList{"pomme de terre", "a, b"};
        QTest::addRow("doubled quote inside") << "\"dit \"\"oui\"\"\",non" << QStringList{"dit \"oui\"", "non"};
        // Tabs and line ends count as blanks too, and blanks before the first item make no empty
        // item.
        QTest::addRow("leading separators and tabs") << "\t\n chat\tchien" << QStringList{"chat", "chien"};
        // A quote left open runs to the end of the text, and what was read so far is kept as the
        // item.
        QTest::addRow("unterminated quote") << "\"abc" << QStringList{"abc"};
    }
    void relationList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(CommaText::split(text), items);
    }

    void relationListRoundTrip()
    {
        const QStringList items{"chat", "pomme de terre", "a, b", "dit \"oui\"", QString::fromUtf8("cœur"), "l'eau"};
        QCOMPARE(CommaText::split(CommaText::join(items)), items);
    }

    // The relation lists are written with a comma and a space.
    void relationListJoin_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::addRow("plain words") << QStringList{"matou", "minet"} << "matou, minet";
        QTest::addRow("space, comma, double quote") << QStringList{"marron clair", "un, deux", "dit \"le\" chat"}
                                                    << "\"marron clair\", \"un, deux\", \"dit \"\"le\"\" chat\"";
        // The blank after the first comma is skipped, then the second comma closes an item with
        // nothing in it.
        QTest::addRow("empty item in the middle") << QStringList{"a", "", "b"} << "a, , b";
        // With the comma and space, an empty last item is written as a pair of quotes, unlike the
        // bare comma that ends the settings form.
        QTest::addRow("empty item last") << QStringList{"a", ""} << "a, \"\"";
        // Without the quotes the text would be empty, and that reads back as no items at all.
        QTest::addRow("only an empty item") << QStringList{""} << "\"\"";
    }
    void relationListJoin()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QCOMPARE(CommaText::join(items, u", "), text);
        QCOMPARE(CommaText::split(text), items);
    }
};

// Creates a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestCommaText)
#include "tst_commatext.moc"
