/*
 * Checks the SQL texts that the search code builds, comparing strings only, so no database is
 * needed. Filters go through BuildFilters into a WorkingTexts, whose pieces WordStatement and
 * RhymeStatement then append to their own condition; ScrabbleStatement and CrosswordStatement also
 * write its length text. A test therefore fills a fresh WorkingTexts first when the statement
 * should carry filters, and leaves it empty when it should not. Comparisons are exact, so a
 * changed space or clause order fails a row even where the database would read the same query.
 */
#include "queryfields.h"
#include "statements.h"

#include <QTest>

using namespace search;

namespace {

// What BuildFilters gives for untouched Filters. The class group ends with a complement, rows
// whose class is none of those listed, so that all boxes together let each known class and the
// remaining ones through. Letter bounds are strict: above 0 and below 26 means 1 to 25. The outer
// spaces belong to the text, since it is glued between a condition and a semicolon.
const QString kDefaultFilter
    = QStringLiteral(" AND (genre like \"%m%\" OR genre like \"%f%\" OR genre like \"\")"
                     " AND (cgram like \"NOM\" OR cgram like \"ADJ%\" OR cgram like \"ADV\" OR cgram like \"AUX\""
                     " OR cgram like \"VER\" OR cgram like \"ONO\""
                     " OR (cgram not like \"ADJ%\" and cgram not in (\"NOM\",\"ADV\",\"AUX\",\"VER\",\"ONO\")) )"
                     " AND nblettre > 0 AND nblettre < 26 ");

} // namespace

