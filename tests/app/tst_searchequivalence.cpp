// The rows the result query shows are the rows of the search statement as it
// is written, in the same order and with the same values, though the server
// is sent an equivalent statement that reads the search keys of the
// dictionary and leaves the long texts for later.
#include "connection.h"
#include "query.h"
#include "queryfields.h"
#include "codepage.h"
#include "statements.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace search;

// Runs dictionary searches twice, once through the query object and once as plain SQL on a
// connection, and compares the rows as text. StatementOf builds most statements from a request,
// openGrid opens the query on them, and shown and asWritten turn both results into lists of the
// same form. Further checks look at the text of the statement sent, to see which table and index
// it reads. The tests share one connection and its tables, so those that change the tables collect
// their results, put the tables back and only then check. Statement is declared as a metatype so
// that the data tables can carry it.
Q_DECLARE_METATYPE(search::Statement)

namespace {

// A statement given as text alone, without the search it is for.
Statement textAlone(const QString &sql)
{
    // The condition stays empty, and that is what makes openGrid pass the text through setSql
    // instead of setSearch.
    Statement statement;
    statement.sql = sql;
    return statement;
}

// A name that matches no branch gives the default filters without any error, so a mistyped name in
// a data row would run the search unfiltered.
Filters filtersNamed(const QString &name)
{
    Filters f;
    if (name == QLatin1String("roots"))
        f.rootsOnly = true;
    else if (name == QLatin1String("grouped"))
        f.oneRowPerForm = true;
    else if (name == QLatin1String("feminine"))
        f.masculine = f.noGender = false;
    else if (name == QLatin1String("no gender box"))
        f.masculine = f.feminine = f.noGender = false;
    else if (name == QLatin1String("verbs"))
        f.noun = f.adjective = f.adverb = f.auxiliary = f.onomatopoeia = f.noClass = false;
    else if (name == QLatin1String("4 to 6 letters"))
        f.minLetters = 4, f.maxLetters = 6;
    // The branches only change what differs from the defaults. For example "4 to 6 letters" sets
    // the two length limits and leaves every gender and word class box as it was.
    return f;
}

} // namespace

