// The pieces of the equivalent search statements: literals read as the
// server reads them, patterns read backwards, the letters of a rack, the
// shapes left alone, and the letters the dictionary's collation equates.
#include "codepage.h"
#include "connection.h"
#include "searchkeys.h"
#include "searchplan.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace db;

class TestSearchPlan : public QObject
{
    Q_OBJECT

private slots:
    void literals_data()
    {
        QTest::addColumn<QString>("text"); // from the opening quote
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("end");
        QTest::newRow("plain") << "\"abc\" AND" << "abc" << 5;
        QTest::newRow("escaped quote") << "\"a\\\"b\"" << "a\"b" << 6;
        QTest::newRow("doubled quote") << "\"a\"\"b\"" << "a\"b" << 6;
        QTest::newRow("backslash") << "\"a\\\\b\"" << "a\\b" << 6;
        QTest::newRow("LIKE escapes kept") << "\"\\%\\_\"" << "\\%\\_" << 6;
        QTest::newRow("other escapes dropped") << "\"\\@x\"" << "@x" << 5;
        QTest::newRow("single quotes") << "'it''s'" << "it's" << 7;
        QTest::newRow("unterminated") << "\"abc\\\"" << QString() << -1;
    }
    void literals()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(int, end);
        QString read;
        qsizetype after = 0;
        const bool ok = searchplan::readLiteral(text, 1, text[0], &read, &after);
        QCOMPARE(ok, end >= 0);
        if (ok) {
            QCOMPARE(read, value);
            QCOMPARE(int(after), end);
        }
    }

    void reversedPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("reversed");
        QTest::newRow("ending") << "%ette" << "ette%";
        QTest::newRow("wildcards inside") << "%t_e%x" << "x%e_t%";
        QTest::newRow("escaped percent stays one character") << "%a\\%b" << "b\\%a%";
        QTest::newRow("escaped backslash") << "%a\\\\" << "\\\\a%";
        QTest::newRow("lone backslash at the end is a character") << "%a\\" << "\\\\a%";
    }
    void reversedPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, reversed);
        QCOMPARE(searchplan::reversedPattern(pattern), reversed);
    }

    void quotedLiteralsReadBack()
    {
        for (const QString &value : {QStringLiteral("a\"b"), QStringLiteral("\\%x"), QStringLiteral("é'ç")}) {
            const QString quoted = searchplan::quotedLiteral(value);
            QString read;
            qsizetype end = 0;
            QVERIFY(searchplan::readLiteral(quoted, 1, u'"', &read, &end));
            QCOMPARE(end, quoted.size());
            // "\%" stays two characters for LIKE, as the server keeps it.
            QCOMPARE(read, value);
        }
    }

    void rackKeys()
    {
        int counts[26] = {};
        counts[0] = 2; // a a b
        counts[1] = 1;
        QCOMPARE(searchplan::subsetKeys(counts, 100),
                 QStringList({"b", "a", "ab", "aa", "aab"}));
        for (int &c : counts)
            c = 1; // 2^26 sub-multisets: too many
        QVERIFY(searchplan::subsetKeys(counts, 4096).isEmpty());
    }

    void sortedLetters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("letters");
        QTest::newRow("plain") << "chateau" << "aacehtu";
        QTest::newRow("accents and capitals") << "Été" << "eet";
        QTest::newRow("hyphens and apostrophes count nothing") << "aujourd'hui-là" << "aadhijloruuu";
        QTest::newRow("ligatures count nothing") << "cœur" << "cru";
        QTest::newRow("ü equals y in the collation") << "capharnaüm" << "aaachmnpry";
        QTest::newRow("empty") << "" << "";
    }
    void sortedLetters()
    {
        QFETCH(QString, word);
        QFETCH(QString, letters);
        QCOMPARE(searchkeys::sortedLetters(word), letters);
        QCOMPARE(searchkeys::reversed(word).size(), word.size());
    }

    void shapesLeftAlone_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("not dico") << "SELECT * FROM citations WHERE citation LIKE \"%a%\";";
        QTest::newRow("a second statement") << "SELECT * FROM dico WHERE ortho LIKE \"%a\"; DROP TABLE dico;";
        QTest::newRow("a comment") << "SELECT * FROM dico WHERE ortho LIKE \"%ab\" -- x\n;";
        QTest::newRow("a subquery") << "SELECT * FROM dico WHERE ortho IN (SELECT ortho FROM anagrammes);";
        QTest::newRow("an order") << "SELECT * FROM dico WHERE ortho LIKE \"%ab\" ORDER BY ortho;";
        QTest::newRow("a variable") << "SELECT * FROM dico WHERE ortho LIKE @x;";
        QTest::newRow("unbalanced") << "SELECT * FROM dico WHERE (ortho LIKE \"%ab\";";
        QTest::newRow("unterminated literal") << "SELECT * FROM dico WHERE ortho LIKE \"%ab;";
        QTest::newRow("no end") << "SELECT * FROM dico WHERE ortho LIKE \"%ab\"";
    }
    void shapesLeftAlone()
    {
        QFETCH(QString, sql);
        QVERIFY(searchplan::plan(sql, {QStringLiteral("id"), QStringLiteral("ortho")}, true).sql.isEmpty());
    }

    // Every Windows-1252 character counts as the letter the server's LIKE
    // equates it with, and as no letter when it equates it with none.
    void lettersAsTheServerComparesThem()
    {
        QTemporaryDir folder;
        TestDatabase::create(folder.path(), false);
        Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        for (int b = 0x20; b <= 0xFF; ++b) {
            const QByteArray byte(1, char(b));
            const QString c = codepage::fromWindows1252(byte);
            if (codepage::toWindows1252(c) != byte)
                continue; // no character
            QStringList columns;
            for (QChar l : letters)
                columns << QStringLiteral("_latin1 x'%1' LIKE '%2'").arg(QString::number(b, 16), l);
            std::unique_ptr<ResultSet> rs = connection.select(QStringLiteral("SELECT ") + columns.join(u','));
            QChar expected;
            for (int l = 0; l < 26; ++l) {
                if (QByteArray(rs->cell(0, l)) == "1")
                    expected = letters[l];
            }
            QVERIFY2(searchkeys::letterOf(c[0]) == expected.unicode(),
                     qPrintable(QStringLiteral("%1 (%2): %3").arg(c).arg(b, 0, 16).arg(expected)));
        }
    }
};

QTEST_GUILESS_MAIN(TestSearchPlan)
#include "tst_searchplan.moc"