class TestStatements : public QObject
{
    Q_OBJECT

private slots:
    void escapeLiteral_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("escaped");
        QTest::addRow("plain") << "ette"
                               << "ette";
        QTest::addRow("double quote") << "a\"b"
                                      << "a\\\"b";
        // Typed here are a, a backslash and a quote. The backslash has to be doubled before the
        // quote gets its own, giving a, three backslashes and a quote; in the other order the
        // backslash added for the quote would be doubled too, and the quote would end the literal.
        QTest::addRow("backslash first") << "a\\\""
                                         << "a\\\\\\\"";
        // Left single, this backslash would escape the closing quote of the literal that the text
        // is put in.
        QTest::addRow("trailing backslash") << "ette\\"
                                            << "ette\\\\";
        QTest::addRow("at-sign") << "a@b"
                                 << "a\\@b";
        // Percent and underscore pass through unchanged, so in a LIKE condition they still act as
        // wildcards.
        QTest::addRow("wildcards kept") << "%_"
                                        << "%_";
        // Only the quote changes. Semicolon and dashes mean nothing to SQL inside a string
        // literal, and the escaped quote keeps them inside it.
        QTest::addRow("injection attempt") << "\"; DROP TABLE dico; --"
                                           << "\\\"; DROP TABLE dico; --";
    }
    void escapeLiteral()
    {
        QFETCH(QString, typed);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeLiteral(typed), escaped);
    }

    void appendItem()
    {
        QString list;
        // The first item goes in bare; the separator, with a space on either side, comes only
        // before later ones, so callers need not treat the first specially.
        AppendItem(list, "a", "OR");
        QCOMPARE(list, QStringLiteral("a"));
        AppendItem(list, "b", "OR");
        QCOMPARE(list, QStringLiteral("a OR b"));
        QString words;
        AppendItem(words, "x", "");
        AppendItem(words, "y", "");
        QCOMPARE(words, QStringLiteral("x  y")); // an empty separator leaves two spaces
    }

    void filters_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("group");
        Filters all;
        QTest::addRow("every box checked") << all << kDefaultFilter << "";
        // Copies the defaults, then clears the gender and class boxes, which leaves the letter
        // bounds at 1 to 25.
        Filters none = all;
        none.masculine = none.feminine = none.noGender = false;
        none.noun = none.adjective = none.adverb = none.auxiliary = none.verb = none.onomatopoeia = none.noClass
            = false;
        // With no box of a group checked, the group's clause disappears instead of becoming an
        // empty pair of parentheses, so it restricts nothing. Only the length condition is left.
        QTest::addRow("gender and class boxes unchecked") << none << " AND nblettre > 0 AND nblettre < 26 "
                                                          << "";
        Filters some = none;
        some.rootsOnly = true;
        some.oneRowPerForm = true;
        some.feminine = true;
        some.noClass = true;
        // Inclusive bounds 4 and 8 come out as strict comparisons, above 3 and below 9.
        some.minLetters = 4;
        some.maxLetters = 8;
        // Fixes the clause order: roots, gender, class, length. The grouping is returned apart
        // from the filter because SQL wants GROUP BY after the whole WHERE condition.
        QTest::addRow("roots, one row per form, feminine, no class")
            << some
            << " AND ortho = lemme  AND (genre like \"%f%\") AND ((cgram not like \"ADJ%\" and cgram not in "
               "(\"NOM\",\"ADV\",\"AUX\",\"VER\",\"ONO\")) ) AND nblettre > 3 AND nblettre < 9 "
            << " GROUP BY ortho";
    }
    void filters()
    {
        QFETCH(Filters, filters);
        QFETCH(QString, filter);
        QFETCH(QString, group);
        WorkingTexts texts;
        BuildFilters(filters, texts);
        QCOMPARE(texts.sqlFiltre, filter);
        QCOMPARE(texts.sqlGroupe, group);
        // BuildFilters leaves the length text empty; the letter bounds it handles are part of the
        // filter itself.
        QCOMPARE(texts.sqlLongueur, QString());
    }

    void wordStatements_data()
    {
        // The mode is stored as an int and cast back in the test, which spares the enum a metatype
        // of its own.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("richness");
        QTest::addColumn<QString>("statement");
        const QString select = QStringLiteral("SELECT * FROM dico WHERE ");
        QTest::addRow("ending ette") << int(EndingWith) << "ette" << 2
                                     << select + "ortho LIKE \"%ette\"" + kDefaultFilter + ";";
        QTest::addRow("beginning") << int(StartingWith) << "cha" << 2
                                   << select + "ortho LIKE \"cha%\"" + kDefaultFilter + ";";
        QTest::addRow("containing") << int(Containing) << "e" << 2
                                    << select + "ortho LIKE \"%e%\"" + kDefaultFilter + ";";
        // Richness 3 keeps the last three letters, chaussette giving tte. The ending, beginning
        // and containing rows pass 2, and their statements show no trace of it.
        QTest::addRow("written rhyme, last R letters")
            << int(WrittenRhyme) << "chaussette" << 3 << select + "ortho LIKE \"%tte\"" + kDefaultFilter + ";";
        // Asking for 5 letters of a three-letter word uses the whole word.
        QTest::addRow("written rhyme, R longer than the word")
            << int(WrittenRhyme) << "eau" << 5 << select + "ortho LIKE \"%eau\"" + kDefaultFilter + ";";
        // The last two characters of the word are the quote and c, and escaping them gives a
        // backslash, a quote and c. Escaping first and then cutting two characters would lose the
        // backslash and leave a bare quote in the statement.
        QTest::addRow("written rhyme escapes after cutting")
            << int(WrittenRhyme) << "ab\"c" << 2 << select + "ortho LIKE \"%\\\"c\"" + kDefaultFilter + ";";
        // SOUNDEX is applied to both sides by the database, so the word is sent as typed and no
        // code is computed here.
        QTest::addRow("sounds like") << int(SoundsLike) << "chat" << 2
                                     << select + "SOUNDEX(ortho) LIKE SOUNDEX(\"chat\")" + kDefaultFilter + ";";
        QTest::addRow("hostile word") << int(EndingWith) << "\"; DROP TABLE dico; --" << 2
                                      << select + "ortho LIKE \"%\\\"; DROP TABLE dico; --\"" + kDefaultFilter + ";";
    }
    void wordStatements()
    {
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(int, richness);
        QFETCH(QString, statement);
        WorkingTexts texts;
        // Default filters, so every expected statement above ends with kDefaultFilter and the
        // semicolon.
        BuildFilters(Filters(), texts);
        QCOMPARE(WordStatement(Mode(mode), word, richness, texts), statement);
    }

    void definitionHasNeitherFiltersNorGrouping()
    {
        WorkingTexts texts; // left empty in that mode
        QCOMPARE(WordStatement(Definition, "chat", 2, texts),
                 QStringLiteral("SELECT * FROM dico WHERE ortho LIKE \"chat\";"));
    }

    void pronunciationStatements()
    {
        // BINARY compares bytes, so the first half takes only the exact spelling, while the second
        // takes whatever the collation holds equal to it. UNION drops the pairs of pronunciation
        // and count that both halves return.
        QCOMPARE(PronunciationLookup("chat"),
                 QStringLiteral("(SELECT DISTINCT(PH) as DPh, nbrime FROM dico WHERE ortho LIKE \"chat\" AND BINARY "
                                "ortho = \"chat\") UNION (SELECT DISTINCT(PH) as DPh, nbrime FROM dico WHERE ortho "
                                "LIKE \"chat\");"));
        WorkingTexts texts;
        BuildFilters(Filters(), texts);
        // The database cuts both sides: RIGHT of SosEt by 3 is sEt, compared with the last three
        // characters of PH. The condition ends with a space and the filter begins with one, hence
        // two in a row.
        QCOMPARE(RhymeStatement("SosEt", 3, texts),
                 QStringLiteral("SELECT * FROM dico WHERE RIGHT(PH,3) = RIGHT(\"SosEt\",3) ") + kDefaultFilter + ";");
    }

    void lookupStatements_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("statement");
        // LIMIT 0 returns the columns without any row, so a result that is empty still has its
        // fields.
        QTest::addRow("empty result") << EmptyResult() << "SELECT * FROM dico LIMIT 0;";
        QTest::addRow("dictionary count") << DictionaryCount() << "SELECT COUNT(*) AS NbMot FROM dico LIMIT 1;";
        QTest::addRow("anagrams") << AnagramLookup("chien") << "SELECT liste FROM anagrammes WHERE ortho = \"chien\";";
        // The lookup puts its argument in as it stands: text that went through EscapeLiteral once
        // appears escaped once. The caller has to escape, and a lookup that also did so would
        // double the backslash.
        QTest::addRow("anagrams of an escaped word")
            << AnagramLookup(EscapeLiteral("a\"b")) << "SELECT liste FROM anagrammes WHERE ortho = \"a\\\"b\";";
        QTest::addRow("quotations") << QuotationLookup("rose")
                                    << "SELECT * FROM citations WHERE citation LIKE \"%rose%\";";
        // The apostrophe needs no backslash because the literal is in double quotes; the at-sign
        // gets one from EscapeLiteral.
        QTest::addRow("quotations of an escaped word")
            << QuotationLookup(EscapeLiteral("l'@mi")) << "SELECT * FROM citations WHERE citation LIKE \"%l'\\@mi%\";";
    }
    void lookupStatements()
    {
        QFETCH(QString, built);
        QFETCH(QString, statement);
        QCOMPARE(built, statement);
    }

    void characterSetStatements()
    {
        // Client, connection and results cover text as it is sent, as it is compared and as it
        // comes back. All three have to name the same set, or accented letters would be converted
        // on one leg only.
        QCOMPARE(CharacterSetStatements(),
                 QStringList({"SET character_set_results = latin1;", "SET character_set_client = latin1;",
                              "SET character_set_connection = latin1;"}));
    }

    void declaredFields()
    {
        QCOMPARE(queryfields::gridStatement(), QStringLiteral("SELECT * FROM dico LIMIT 1;"));
        QStringList described;
        // Each field is flattened to name, kind number and size, so one comparison covers the
        // whole list, its order included. For example, "ortho 0 40" is a text field of size 40.
        for (const db::FieldDef &field : queryfields::gridFields())
            described << QStringLiteral("%1 %2 %3").arg(field.name).arg(int(field.kind)).arg(field.size);
        // Kinds: 0 text, 1 integer, 2 floating, 3 calculated.
        QCOMPARE(described,
                 QStringList({"POINT 3 2",      "TAILLE 3 2",     "ortho 0 40",   "lemme 0 40",   "cgram 0 10",
                              "genre 0 4",      "nbsyll 1 0",     "nbanag 1 0",   "freq 2 0",     "PH 0 25",
                              "definition 0 0", "etymologie 0 0", "antonyme 0 0", "synonyme 0 0", "expression 0 0",
                              "approchant 0 0", "homonyme 0 0",   "nblettre 1 0", "nbrime 1 0",   "JOKER 3 2",
                              "RIME 3 1"}));
        QCOMPARE(queryfields::quotationStatement(), QStringLiteral("SELECT * FROM citations LIMIT 1;"));
        // The list is reused; without this the grid fields would still stand before the quotation
        // ones.
        described.clear();
        for (const db::FieldDef &field : queryfields::quotationFields())
            described << QStringLiteral("%1 %2 %3").arg(field.name).arg(int(field.kind)).arg(field.size);
        QCOMPARE(described, QStringList({"genre 0 50", "rubrique 0 100", "citation 0 0", "auteur 0 100"}));
    }

    // "@" in the expected statements below stands for ortho as tiles lay
    // it: ligatures split, and the accented letters the collation keeps
    // apart from their plain letter written plain.
    static QString laid(const char *statement)
    {
        return QString::fromUtf8(statement)
            .replace(u'@',
                     u"REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(ortho,'œ','oe'),'æ','ae'),'ä','a'),'å','a'),"
                     "'ö','o'),'ü','u')"_qs);
    }

    void scrabble_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("maxLetters");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("statement");
        // The first group asks for at least one letter of the rack. The negated group then drops
        // words needing more of a letter than the rack holds: with two a's, a third one excludes
        // the word, and a letter not in the rack excludes it at its first occurrence. Only a, e,
        // o, u and y are searched in the laid form, the others in plain ortho. The length stops at
        // 4, the size of the rack, not at the 25 allowed.
        QTest::addRow("abba") << "abba" << 25 << "aabb"
                              << laid("SELECT * FROM dico WHERE ((@ LIKE '%a%') OR (ortho LIKE '%b%')) and not ( "
                                      "(@ LIKE '%a%a%a%') OR  (ortho LIKE '%b%b%b%') OR (ortho LIKE '%c%') "
                                      "OR (ortho LIKE '%d%') OR (@ LIKE '%e%') OR (ortho LIKE '%f%') "
                                      "OR (ortho LIKE '%g%') OR (ortho LIKE '%h%') OR (ortho LIKE '%i%') "
                                      "OR (ortho LIKE '%j%') OR (ortho LIKE '%k%') OR (ortho LIKE '%l%') "
                                      "OR (ortho LIKE '%m%') OR (ortho LIKE '%n%') OR (@ LIKE '%o%') "
                                      "OR (ortho LIKE '%p%') OR (ortho LIKE '%q%') OR (ortho LIKE '%r%') "
                                      "OR (ortho LIKE '%s%') OR (ortho LIKE '%t%') OR (@ LIKE '%u%') "
                                      "OR (ortho LIKE '%v%') OR (ortho LIKE '%w%') OR (ortho LIKE '%x%') "
                                      "OR (@ LIKE '%y%') OR (ortho LIKE '%z%')) "
                                      "and not (ortho LIKE '%-%' OR ortho LIKE '%''%' OR ortho LIKE '% %') "
                                      "and nblettre > 1 and nblettre <= 4 ;");
        // Été: accents folded, case ignored.
        QTest::addRow("Été") << QString::fromUtf8("Été") << 25 << "eet"
                             << laid("SELECT * FROM dico WHERE ((@ LIKE '%e%') OR (ortho LIKE '%t%')) and not ("
                                     "(@ LIKE '%a%') OR (ortho LIKE '%b%') OR (ortho LIKE '%c%') "
                                     "OR (ortho LIKE '%d%') OR  (@ LIKE '%e%e%e%') OR (ortho LIKE '%f%') "
                                     "OR (ortho LIKE '%g%') OR (ortho LIKE '%h%') OR (ortho LIKE '%i%') "
                                     "OR (ortho LIKE '%j%') OR (ortho LIKE '%k%') OR (ortho LIKE '%l%') "
                                     "OR (ortho LIKE '%m%') OR (ortho LIKE '%n%') OR (@ LIKE '%o%') "
                                     "OR (ortho LIKE '%p%') OR (ortho LIKE '%q%') OR (ortho LIKE '%r%') "
                                     "OR (ortho LIKE '%s%') OR (ortho LIKE '%t%t%') OR (@ LIKE '%u%') "
                                     "OR (ortho LIKE '%v%') OR (ortho LIKE '%w%') OR (ortho LIKE '%x%') "
                                     "OR (@ LIKE '%y%') OR (ortho LIKE '%z%')) "
                                     "and not (ortho LIKE '%-%' OR ortho LIKE '%''%' OR ortho LIKE '% %') "
                                     "and nblettre > 1 and nblettre <= 3 ;");
        // œ in the rack is laid as o and e.
        QTest::addRow("SŒUR") << QString::fromUtf8("SŒUR") << 25 << "eorsu"
                              << laid("SELECT * FROM dico WHERE ((@ LIKE '%e%') OR (@ LIKE '%o%') OR "
                                      "(ortho LIKE '%r%') OR (ortho LIKE '%s%') OR (@ LIKE '%u%')) and not ("
                                      "(@ LIKE '%a%') OR (ortho LIKE '%b%') OR (ortho LIKE '%c%') "
                                      "OR (ortho LIKE '%d%') OR (@ LIKE '%e%e%') OR (ortho LIKE '%f%') "
                                      "OR (ortho LIKE '%g%') OR (ortho LIKE '%h%') OR (ortho LIKE '%i%') "
                                      "OR (ortho LIKE '%j%') OR (ortho LIKE '%k%') OR (ortho LIKE '%l%') "
                                      "OR (ortho LIKE '%m%') OR (ortho LIKE '%n%') OR (@ LIKE '%o%o%') "
                                      "OR (ortho LIKE '%p%') OR (ortho LIKE '%q%') OR (ortho LIKE '%r%r%') "
                                      "OR (ortho LIKE '%s%s%') OR (ortho LIKE '%t%') OR (@ LIKE '%u%u%') "
                                      "OR (ortho LIKE '%v%') OR (ortho LIKE '%w%') OR (ortho LIKE '%x%') "
                                      "OR (@ LIKE '%y%') OR (ortho LIKE '%z%')) "
                                      "and not (ortho LIKE '%-%' OR ortho LIKE '%''%' OR ortho LIKE '% %') "
                                      "and nblettre > 1 and nblettre <= 5 ;");
    }
    void scrabble()
    {
        QFETCH(QString, word);
        QFETCH(int, maxLetters);
        QFETCH(QString, letters);
        QFETCH(QString, statement);
        WorkingTexts texts;
        QString sorted;
        // The last argument is optional and receives the rack's letters folded and sorted; the
        // next check reads it, so this call has to come first. The WorkingTexts holds no filters,
        // which is why none appear in the expected statements.
        QCOMPARE(ScrabbleStatement(word, 2, maxLetters, texts, &sorted), statement);
        QCOMPARE(sorted, letters);
    }

    void scrabbleLengthBound()
    {
        WorkingTexts texts;
        BuildFilters(Filters(), texts);
        // Ten letters but at most 8 allowed: the smaller number becomes the upper bound. The
        // minimum 2 is written as above 1.
        ScrabbleStatement("abcdefghij", 2, 8, texts);
        QCOMPARE(texts.sqlLongueur, QStringLiteral(" and nblettre > 1 and nblettre <= 8 "));
        // The hyphen counts toward the bound: three letters and one mark give 4, below the 25
        // allowed. The same WorkingTexts is used again, so this also shows the earlier length text
        // being replaced, not extended.
        ScrabbleStatement("Ab-c", 3, 25, texts);
        QCOMPARE(texts.sqlLongueur, QStringLiteral(" and nblettre > 2 and nblettre <= 4 "));
    }

    void crossword_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("statement");
        // "@" stands for ortho with ligatures split, the accented letters the
        // collation keeps apart written plain, and no hyphen, apostrophe or
        // space: one character a cell. The first condition only narrows.
        QTest::addRow("C _ _ A _") << "C__A_"
                                   << u"SELECT * FROM dico WHERE ortho LIKE \"%c%\" and @ LIKE \"c__a_\";"_qs;
        QTest::addRow("space, ? and . are open cells")
            << "C ?.R" << u"SELECT * FROM dico WHERE ortho LIKE \"%c%r%\" and @ LIKE \"c___r\";"_qs;
        // No cells give an empty pattern for the second condition, while the narrowing one becomes
        // a lone percent sign that lets any spelling through.
        QTest::addRow("all cells empty") << "" << u"SELECT * FROM dico WHERE ortho LIKE \"%\" and @ LIKE \"\";"_qs;
        // A quote typed in a cell becomes an underscore, so it never reaches the statement as a
        // quote.
        QTest::addRow("pasted quote is an open cell")
            << "A\"" << u"SELECT * FROM dico WHERE ortho LIKE \"%\" and @ LIKE \"a_\";"_qs;
    }
    void crossword()
    {
        QFETCH(QString, cells);
        QFETCH(QString, statement);
        WorkingTexts texts;
        // A leftover length from an earlier search. Setting it first gives the last check its
        // meaning: CrosswordStatement has to clear it, since the pattern alone fixes the number of
        // cells.
        texts.sqlLongueur = QStringLiteral(" and nblettre = 5 ");
        // Three more REPLACE calls than in the Scrabble form strip hyphens, apostrophes and
        // spaces, so that each remaining character matches one cell. Four single quotes in a row
        // are SQL for a string holding one apostrophe.
        QCOMPARE(CrosswordStatement(cells, texts),
                 QString(statement).replace(u'@',
                                            u"REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
                                            "REPLACE(ortho,'œ','oe'),'æ','ae'),'ä','a'),'å','a'),'ö','o'),"
                                            "'ü','u'),'-',''),'''',''),' ','')"_qs));
        QCOMPARE(texts.sqlLongueur, QString());
    }
};

// Starts a QCoreApplication without any GUI, so the tests run on a machine with no display.
QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