// Qt Test runs initTestCase once before the other slots, and a slot whose name ends in _data fills
// the table for the slot of the same name without that ending.
class TestSearchEquivalence : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Declared after the folder and so destroyed before it: the connection is gone by the time the
    // temporary folder is removed.
    std::unique_ptr<db::Connection> m_connection;

    // The query with the grid's fields, opened on the search (or on the
    // statement alone when it has no condition).
    void openGrid(db::Query &q, const Statement &statement)
    {
        // The fields are declared before the query opens because a query without declared fields
        // sends its statement unchanged, as undeclaredQueriesRunTheStatement checks. Without this
        // loop nothing here would test the equivalent statement.
        for (const db::FieldDef &field : queryfields::gridFields())
            q.declareField(field.name, field.kind, field.size);
        if (statement.condition.isEmpty())
            q.setSql(statement.sql);
        else
            q.setSearch(statement);
        q.open();
    }

    // Every dictionary field of every row, as the query shows them.
    QStringList shown(db::Query &q)
    {
        // Each row becomes one line such as "ortho=chaussette|lemme=...", so a single list
        // comparison checks the values, their fields and the order of the rows. A null and an
        // empty text look the same here; longTextsOfTheCurrentRow tells them apart.
        QStringList rows;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList cells;
            for (int f = 0; f < q.fieldCount(); ++f) {
                // Calculated fields are left out on both sides, since the comparison is limited to
                // fields that come from the dictionary.
                if (q.field(f).kind != db::FieldKind::Calculated)
                    cells << q.field(f).name + u'=' + q.text(r, f);
            }
            rows << cells.join(u'|');
        }
        return rows;
    }

    // The same fields of the rows of the statement as written (on the
    // test's connection, or on another).
    QStringList asWritten(const QString &sql, const db::Query &q, db::Connection *on = nullptr)
    {
        // The query only supplies the list of fields; the rows come from a separate select, so
        // nothing the query has read or kept can reach the expected values.
        std::unique_ptr<db::ResultSet> rs = (on ? on : m_connection.get())->select(sql);
        QStringList rows;
        for (int r = 0; r < rs->rowCount(); ++r) {
            QStringList cells;
            for (int f = 0; f < q.fieldCount(); ++f) {
                if (q.field(f).kind == db::FieldKind::Calculated)
                    continue;
                // Columns are matched by name because the statement may return them in another
                // order than the grid's fields, and more of them. A field with no matching column
                // adds no cell, while shown adds one for it, so the two lines then differ and the
                // test fails.
                for (int c = 0; c < rs->columnCount(); ++c) {
                    if (rs->column(c).name.compare(q.field(f).name, Qt::CaseInsensitive) != 0)
                        continue;
                    // A null pointer stands for SQL NULL and gives an empty text. The length comes
                    // from strlen, so a value holding a zero byte is expected only up to that
                    // byte.
                    const char *cell = rs->cell(r, c);
                    cells << q.field(f).name + u'='
                            + (cell ? db::codepage::fromWindows1252(cell, qsizetype(std::strlen(cell))) : QString());
                    break;
                }
            }
            rows << cells.join(u'|');
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        // The database has to exist before the connection is configured and opened on it. The
        // connection then stays open for all the tests.
        TestDatabase::create(m_folder.path());
        m_connection = std::make_unique<db::Connection>();
        TestDatabase::configure(*m_connection);
        m_connection->open();
    }

    void sameRowsAsTheStatement_data()
    {
        QTest::addColumn<Statement>("statement");
        QTest::addColumn<bool>("indexed"); // expected to use a search key
        // Guards against a comparison that passes because both lists are empty. It is a minimum
        // only: a row with 0 accepts an empty result but does not demand one.
        QTest::addColumn<int>("atLeast"); // rows expected, at least

        // The named filters replace whatever filters the request already had. The working texts
        // are new for each call, so nothing carries over from one data row to the next.
        auto search = [](Request request, const QString &filters) {
            request.filters = filtersNamed(filters);
            WorkingTexts t;
            return StatementOf(request, t);
        };
        auto word = [&](Mode mode, const QString &w, const QString &filters = QString(), int richness = 2) {
            Request r;
            r.mode = mode;
            r.word = w;
            r.richness = richness;
            return search(r, filters);
        };
        // Builds its statement itself instead of calling search, which would set the filters again
        // from the name and lose the maximum length given here.
        auto rack = [&](const QString &letters, const QString &filters = QString(), int max = 25) {
            Request r;
            r.mode = Scrabble;
            r.word = letters;
            r.filters = filtersNamed(filters);
            r.filters.maxLetters = max;
            WorkingTexts t;
            return StatementOf(r, t);
        };
        // A crossword is given by its cells, with the word left unset; an underscore or a space is
        // an open cell.
        auto cross = [&](const QString &cells, const QString &filters = QString()) {
            Request r;
            r.mode = Crossword;
            r.cells = cells;
            return search(r, filters);
        };
        // The word is the same for all the rhymes; the rows vary the pronunciation and the
        // richness.
        auto rhyme = [&](const QString &ph, int richness, const QString &filters = QString()) {
            Request r;
            r.mode = PhoneticRhyme;
            r.word = QStringLiteral("mot");
            r.pronunciation = ph;
            r.richness = richness;
            return search(r, filters);
        };
        auto text = [](const char *sql) { return textAlone(QString::fromUtf8(sql)); };

        // In each row the first value after the statement says whether a search key is expected,
        // and the second is the least number of rows.
        QTest::newRow("ending ette") << word(EndingWith, "ette") << true << 15;
        QTest::newRow("ending in capitals ETTE") << word(EndingWith, "ETTE") << true << 15;
        QTest::newRow("ending with an accent ète") << word(EndingWith, "ète") << true << 6;
        QTest::newRow("ending typed with _ e_te") << word(EndingWith, "e_te") << true << 15;
        QTest::newRow("ending typed with % e%te") << word(EndingWith, "e%te") << true << 15;
        QTest::newRow("ending with a hyphen -ciel") << word(EndingWith, "-ciel") << true << 1;
        QTest::newRow("ending with an apostrophe 'hui") << word(EndingWith, "'hui") << true << 1;
        // The quote and the backslash have to be escaped inside the SQL literal, or the statement
        // would not parse. No word needs to match, hence the minimum of 0.
        QTest::newRow("ending with a quote and backslash") << word(EndingWith, "a\"b\\c") << true << 0;
        QTest::newRow("ending with a typed escape \\%e") << word(EndingWith, "\\%e") << true << 0;
        QTest::newRow("ending of one letter") << word(EndingWith, "e") << false << 40;
        QTest::newRow("ending ette, roots") << word(EndingWith, "ette", "roots") << true << 10;
        QTest::newRow("ending ette, grouped") << word(EndingWith, "ette", "grouped") << true << 10;
        QTest::newRow("ending ose, grouped (rose, rosé)") << word(EndingWith, "ose", "grouped") << true << 3;
        QTest::newRow("ending té, grouped (été, été)") << word(EndingWith, "té", "grouped") << true << 3;
        QTest::newRow("ending ette, feminine") << word(EndingWith, "ette", "feminine") << true << 5;
        // With all three gender boxes cleared the minimum is still the 15 of the unfiltered
        // ending, so this case expects the search not to come out empty.
        QTest::newRow("ending ette, no gender box") << word(EndingWith, "ette", "no gender box") << true << 15;
        QTest::newRow("ending er, verbs") << word(EndingWith, "er", "verbs") << true << 3;
        QTest::newRow("ending ette, 4 to 6 letters") << word(EndingWith, "ette", "4 to 6 letters") << true << 3;
        QTest::newRow("written rhyme chaussette R3") << word(WrittenRhyme, "chaussette", QString(), 3) << true << 15;
        QTest::newRow("written rhyme ose R3, grouped") << word(WrittenRhyme, "rose", "grouped", 3) << true << 3;
        // The richness exceeds the length of the word, 10 against the three letters of "son", and
        // the search must still find rows.
        QTest::newRow("written rhyme R10 longer than the word")
            << word(WrittenRhyme, "son", QString(), 10) << true << 4;
        // False although tableRead expects a beginning to be read through the index on ortho. The
        // flag only covers statements narrowed by a search key, which come sorted by id or ranked
        // by id within a group.
        QTest::newRow("beginning cha") << word(StartingWith, "cha") << false << 10;
        QTest::newRow("beginning ro, grouped (rose, rosé)") << word(StartingWith, "ro", "grouped") << false << 2;
        QTest::newRow("beginning with an accent É") << word(StartingWith, "É") << false << 4;
        QTest::newRow("beginning typed with _ _a") << word(StartingWith, "_a") << false << 10;
        QTest::newRow("containing eil") << word(Containing, "eil") << true << 5;
        QTest::newRow("containing ach") << word(Containing, "ach") << true << 2;
        QTest::newRow("containing in capitals ACH") << word(Containing, "ACH") << true << 2;
        QTest::newRow("containing with an accent été") << word(Containing, "été") << true << 5;
        QTest::newRow("containing in capitals with accents ÊTE") << word(Containing, "ÊTE") << true << 5;
        QTest::newRow("containing with a hyphen arc-en") << word(Containing, "arc-en") << true << 1;
        QTest::newRow("containing typed with _ cha_t") << word(Containing, "cha_t") << true << 2;
        QTest::newRow("containing typed with % ach%e") << word(Containing, "ach%e") << true << 1;
        QTest::newRow("containing typed with an escape \\%ach") << word(Containing, "\\%ach") << true << 0;
        QTest::newRow("containing a piece no word holds") << word(Containing, "xqz") << true << 0;
        QTest::newRow("containing ett, roots") << word(Containing, "ett", "roots") << true << 5;
        QTest::newRow("containing ett, 4 to 6 letters") << word(Containing, "ett", "4 to 6 letters") << true << 3;
        QTest::newRow("containing œu") << word(Containing, "œu") << false << 5;
        // One letter, or two letters parted by % as in "a%e", is expected to use no key, while
        // "ach%e" above, with three letters in a row, is.
        QTest::newRow("containing e (most rows)") << word(Containing, "e") << false << 100;
        QTest::newRow("containing typed % a%e") << word(Containing, "a%e") << false << 20;
        QTest::newRow("containing ach, grouped") << word(Containing, "ach", "grouped") << true << 2;
        QTest::newRow("definition canal") << word(Definition, "canal") << false << 1;
        QTest::newRow("definition Été") << word(Definition, "Été") << false << 2;
        QTest::newRow("sounds like chat") << word(SoundsLike, "chat") << true << 2;
        QTest::newRow("sounds like in capitals CHAT") << word(SoundsLike, "CHAT") << true << 2;
        // "été" codes as "é300", "Été" as "É300": equal under the collation.
        QTest::newRow("sounds like with an accent Été") << word(SoundsLike, "Été") << true << 3;
        QTest::newRow("sounds like ete") << word(SoundsLike, "ete") << true << 3;
        QTest::newRow("sounds like œuf") << word(SoundsLike, "œuf") << true << 1;
        QTest::newRow("sounds like with a hyphen arc-en-ciel") << word(SoundsLike, "arc-en-ciel") << true << 1;
        QTest::newRow("sounds like with an apostrophe") << word(SoundsLike, "aujourd'hui") << true << 1;
        QTest::newRow("sounds like with a trailing space") << word(SoundsLike, "chat ") << true << 2;
        QTest::newRow("sounds like typed with % ch%t") << word(SoundsLike, "ch%t") << true << 2;
        QTest::newRow("sounds like with a quote and backslash") << word(SoundsLike, "a\"b\\c") << true << 0;
        // No letter: the empty code.
        QTest::newRow("sounds like a word with no letter") << word(SoundsLike, "-") << true << 0;
        QTest::newRow("sounds like rose, roots") << word(SoundsLike, "rose", "roots") << true << 1;
        QTest::newRow("sounds like rose, feminine") << word(SoundsLike, "rose", "feminine") << true << 1;
        QTest::newRow("sounds like rose, no gender box") << word(SoundsLike, "rose", "no gender box") << true << 3;
        QTest::newRow("sounds like chanter, verbs") << word(SoundsLike, "chanter", "verbs") << true << 1;
        QTest::newRow("sounds like rose, 4 to 6 letters") << word(SoundsLike, "rose", "4 to 6 letters") << true << 3;
        QTest::newRow("sounds like rose, grouped") << word(SoundsLike, "rose", "grouped") << true << 2;
        QTest::newRow("sounds like a, grouped (a, à)") << word(SoundsLike, "a", "grouped") << true << 2;
        QTest::newRow("sound rhyme Et R2") << rhyme("Et", 2) << true << 15;
        QTest::newRow("sound rhyme mEz§ R3") << rhyme("mEz§", 3) << true << 3;
        QTest::newRow("sound rhyme R10 longer than the pronunciation") << rhyme("Sa", 10) << true << 2;
        QTest::newRow("sound rhyme by case S and s") << rhyme("s", 1) << true << 2;
        QTest::newRow("sound rhyme, grouped") << rhyme("Et", 2, "grouped") << true << 10;
        QTest::newRow("sound rhyme a, grouped (a, à)") << rhyme("a", 1, "grouped") << true << 5;
        QTest::newRow("sound rhyme e, grouped (été, été)") << rhyme("te", 2, "grouped") << true << 2;
        QTest::newRow("scrabble aeinrst") << rack("aeinrst") << true << 3;
        QTest::newRow("scrabble chateau") << rack("chateau") << true << 3;
        QTest::newRow("scrabble aab") << rack("aab") << true << 2;
        QTest::newRow("scrabble Été") << rack("Été") << true << 1;
        QTest::newRow("scrabble with a hyphen and apostrophe") << rack("arc-en'ciel") << true << 1;
        // The rack has ten letters but the length limit is 8, so the limit has to hold on its own
        // and not merely follow from the number of letters.
        QTest::newRow("scrabble 10 letters, at most 8") << rack("chocolatie", QString(), 8) << true << 3;
        QTest::newRow("scrabble, feminine") << rack("chaussettes", "feminine") << true << 1;
        QTest::newRow("scrabble, grouped") << rack("aeinrst", "grouped") << true << 1;
        QTest::newRow("scrabble ao, grouped (a, à, ou, où)") << rack("aou", "grouped") << true << 2;
        QTest::newRow("scrabble œ as o and e") << rack("surtoe") << true << 1;
        QTest::newRow("crossword C__A_") << cross("C__A_") << false << 1;
        // Five cells can hold a four-letter word here: C, then œ over two cells, then U and R.
        QTest::newRow("crossword œ in two cells C__UR") << cross("C__UR") << false << 1;
        QTest::newRow("crossword _HA__") << cross("_HA__") << false << 1;
        QTest::newRow("crossword open at both ends _HA___") << cross("_HA___") << false << 4;
        QTest::newRow("crossword open at both ends __o_e") << cross("__o_e") << false << 2;
        QTest::newRow("crossword with a run _a_son") << cross("_a_son") << false << 3;
        QTest::newRow("crossword with spaces") << cross(" E  E") << false << 0;
        QTest::newRow("crossword __o_e, roots") << cross("__o_e", "roots") << false << 1;
        QTest::newRow("crossword all open") << cross("_____") << false << 20;
        QTest::newRow("crossword, roots") << cross("C__A_", "roots") << false << 1;
        QTest::newRow("crossword, grouped (rose, rosé)") << cross("_O_E", "grouped") << false << 1;
        QTest::newRow("definition été, grouped") << word(Definition, "été", "grouped") << false << 1;
        // A blank in the rack changes the expectation: "aeinrst" above should use a key, while the
        // same letters with "?" in place of the t should not.
        QTest::newRow("a rack with a blank") << rack("aeinrs?") << false << 3;
        QTest::newRow("a rack with no letter") << rack("?") << false << 1;
        // Statements given as text alone run as they are, whatever they look
        // like: an ending compared again, a rhyme compared again, other
        // filters, other clauses.
        QTest::newRow("an ending compared again")
            << text("SELECT * FROM dico WHERE ortho LIKE \"%ette\" = 0 AND nblettre > 0;") << false << 100;
        // Read in the same way, as (RIGHT(PH,2) = "Et") = 0, which keeps the rows whose sound does
        // not rhyme.
        QTest::newRow("a rhyme compared again")
            << text("SELECT * FROM dico WHERE RIGHT(PH,2) = RIGHT(\"Et\",2) = 0 AND nblettre > 0;") << false << 100;
        QTest::newRow("a soundex compared again")
            << text("SELECT * FROM dico WHERE SOUNDEX(ortho) LIKE SOUNDEX(\"chat\") = 0;") << false << 100;
        // The extra filter goes in where the closing semicolon was. Only the text is kept from the
        // built statement, so its condition is lost and the query gets it through setSql.
        QTest::newRow("another filter") << textAlone(
            word(EndingWith, "ette").sql.replace(u';', QStringLiteral(" AND nbsyll = 2;")))
                                        << false << 5;
        QTest::newRow("an unknown clause")
            << text("SELECT * FROM dico WHERE ortho LIKE \"%ette\" ORDER BY ortho DESC;") << false << 15;
        QTest::newRow("a limit") << text("SELECT * FROM dico LIMIT 3;") << false << 3;
        // The 15 words in ette plus "chat", which only the second half of the OR finds, make the
        // minimum of 16. Narrowing by the ending alone would lose that row.
        QTest::newRow("an OR after an ending")
            << text("SELECT * FROM dico WHERE ortho LIKE \"%ette\" OR ortho = \"chat\";") << false << 16;
        QTest::newRow("a long text in the condition")
            << text("SELECT * FROM dico WHERE ortho LIKE \"%ette\" AND definition LIKE \"%a%\";") << false << 1;
    }

    void sameRowsAsTheStatement()
    {
        QFETCH(Statement, statement);
        QFETCH(bool, indexed);
        QFETCH(int, atLeast);
        const QString sql = statement.sql;
        db::Query q(m_connection.get());
        openGrid(q, statement);
        // The statement stays as given, and is what the SQL property reads.
        QCOMPARE(q.property("SQL").toString(), sql);
        // Must follow openGrid, because the fields declared there decide which columns are
        // compared.
        const QStringList expected = asWritten(sql, q);
        QVERIFY2(expected.size() >= atLeast, qPrintable(QString::number(expected.size())));
        QCOMPARE(shown(q), expected);
        // The columns read for every row come as one value a row.
        if (q.sentSql() != sql) {
            // The values of a row are joined with a zero byte between them, so they can be split
            // again only if no value holds one itself; aZeroByteInAValueReadsTheColumnsApart
            // covers the other case.
            QVERIFY2(q.sentSql().startsWith(QLatin1String("SELECT CONCAT_WS(CHAR(0 USING latin1), id, ")),
                     qPrintable(q.sentSql()));
        }
        // Narrowed by an index condition: rows in id order, or the first of
        // each group by id.
        const bool narrowed = q.sentSql().contains(QLatin1String(" ORDER BY id;"))
            || q.sentSql().contains(QLatin1String(" OVER (PARTITION BY ortho ORDER BY id) "));
        // Checked in both directions: a missing key fails the rows marked true, and a narrowed
        // statement fails those marked false. The semicolon in the first pattern ties it to an
        // ORDER BY that closes the statement.
        QVERIFY2(narrowed == indexed, qPrintable(q.sentSql()));
    }

    // The rows are read from the search table, the narrow copy of dico,
    // unless the condition tests a column only dico has. Without an index
    // condition the copy is read through the index the server would read
    // dico through for the statement as written, so that the rows come in
    // the same order (checked above).
    void tableRead_data()
    {
        QTest::addColumn<Statement>("statement");
        // A piece of the statement sent, from the table name up to as much of the hint and the
        // condition as matters for the case.
        QTest::addColumn<QString>("from");
        auto word = [](Mode mode, const QString &w) {
            Request r;
            r.mode = mode;
            r.word = w;
            WorkingTexts t;
            return StatementOf(r, t);
        };
        // An ending starts with % and cannot use an ordinary index, so it is asked for as a
        // beginning of ortho_inverse. The hint keeps the server from walking the primary key just
        // to get the id order, which would read rows the condition rejects.
        QTest::newRow("ending, by an index") << word(EndingWith, "ette")
                                             << "FROM recherche IGNORE INDEX FOR ORDER BY (PRIMARY) WHERE "
                                                "ortho_inverse LIKE \"ette%\" AND (";
        QTest::newRow("beginning, through the index on ortho")
            << word(StartingWith, "cha") << "FROM recherche FORCE INDEX (ortho) WHERE ortho LIKE";
        // In MySQL an empty USE INDEX list means that no index is used, so the whole table is
        // scanned.
        QTest::newRow("containing, the whole table")
            << word(Containing, "e") << "FROM recherche USE INDEX () WHERE ortho LIKE";
        // The condition is extended first and the text rebuilt from it, so that the two still
        // agree. The capital in "Definition" also checks that the column is recognised whatever
        // its case.
        Statement longText = word(EndingWith, "ette");
        longText.condition += QStringLiteral(" AND Definition LIKE \"%a%\"");
        longText.sql = QStringLiteral("SELECT * FROM dico WHERE ") + longText.condition + u';';
        QTest::newRow("a long text in the condition") << longText << "FROM dico WHERE ortho LIKE";
        // Here "definition" is only the text searched for. Inside quotes it must not count as a
        // use of the column, so the search table is still read.
        QTest::newRow("a long text's name in a literal")
            << word(EndingWith, "definition") << "FROM recherche IGNORE INDEX FOR ORDER BY (PRIMARY) ";
    }

    void tableRead()
    {
        QFETCH(Statement, statement);
        QFETCH(QString, from);
        db::Query q(m_connection.get());
        openGrid(q, statement);
        QVERIFY2(q.sentSql().contains(from), qPrintable(q.sentSql()));
        QCOMPARE(shown(q), asWritten(statement.sql, q));
    }

    // When the server reads dico through an index the search table does not
    // have, dico is read itself.
    void indexOnlyDicoHas()
    {
        // The key is added to dico alone, so that the server can pick an index with no counterpart
        // in the search table.
        m_connection->execute(QStringLiteral("ALTER TABLE dico ADD KEY lettres_du_mot (nblettre);"));
        const QString sql = QStringLiteral("SELECT * FROM dico WHERE nblettre = 3;");
        // EXPLAIN tells which index the server picks for the statement as written. The check on it
        // further down makes sure the case really arises; otherwise reading dico would prove
        // nothing.
        std::unique_ptr<db::ResultSet> how = m_connection->select(QStringLiteral("EXPLAIN ") + sql);
        int key = 0;
        while (how->column(key).name != QLatin1String("key"))
            ++key;
        const QString index = QString::fromLatin1(how->cell(0, key));
        // A search whose condition is the statement's, and that has no key
        // (a rhyme that compares no sound).
        Statement statement;
        // Filled in by hand because the condition must not be empty: openGrid would otherwise use
        // setSql and the choice of table would not be made at all.
        statement.request.mode = PhoneticRhyme;
        statement.request.richness = 0;
        statement.sql = sql;
        statement.condition = QStringLiteral("nblettre = 3");
        db::Query q(m_connection.get());
        openGrid(q, statement);
        // Both results are read while the key exists. The statement has no ORDER BY, so the order
        // of its rows depends on the index used and could change once the key is dropped.
        const QStringList expected = asWritten(sql, q);
        const QStringList rows = shown(q);
        const QString sent = q.sentSql();
        // Dropped before the first check, because a failed check returns from the function at once
        // and would leave the key in place for the tests that follow.
        m_connection->execute(QStringLiteral("ALTER TABLE dico DROP KEY lettres_du_mot;"));
        QCOMPARE(index, QStringLiteral("lettres_du_mot"));
        QVERIFY2(sent.contains(QLatin1String(" FROM dico WHERE nblettre = 3")), qPrintable(sent));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(rows, expected);
    }

    // The long texts and the counts of a row are read when the row is read,
    // from its row; the statement sent reads neither for the result.
    void longTextsOfTheCurrentRow()
    {
        db::Query q(m_connection.get());
        Request ending;
        ending.mode = EndingWith;
        ending.word = QStringLiteral("ette");
        WorkingTexts none;
        openGrid(q, StatementOf(ending, none));
        // Only the part before FROM is examined, since a column such as nblettre may well appear
        // in the condition.
        const QString selected = q.sentSql().section(QLatin1String(" FROM "), 0, 0);
        for (const char *name : {"definition", "nbanag", "nblettre", "nbrime"})
            QVERIFY2(!selected.contains(QLatin1String(name)), qPrintable(q.sentSql()));
        // Rows 0 to 2 are visited below, so at least three are needed.
        QVERIFY(q.recordCount() > 2);
        std::unique_ptr<db::ResultSet> rs = m_connection->select(q.sql());
        // The rows are visited out of order, going back as well as forward, so that texts left
        // over from the row read before would show up as differences.
        for (int r : {2, 0, 1}) {
            q.moveTo(r);
            // Makes sure that both results are on the same word before the late columns are
            // compared; ortho is the first column of SELECT *.
            QCOMPARE(q.text(QStringLiteral("ortho")), QString::fromLatin1(rs->cell(r, 0)));
            for (const char *name : {"definition", "synonyme", "antonyme", "nbanag", "nblettre", "nbrime"}) {
                int column = 0;
                while (rs->column(column).name != QLatin1String(name))
                    ++column;
                const char *cell = rs->cell(r, column);
                // Null is checked apart from the text, because a null and an empty value both read
                // as an empty text.
                QCOMPARE(q.isNull(QLatin1String(name)), cell == nullptr);
                QCOMPARE(q.text(QLatin1String(name)),
                         cell ? db::codepage::fromWindows1252(QByteArray(cell)) : QString());
            }
        }
    }

    // A row whose value holds a zero byte cannot be read from joined values:
    // the columns are then read apart, and every row shows as the statement
    // gives it.
    void aZeroByteInAValueReadsTheColumnsApart()
    {
        // The same row in dico and in the search table.
        const QString columns
            = QStringLiteral("ortho, lemme, cgram, genre, nbsyll, nbanag, freq, PH, nblettre, nbrime, mot, id");
        // The same list with two items changed: lemme gets a zero byte and an x appended, and id
        // is raised by 1000000, so that an id of 12 becomes 1000012. The raised id avoids a clash
        // with the source row and lets the deletes below find the copy.
        const QString values = QString(columns)
                                   .replace(QLatin1String("lemme,"), QLatin1String("CONCAT(lemme, CHAR(0), \"x\"),"))
                                   .replace(QLatin1String(" id"), QLatin1String(" id + 1000000"));
        // The column lettres is named apart because the shared list, which also serves for dico,
        // does not include it.
        m_connection->execute(QStringLiteral("INSERT INTO recherche (%1, lettres) SELECT %2, lettres FROM recherche "
                                             "WHERE ortho = \"chaussette\" LIMIT 1;")
                                  .arg(columns, values));
        m_connection->execute(QStringLiteral("INSERT INTO dico (%1) SELECT %2 FROM dico WHERE ortho = \"chaussette\" "
                                             "LIMIT 1;")
                                  .arg(columns, values));
        Request ending;
        ending.mode = EndingWith;
        ending.word = QStringLiteral("ette");
        WorkingTexts none;
        const Statement statement = StatementOf(ending, none);
        const QString sql = statement.sql;
        db::Query q(m_connection.get());
        openGrid(q, statement);
        const QStringList expected = asWritten(sql, q);
        const QStringList rows = shown(q);
        // The copies are removed once both results are held in lists, and before any check can
        // leave the function.
        m_connection->execute(QStringLiteral("DELETE FROM dico WHERE id > 1000000;"));
        m_connection->execute(QStringLiteral("DELETE FROM recherche WHERE id > 1000000;"));
        QVERIFY2(!q.sentSql().startsWith(QLatin1String("SELECT CONCAT_WS(")), qPrintable(q.sentSql()));
        // Reading the columns apart must not cost the search its key: the statement is still the
        // narrowed one, sorted by id.
        QVERIFY2(q.sentSql().contains(QLatin1String(" ORDER BY id;")), qPrintable(q.sentSql()));
        QCOMPARE(rows, expected);
        // The original and its copy must both be there, or the zero byte was never read. The
        // closing bar keeps longer words such as "chaussettes" out of the count.
        QCOMPARE(expected.filter(QLatin1String("ortho=chaussette|")).size(), 2);
    }

    // What the plan knows of the tables belongs to the connection: after it
    // reconnects to a dictionary without the search table (and without
    // keys), the search reads dico, with the rows of the statement.
    void aReconnectLearnsTheTablesAgain()
    {
        m_connection->execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS sans_recherche"));
        // CREATE TABLE ... AS SELECT copies the columns and rows but no indexes, which is how the
        // second dictionary comes to have no keys.
        m_connection->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS sans_recherche.dico AS SELECT * FROM dico"));
        Request ending;
        ending.mode = EndingWith;
        ending.word = QStringLiteral("ette");
        WorkingTexts none;
        const Statement statement = StatementOf(ending, none);

        // A connection of its own, since it is closed and moved to another database while the
        // shared one has to stay on the first.
        db::Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        db::Query q(&connection);
        openGrid(q, statement);
        // Shows that the search table was in use before the reconnect, so that the later change to
        // dico means something.
        QVERIFY2(q.sentSql().contains(QLatin1String("FROM recherche ")), qPrintable(q.sentSql()));
        const QStringList before = shown(q);

        connection.close();
        connection.setDatabase(QStringLiteral("sans_recherche"));
        connection.open();
        // The same query is opened again without being given the search a second time, so the
        // statement to send has to be worked out anew from the search it holds.
        q.open();
        const QString sent = q.sentSql();
        const QStringList after = shown(q);
        // Read on the reconnected connection, so that the expected rows come from the second
        // dictionary, like those of the reopened query.
        const QStringList expected = asWritten(statement.sql, q, &connection);
        connection.close();
        m_connection->execute(QStringLiteral("DROP DATABASE sans_recherche"));
        QVERIFY2(!sent.contains(QLatin1String("recherche")), qPrintable(sent));
        QVERIFY2(!sent.contains(QLatin1String("ortho_inverse")), qPrintable(sent));
        QVERIFY(expected.size() >= 15);
        QCOMPARE(after, expected);
        // The second dictionary is a copy of the first, so the rows read before the reconnect must
        // match as well, in the same order.
        QCOMPARE(before, expected);
    }

    // A query without declared fields (the export, the lookups) gets every
    // column of the statement as it is, also when it is given the search.
    void undeclaredQueriesRunTheStatement()
    {
        db::Query q(m_connection.get());
        Request ending;
        ending.mode = EndingWith;
        ending.word = QStringLiteral("ette");
        WorkingTexts none;
        const Statement statement = StatementOf(ending, none);
        const QString sql = statement.sql;
        // Calls setSearch directly, because openGrid would declare the fields and so allow another
        // statement to be sent.
        q.setSearch(statement);
        q.open();
        QCOMPARE(q.sentSql(), sql);
        // With no declared fields, these two can only come from the columns of the result, among
        // them the long text that the grid's statement leaves for later.
        QVERIFY(q.hasField(QStringLiteral("mot")));
        QVERIFY(q.hasField(QStringLiteral("definition")));
    }
};

// Runs the tests without a graphical application, so no display is needed. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSearchEquivalence)
#include "tst_searchequivalence.moc"
