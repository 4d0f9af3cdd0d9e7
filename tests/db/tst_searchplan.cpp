// The pieces of the equivalent search statements: literals read as the
// server reads them, patterns read backwards, the letters of a rack, the
// shapes left alone, the letters the dictionary's collation equates, and
// the lists of rows by piece of spelling that narrow the searches found
// anywhere in the word.
#include "codepage.h"
#include "connection.h"
#include "postings.h"
#include "query.h"
#include "searchkeys.h"
#include "searchplan.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace db;

namespace {

// A search of the mode and word with its condition, as the statement
// builders give it.
search::Statement searchOf(search::Mode mode, const QString &word, const QString &condition, bool grouped = false)
{
    // The condition is stored twice, alone and inside the full statement. The tests pass both to
    // the planner, and check that the condition comes out whole in the planned statement. The
    // remaining request fields keep their defaults unless a test sets them afterwards.
    search::Statement statement;
    statement.request.mode = mode;
    statement.request.word = word;
    statement.request.filters.oneRowPerForm = grouped;
    statement.condition = condition;
    statement.sql = QStringLiteral("SELECT * FROM dico WHERE ") + condition
        + (grouped ? QStringLiteral(" GROUP BY ortho") : QString()) + u';';
    return statement;
}

// The columns asked of every plan here. They take the place of the `*` of the statement, which is
// why each expected text begins with "SELECT id, ortho".
const QStringList kColumns{QStringLiteral("id"), QStringLiteral("ortho")};

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data: the test runs once per row,
// and QFETCH reads a column by its name and exact type. A failed QCOMPARE or QVERIFY leaves the
// function at once, so the later checks of that row do not run. The tests that open a Connection
// rely on initTestCase, which Qt runs before the others.
class TestSearchPlan : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    // The embedded server starts once per process: on the fixture, with
    // the search keys.
    void initTestCase() { TestDatabase::create(m_folder.path()); }

    void literals_data()
    {
        QTest::addColumn<QString>("text"); // from the opening quote
        QTest::addColumn<QString>("value");
        // The position just past the closing quote, counted from the opening quote at 0, or -1
        // when the literal must be refused. For "abc" the closing quote is at 4, so the end is 5,
        // whatever text follows.
        QTest::addColumn<int>("end");
        QTest::newRow("plain") << "\"abc\" AND"
                               << "abc" << 5;
        QTest::newRow("escaped quote") << "\"a\\\"b\""
                                       << "a\"b" << 6;
        // Two quotes in a row stand for one quote and do not close the literal. A reader that
        // stopped at the first would give "a" and end at 3 instead of 6.
        QTest::newRow("doubled quote") << "\"a\"\"b\""
                                       << "a\"b" << 6;
        QTest::newRow("backslash") << "\"a\\\\b\""
                                   << "a\\b" << 6;
        // The server keeps the backslash before % and _ so that LIKE can still see the escape. The
        // value is therefore four characters long, not two.
        QTest::newRow("LIKE escapes kept") << "\"\\%\\_\""
                                           << "\\%\\_" << 6;
        // Before a character with no special meaning the backslash disappears: \@ reads as a plain
        // @.
        QTest::newRow("other escapes dropped") << "\"\\@x\""
                                               << "@x" << 5;
        QTest::newRow("single quotes") << "'it''s'"
                                       << "it's" << 7;
        // The last quote is escaped, so nothing closes the literal and the text runs out. The
        // empty value in this row is never compared.
        QTest::newRow("unterminated") << "\"abc\\\"" << QString() << -1;
    }
    void literals()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(int, end);
        QString read;
        qsizetype after = 0;
        // Reading starts at 1, after the opening quote, and that quote is passed along because the
        // same character must close the literal. This lets one function read both "..." and '...'.
        const bool ok = searchplan::readLiteral(text, 1, text[0], &read, &after);
        // Success is compared first; the value and the end position mean something only when the
        // literal was closed.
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
        QTest::newRow("ending") << "%ette"
                                << "ette%";
        QTest::newRow("wildcards inside") << "%t_e%x"
                                          << "x%e_t%";
        // The backslash and its percent sign move as a pair. Turning the text round character by
        // character would give b%\a%, where the percent sign has become a wildcard.
        QTest::newRow("escaped percent stays one character") << "%a\\%b"
                                                             << "b\\%a%";
        QTest::newRow("escaped backslash") << "%a\\\\"
                                           << "\\\\a%";
        // With nothing after it to escape, the final backslash is a plain character. Once reversed
        // it stands before the a, so it must be doubled, or it would be taken as the escape of
        // that letter.
        QTest::newRow("lone backslash at the end is a character") << "%a\\"
                                                                  << "\\\\a%";
    }
    void reversedPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, reversed);
        QCOMPARE(searchplan::reversedPattern(pattern), reversed);
    }

    void quotedLiteralsReadBack()
    {
        // The values cover a quote, a LIKE escape, and an apostrophe between accented letters,
        // which needs no escape inside double quotes.
        for (const QString &value : {QStringLiteral("a\"b"), QStringLiteral("\\%x"), QStringLiteral("é'ç")}) {
            const QString quoted = searchplan::quotedLiteral(value);
            QString read;
            qsizetype end = 0;
            QVERIFY(searchplan::readLiteral(quoted, 1, u'"', &read, &end));
            // The end must fall on the size of the quoted text: a quote left unescaped inside the
            // value would close the literal early and let the rest spill into the statement.
            QCOMPARE(end, quoted.size());
            // "\%" stays two characters for LIKE, as the server keeps it.
            QCOMPARE(read, value);
        }
    }

    void rackKeys()
    {
        // One count per letter, from a at 0 to z at 25.
        int counts[26] = {};
        counts[0] = 2; // a a b
        counts[1] = 1;
        // Each key takes 0 to 2 a's and 0 or 1 b, which makes 3 x 2 = 6 choices, less the empty
        // one. The letters inside a key are in alphabetical order, as sortedLetters gives them, so
        // that the two can be compared for equality.
        QCOMPARE(searchplan::subsetKeys(counts, 100), QStringList({"b", "a", "ab", "aa", "aab"}));
        for (int &c : counts)
            c = 1; // 2^26 sub-multisets: too many
        // Above the limit the result is no key at all, not the first 4096: a shortened list would
        // silently lose words that the rack can spell.
        QVERIFY(searchplan::subsetKeys(counts, 4096).isEmpty());
    }

    void sortedLetters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("letters");
        QTest::newRow("plain") << "chateau"
                               << "aacehtu";
        // Case and accents fall away, so both É and é count as e, and the key of "Été" equals that
        // of "ete".
        QTest::newRow("accents and capitals") << "Été"
                                              << "eet";
        QTest::newRow("hyphens and apostrophes count nothing") << "aujourd'hui-là"
                                                               << "aadhijloruuu";
        // The œ is dropped whole, not split into o and e, so only c, u and r remain.
        QTest::newRow("ligatures count nothing") << "cœur"
                                                 << "cru";
        // The ü goes under y, not u, because the key must agree with the letters the server's
        // comparison holds equal. That is why the result ends in y and has no u.
        QTest::newRow("ü equals y in the collation") << "capharnaüm"
                                                     << "aaachmnpry";
        QTest::newRow("empty") << ""
                               << "";
    }
    void sortedLetters()
    {
        QFETCH(QString, word);
        QFETCH(QString, letters);
        QCOMPARE(searchkeys::sortedLetters(word), letters);
        // Turning a word round must keep its number of characters, including the hyphens,
        // apostrophes and ligatures that sortedLetters leaves out.
        QCOMPARE(searchkeys::reversed(word).size(), word.size());
    }

    // A condition that is not one expression, which the plan could not put
    // inside parentheses, gets no plan.
    void conditionsLeftAlone_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::newRow("a second statement") << "ortho LIKE \"%ab\"; DROP TABLE dico";
        // A comment hides the rest of its line from the server, so text that the plan writes after
        // the condition could be swallowed by it.
        QTest::newRow("a comment") << "ortho LIKE \"%ab\" -- x\n";
        QTest::newRow("a subquery") << "ortho LIKE \"%ab\" AND ortho IN (SELECT ortho FROM anagrammes)";
        QTest::newRow("an order") << "ortho LIKE \"%ab\" ORDER BY ortho";
        // The @ is refused here because it stands outside a literal. Inside one it is plain text,
        // as the "sounds like" row of indexFromTheSearch shows.
        QTest::newRow("a variable") << "ortho LIKE @x";
        QTest::newRow("unbalanced") << "(ortho LIKE \"%ab\"";
        // Opening and closing parentheses are equal in number here, so counting them is not
        // enough. Put after an index condition, the text would read AND (ortho LIKE "%ab") OR (1),
        // which takes every row. The depth must never fall below zero along the way.
        QTest::newRow("closed too soon") << "ortho LIKE \"%ab\") OR (1";
        QTest::newRow("unterminated literal") << "ortho LIKE \"%ab";
        QTest::newRow("empty") << " ";
    }
    void conditionsLeftAlone()
    {
        QFETCH(QString, condition);
        // The search is an ending with the key columns present, which would get an index condition
        // if its text were acceptable. An empty sql therefore comes from the condition alone, and
        // it is how a plan says that there is none.
        QVERIFY(searchplan::plan(searchOf(search::EndingWith, "ab", condition), kColumns, true).sql.isEmpty());
    }

    // The index condition comes from what the search is, whatever the
    // wording of its condition: spaces, quotes and capitals change nothing,
    // and a condition that reads like another mode's takes no index of that
    // mode.
    void indexFromTheSearch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<int>("richness");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("index"); // empty: none
        QTest::newRow("ending") << int(search::EndingWith) << "ette"
                                << "" << 2 << "ortho LIKE \"%ette\""
                                << "ortho_inverse LIKE \"ette%\"";
        QTest::newRow("ending, other spacing and quotes") << int(search::EndingWith) << "ette"
                                                          << "" << 2 << "ortho  like '%ette' AND nblettre > 0"
                                                          << "ortho_inverse LIKE \"ette%\"";
        // Two steps follow each other: the word a"b\c is turned round with its backslash escaped
        // for LIKE, then the pattern is written as a literal, where quotes and backslashes are
        // escaped again.
        QTest::newRow("ending with a quote and backslash") << int(search::EndingWith) << "a\"b\\c"
                                                           << "" << 2 << "ortho LIKE \"%a\\\"b\\\\c\""
                                                           << "ortho_inverse LIKE \"cb\\\"a%\"";
        // The richness is the number of final letters that must agree: 3 takes "tte" from
        // "chaussette", which reads "ett" backwards.
        QTest::newRow("written rhyme R3") << int(search::WrittenRhyme) << "chaussette"
                                          << "" << 3 << "ortho LIKE \"%tte\""
                                          << "ortho_inverse LIKE \"ett%\"";
        // A single final letter yields no index condition, so the statement keeps its plain form.
        QTest::newRow("written rhyme R1") << int(search::WrittenRhyme) << "chaussette"
                                          << "" << 1 << "ortho LIKE \"%e\""
                                          << "";
        // A beginning gets no condition on a reversed column, since its fixed letters are already
        // at the front of ortho.
        QTest::newRow("beginning") << int(search::StartingWith) << "cha"
                                   << "" << 2 << "ortho LIKE \"cha%\""
                                   << "";
        QTest::newRow("definition") << int(search::Definition) << "canal"
                                    << "" << 2 << "ortho LIKE \"canal\""
                                    << "";
        // The cells may stand for a ligature or a mark the spelling holds
        // ("_a_son" fits "maçœson"-like spellings as well as "maison"): the
        // spelling as written is only matched loosely, which no key narrows
        // here.
        QTest::newRow("crossword") << int(search::Crossword) << ""
                                   << "" << 2 << "ortho LIKE \"_a_son\""
                                   << "";
        // The last two sounds of SosEt are "Et", so the reversed column must begin with "tE".
        QTest::newRow("sound rhyme R2") << int(search::PhoneticRhyme) << ""
                                        << "SosEt" << 2 << "RIGHT(PH,2) = RIGHT(\"SosEt\",2)"
                                        << "PH_inverse LIKE \"tE%\"";
        // A richness beyond the length takes the whole pronunciation: 12 asked of five characters
        // gives all five, reversed.
        QTest::newRow("sound rhyme R12, spaced") << int(search::PhoneticRhyme) << ""
                                                 << "SosEt" << 12 << "RIGHT( PH , 12 ) = RIGHT( 'SosEt' , 12 )"
                                                 << "PH_inverse LIKE \"tEsoS%\"";
        // In a comparison by = the % and _ are plain characters, but the index condition is a LIKE
        // and must escape them. Each backslash is then doubled by the literal, hence two of them
        // in the SQL text.
        QTest::newRow("sound rhyme with a wildcard") << int(search::PhoneticRhyme) << ""
                                                     << "a%_" << 3 << "RIGHT(PH,3) = RIGHT(\"a%_\",3)"
                                                     << "PH_inverse LIKE \"\\\\_\\\\%a%\"";
        // The server's = ignores trailing blanks, while LIKE counts them. A pattern that began
        // with the blank would miss rows the original condition takes, so the blank is dropped and
        // only "E" is left to look for.
        QTest::newRow("sound rhyme trailing blanks") << int(search::PhoneticRhyme) << ""
                                                     << "E " << 2 << "RIGHT(PH,2) = RIGHT(\"E \",2)"
                                                     << "PH_inverse LIKE \"E%\"";
        // With no sound to compare there is nothing to narrow by.
        QTest::newRow("sound rhyme R0") << int(search::PhoneticRhyme) << ""
                                        << "Et" << 0 << "RIGHT(PH,0) = RIGHT(\"Et\",0)"
                                        << "";
        // The letters come from the rack b, a, a, with À counted as a, and not from the condition,
        // which names only one of them. The list opens with the empty key, which subsetKeys does
        // not return, for spellings in which no character counts as a letter.
        QTest::newRow("rack") << int(search::Scrabble) << "BaÀ"
                              << "" << 2 << "(ortho LIKE '%a%')"
                              << "lettres IN (\"\",\"b\",\"a\",\"ab\",\"aa\",\"aab\")";
        // The ? may be any letter, so the keys of a and b alone would leave out words that use it.
        QTest::newRow("rack with a blank") << int(search::Scrabble) << "ab?"
                                           << "" << 2 << "nblettre > 0"
                                           << "";
        QTest::newRow("rack without a letter") << int(search::Scrabble) << "12"
                                               << "" << 2 << "nblettre > 0"
                                               << "";
        // The condition writes the at-sign as \@ and the index condition writes it bare. Both read
        // as the same character, and the index text is built from the word of the request rather
        // than copied from the condition.
        QTest::newRow("sounds like") << int(search::SoundsLike) << "a\"b@c"
                                     << "" << 2 << "SOUNDEX(ortho) LIKE SOUNDEX(\"a\\\"b\\@c\")"
                                     << "sndx LIKE SOUNDEX(\"a\\\"b@c\")";
        // An ending's wording in a search of another mode.
        QTest::newRow("a beginning that reads like an ending")
            << int(search::StartingWith) << "cha"
            << "" << 2 << "ortho LIKE \"%ette\" AND ortho LIKE \"cha%\""
            << "";
    }
    void indexFromTheSearch()
    {
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(QString, pronunciation);
        QFETCH(int, richness);
        QFETCH(QString, condition);
        QFETCH(QString, index);
        search::Statement statement = searchOf(search::Mode(mode), word, condition);
        statement.request.pronunciation = pronunciation;
        statement.request.richness = richness;
        // The cells are set for every row, though only the crossword row gives them as its search.
        // In the other modes they must have no effect on the plan.
        statement.request.cells = QStringLiteral("_a_son");
        // Here dico has both the key columns and the column of codes, and no candidate function is
        // given, so an index condition can come only from the search itself.
        const searchplan::Plan p = searchplan::plan(statement, kColumns, true, {}, true);
        QCOMPARE(p.indexed, !index.isEmpty());
        // The condition goes in parentheses so that an OR inside it cannot escape the index
        // condition in front. ORDER BY id restores row order, which reading by another key would
        // lose, and the hint keeps the server from walking the primary key just to avoid the sort.
        if (!index.isEmpty())
            QCOMPARE(p.sql,
                     QStringLiteral("SELECT id, ortho FROM dico IGNORE INDEX FOR ORDER BY (PRIMARY) WHERE ") + index
                         + QStringLiteral(" AND (") + condition + QStringLiteral(") ORDER BY id;"));
        else
            QCOMPARE(p.sql, QStringLiteral("SELECT id, ortho FROM dico WHERE ") + condition + u';');
    }

    // The search table is read when the condition names none of the columns
    // it lacks; its keys stand for those of dico, and a statement without
    // an index condition carries the hint that reads it as dico is read, or
    // goes to dico when there is none.
    void searchTableChosen_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("hint"); // the same access can be told
        QTest::addColumn<QString>("sent");
        QTest::newRow("an ending, by its key")
            << int(search::EndingWith) << QStringLiteral("ette") << "ortho LIKE \"%ette\"" << true
            << "SELECT id, ortho FROM recherche IGNORE INDEX FOR ORDER BY (PRIMARY) "
               "WHERE ortho_inverse LIKE \"ette%\" AND (ortho LIKE \"%ette\") "
               "ORDER BY id;";
        // With no index condition the order of the rows depends on how the table is read, so the
        // search table is used only together with a hint naming that access.
        QTest::newRow("a beginning, as dico is read")
            << int(search::StartingWith) << QStringLiteral("cha") << "ortho LIKE \"cha%\"" << true
            << "SELECT id, ortho FROM recherche FORCE INDEX (ortho) WHERE "
               "ortho LIKE \"cha%\";";
        // Same search as the row above, but the access cannot be told, so the statement stays on
        // dico.
        QTest::newRow("a beginning, no hint")
            << int(search::StartingWith) << QStringLiteral("cha") << "ortho LIKE \"cha%\"" << false
            << "SELECT id, ortho FROM dico WHERE ortho LIKE \"cha%\";";
        // The condition names a column that the search table lacks, so it must go to dico. As dico
        // has no keys in this test, the ending gets no index condition either.
        QTest::newRow("a long text") << int(search::EndingWith) << QStringLiteral("ette")
                                     << "ortho LIKE \"%ette\" AND definition LIKE \"%a%\"" << true
                                     << "SELECT id, ortho FROM dico WHERE ortho LIKE \"%ette\" AND definition LIKE "
                                        "\"%a%\";";
        QTest::newRow("a long text in capitals") << int(search::EndingWith) << QStringLiteral("ette")
                                                 << "ortho LIKE \"%ette\" AND DEFINITION <> \"\"" << true
                                                 << "SELECT id, ortho FROM dico WHERE ortho LIKE \"%ette\" AND "
                                                    "DEFINITION <> \"\";";
        // Here "definition" is the word searched for, inside a literal, and not a column. A plain
        // text search for the name would wrongly send the statement to dico.
        QTest::newRow("its name in a literal")
            << int(search::EndingWith) << QStringLiteral("definition") << "ortho LIKE \"%definition\"" << true
            << "SELECT id, ortho FROM recherche IGNORE INDEX FOR ORDER BY (PRIMARY) "
               "WHERE ortho_inverse LIKE \"noitinifed%\" AND (ortho LIKE "
               "\"%definition\") ORDER BY id;";
        // Names are compared whole: "definitions" contains "definition" but is not on the list of
        // lacking columns.
        QTest::newRow("a longer name") << int(search::StartingWith) << QStringLiteral("cha") << "definitions = 1"
                                       << true
                                       << "SELECT id, ortho FROM recherche FORCE INDEX (ortho) WHERE definitions = 1;";
    }
    void searchTableChosen()
    {
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(QString, condition);
        QFETCH(bool, hint);
        QFETCH(QString, sent);
        searchplan::SearchTable table;
        table.name = QStringLiteral("recherche");
        table.lacking = QStringList{QStringLiteral("definition"), QStringLiteral("synonyme")};
        table.keys = table.soundexKey = true;
        // The planner asks for the hint through this function. An empty optional means that no
        // equivalent access can be told.
        table.sameAccess = [hint]() -> std::optional<QString> {
            if (!hint)
                return std::nullopt;
            return QStringLiteral("FORCE INDEX (ortho)");
        };
        // dico itself has no keys.
        const searchplan::Plan p
            = searchplan::plan(searchOf(search::Mode(mode), word, condition), kColumns, false, {}, false, table);
        QCOMPARE(p.sql, sent);
    }

    // Gaps in 7-bit groups, low group first; no byte is zero, so that a
    // list reads back from the server's zero-terminated cell.
    void listsEncoded()
    {
        const std::vector<int> ids = {1, 2, 130, 20000};
        const QByteArray bytes = postings::encode(ids);
        // The gaps are 1, 1, 128 and 19870. 128 has a low group of 0, written 80 with the high bit
        // saying that more follows, then 01. 19870 is 30 + 27 x 128 + 1 x 16384, written 9e 9b 01.
        QCOMPARE(bytes.toHex(), QByteArray("010180019e9b01"));
        // This holds because the numbers rise strictly from 1: a gap is at least 1, so its last
        // group is not zero, and the groups before it carry the high bit. A repeated number or a 0
        // would break it.
        QVERIFY(!bytes.contains('\0'));
        QCOMPARE(postings::decode(bytes.constData()), ids);
        // With an end given, decoding stops there instead of at the zero byte. The first two bytes
        // hold the gaps 1 and 1, thus rows 1 and 2.
        QCOMPARE(postings::decode(bytes.constData(), bytes.constData() + 2), std::vector<int>({1, 2}));
        QVERIFY(postings::decode(nullptr).empty());
        QVERIFY(postings::encode({}).isEmpty());
    }

    void keysOfWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("keys");
        // Two kinds of key: the runs of three letters, then one key per letter made of the word's
        // length, the letter's place counted from 1, and the letter. "4,2h" reads as an h in
        // second place of a four-letter word.
        QTest::newRow("plain") << "chat" << QStringList{"cha", "hat", "4,1c", "4,2h", "4,3a", "4,4t"};
        QTest::newRow("accents and capitals") << "Été" << QStringList{"ete", "3,1e", "3,2t", "3,3e"};
        // The run "aaa" occurs twice but is listed once; the letter keys differ by their place, so
        // all four remain.
        QTest::newRow("a piece once") << "aaaa" << QStringList{"aaa", "4,1a", "4,2a", "4,3a", "4,4a"};
        // The hyphen and the œ give no key, yet they count in the length and in the places: seven
        // characters, with b in third place and u in sixth. They also break the runs, so "bcu" is
        // not made up across the œ.
        QTest::newRow("no piece across a hyphen or œ")
            << "a-bcœur" << QStringList{"7,1a", "7,3b", "7,4c", "7,6u", "7,7r"};
        QTest::newRow("short") << "à" << QStringList{"1,1a"};
    }
    void keysOfWords()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, keys);
        QCOMPARE(postings::keysOfWord(word), keys);
    }

    void keysOfPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("keys");
        // A pattern open at the ends fixes neither the length nor the places, so only the runs of
        // three letters can be used.
        QTest::newRow("containing") << "%ouill%" << QStringList{"oui", "uil", "ill"};
        QTest::newRow("capitals and accents") << "%ÉTÉ%" << QStringList{"ete"};
        QTest::newRow("two letters") << "%ch%" << QStringList{};
        // The wildcards leave the runs ab, cd and ef, all too short. Joining them would ask for
        // pieces that matching words need not hold.
        QTest::newRow("typed % and _ break the runs") << "%ab%cd_ef%" << QStringList{};
        QTest::newRow("escaped wildcard is no letter") << "%ab\\%cd%" << QStringList{};
        // The backslash only escapes the b, so a, b and c still follow each other and make one
        // piece.
        QTest::newRow("escaped letter is a letter") << "%a\\bc%" << QStringList{"abc"};
        QTest::newRow("hyphen") << "%arc-en%" << QStringList{"arc"};
        QTest::newRow("grid open at both ends") << "__A_E_" << QStringList{"6,3a", "6,5e"};
        // With only single-character wildcards the length is known to be 6, so the letters give
        // place keys in addition to the run "son".
        QTest::newRow("grid with a run") << "_a_son" << QStringList{"son", "6,2a", "6,4s", "6,5o", "6,6n"};
        QTest::newRow("grid all open") << "_____" << QStringList{};
        // The % can stand for any number of characters, so the length and the place of the e are
        // unknown, and no run reaches three letters.
        QTest::newRow("grid with a typed %") << "_a%e" << QStringList{};
    }
    void keysOfPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, keys);
        QCOMPARE(postings::keysOfPattern(pattern), keys);
    }

    void idConditions()
    {
        // Only 3, 7 and 10 are on all three lists. The lists are given in rising order, as decode
        // returns them.
        QCOMPARE(postings::intersection({{1, 2, 3, 7, 9, 10, 12}, {2, 3, 7, 10}, {1, 3, 7, 10, 11}}),
                 std::vector<int>({3, 7, 10}));
        // One empty list is enough to empty the result.
        QVERIFY(postings::intersection({{1, 2}, {}}).empty());
        // Runs of three or more become a BETWEEN, while 9 and 10, only two in a row, stay in the
        // IN. The parentheses are needed because AND binds tighter than OR once another condition
        // follows.
        QCOMPARE(postings::idCondition({1, 2, 3, 7, 9, 10, 20, 21, 22, 23}),
                 QStringLiteral("(id IN (7,9,10) OR id BETWEEN 1 AND 3 OR id BETWEEN 20 AND 23)"));
        QCOMPARE(postings::idCondition({4}), QStringLiteral("id IN (4)"));
        // An IN with nothing between its parentheses is not valid SQL, so no row at all is written
        // as FALSE.
        QCOMPARE(postings::idCondition({}), QStringLiteral("FALSE"));
    }

    // The rows on the lists go in front of the whole condition, read in row
    // order; no list, or too many rows on them, leaves the statement as it
    // is; a pattern that uses the index on ortho does not ask for them; a
    // grouped statement keeps the first row of each group.
    void candidatesInFront_data()
    {
        QTest::addColumn<QString>("like");
        QTest::addColumn<QString>("grouping");
        // Whether the plan must call the candidate function for this pattern.
        QTest::addColumn<bool>("asked");
        // Whether that function finds rows. It plays no part for "%ent%", which gets no list at
        // all.
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("where");
        const QString cols = QStringLiteral("SELECT id, ortho FROM dico IGNORE INDEX FOR ORDER BY (PRIMARY) WHERE ");
        QTest::newRow("containing") << "%ouill%"
                                    << "" << true << true
                                    << cols + "id IN (3,8) AND (ortho LIKE \"%ouill%\" AND nblettre > 2) ORDER BY id;";
        // An empty list is an answer, not a lack of one: the statement is still planned, with
        // FALSE in front. In the next row no list came back, and the statement is left without
        // candidates.
        QTest::newRow("no row on the lists")
            << "%xqz%"
            << "" << true << false << cols + "FALSE AND (ortho LIKE \"%xqz%\" AND nblettre > 2) ORDER BY id;";
        QTest::newRow("too many rows") << "%ent%"
                                       << "" << true << true
                                       << "SELECT id, ortho FROM dico WHERE ortho LIKE \"%ent%\" AND nblettre > 2;";
        QTest::newRow("beginning") << "ouill%"
                                   << "" << false << true
                                   << "SELECT id, ortho FROM dico WHERE ortho LIKE \"ouill%\" AND nblettre > 2;";
        // Putting ids in front of a GROUP BY could change which row of a group the server returns.
        // Numbering the rows of each spelling by id and keeping number 1 settles it on the lowest
        // id.
        QTest::newRow("grouped")
            << "%ouill%"
            << " GROUP BY ortho" << true << true
            << "SELECT id, ortho FROM (SELECT id, ortho, ROW_NUMBER() OVER (PARTITION BY ortho ORDER BY id) AS "
               "rang_du_groupe FROM dico WHERE id IN (3,8) AND (ortho LIKE \"%ouill%\" AND nblettre > 2)) AS groupes "
               "WHERE rang_du_groupe = 1 ORDER BY ortho;";
    }
    void candidatesInFront()
    {
        QFETCH(QString, like);
        QFETCH(QString, grouping);
        QFETCH(bool, asked);
        QFETCH(bool, found);
        QFETCH(QString, where);
        QString seen;
        // Plays the part of the lists without a server: it notes the pattern it was asked for,
        // refuses "%ent%" as too common, and otherwise gives two rows or none.
        const searchplan::Candidates candidates = [&](const QString &pattern) -> std::optional<std::vector<int>> {
            seen = pattern;
            if (pattern == QLatin1String("%ent%"))
                return std::nullopt;
            return found ? std::vector<int>{3, 8} : std::vector<int>{};
        };
        // "%word%": containing; "word%": beginning.
        const bool containing = like.startsWith(u'%');
        // The word is the pattern without its wildcards: "%ouill%" loses its first and last
        // characters, "ouill%" only its last.
        const search::Statement statement
            = searchOf(containing ? search::Containing : search::StartingWith, like.mid(containing ? 1 : 0).chopped(1),
                       "ortho LIKE \"" + like + "\" AND nblettre > 2", !grouping.isEmpty());
        const searchplan::Plan p = searchplan::plan(statement, kColumns, true, candidates);
        QCOMPARE(p.sql, where);
        // An empty `seen` shows that the function was not called, which is what a beginning must
        // do.
        QCOMPARE(seen, asked ? like : QString());
        // This also fits the grouped row, whose text holds "ORDER BY id" inside the window clause
        // although the statement itself is ordered by ortho.
        QCOMPARE(p.indexed, where.contains(QLatin1String("ORDER BY id")));
    }

    // The lists read from the fixture hold every row a pattern takes, and
    // more than `cap` rows give no list.
    void candidatesOfTheFixture_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("containing") << "%ett%";
        QTest::newRow("accents") << "%été%";
        QTest::newRow("capitals") << "%ETT%";
        QTest::newRow("grid") << "__o_e";
        // The two letters together are too short for a piece, so this grid is found only through
        // its length and the places of h and a.
        QTest::newRow("grid with a run") << "_ha___";
        // The escaped underscore separates two single letters, so the pattern has no key, and the
        // test takes its early way out.
        QTest::newRow("escaped") << "%a\\_e%";
    }
    void candidatesOfTheFixture()
    {
        QFETCH(QString, pattern);
        Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        // The server's own LIKE over the table says which rows must be found. They are read in
        // order of id because std::includes needs both sequences sorted.
        std::unique_ptr<ResultSet> rs
            = connection.select(QStringLiteral("SELECT id FROM dico WHERE ortho LIKE %1 ORDER BY id")
                                    .arg(searchplan::quotedLiteral(pattern)));
        std::vector<int> taken;
        for (int r = 0; r < rs->rowCount(); ++r)
            taken.push_back(QByteArray(rs->cell(r, 0)).toInt());
        const std::optional<std::vector<int>> ids = postings::candidates(connection, pattern, 100000);
        // No key means no list, which differs from an empty list: the caller must then read the
        // table without narrowing.
        if (postings::keysOfPattern(pattern).isEmpty()) {
            QVERIFY(!ids);
            return;
        }
        QVERIFY(ids);
        // The lists may hold more rows than the pattern takes, since the condition is still
        // applied after them, but a missing row would be lost from the search.
        QVERIFY2(std::includes(ids->begin(), ids->end(), taken.begin(), taken.end()), qPrintable(pattern));
        // Without a row taken, the inclusion above would hold for any list. It also ensures that
        // `ids` is not empty, so that the size less one on the next line does not wrap round.
        QVERIFY(!taken.empty());
        QVERIFY(!postings::candidates(connection, pattern, ids->size() - 1));
    }

    // The quotations' lists: a list longer than asked is written empty.
    void quotationListsWritten()
    {
        // The word occurs twice and gives its piece once. The apostrophe breaks the run, so there
        // is no "let".
        QCOMPARE(postings::trigramsOf(QString::fromUtf8("Été, l'ÉTÉ!")), QStringList({"ete"}));
        // The typed _, the space and the apostrophe cut the pattern into d, ns, l and aube; only
        // the last is long enough.
        QCOMPARE(postings::trigramsOfPattern("%d_ns l'aube%"), QStringList({"aub", "ube"}));
        // Quotations are numbered from 1 in the order given. "cha" and "hat" are in both, more
        // than the one row allowed, so their lists are written empty; "noi" is only in the first
        // and holds x'01', "bla" only in the second and holds x'02'.
        QCOMPARE(postings::quotationInsertStatements({"chat noir", "chat blanc"}, 1),
                 QStringList({"INSERT INTO occurrences_citations (cle, ids) VALUES (\"anc\",x'02'),(\"bla\",x'02'),"
                              "(\"cha\",x''),(\"hat\",x''),(\"lan\",x'02'),(\"noi\",x'01'),(\"oir\",x'01')"}));
    }

    // A piece missing from the lists is held by no row; an empty list (too
    // common to be kept) narrows nothing; above the cap, no candidates.
    void candidatesSkipListsNotKept()
    {
        Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        // Removes a table left by a run that stopped before its last line.
        connection.execute(QStringLiteral("DROP TABLE IF EXISTS essai_listes"));
        connection.execute(postings::createTable(QStringLiteral("essai_listes")));
        // The statements name the real table of quotations' lists, so the name is replaced to
        // leave that one untouched. With a limit of 2, "cha" and "hat", held by all three
        // quotations, get empty lists.
        for (QString sql : postings::quotationInsertStatements({"chat noir", "chat blanc", "un chat"}, 2))
            connection.execute(sql.replace(postings::quotationTableName(), QStringLiteral("essai_listes")));
        const QString table = QStringLiteral("essai_listes");
        // "cha" has an empty list and is passed over, so "noi" alone decides.
        QCOMPARE(postings::candidates(connection, table, {"cha", "noi"}, 10), std::optional(std::vector<int>{1}));
        // Neither list was kept, so nothing is known about the rows. The answer must be "no
        // candidates", not "no rows".
        QCOMPARE(postings::candidates(connection, table, {"cha", "hat"}, 10), std::nullopt);
        // "zzz" has no entry at all, which proves that no quotation holds it: the answer is a
        // list, and it is empty.
        QCOMPARE(postings::candidates(connection, table, {"cha", "zzz"}, 10), std::optional(std::vector<int>{}));
        // "lan" has one row, one more than the cap of 0.
        QCOMPARE(postings::candidates(connection, table, {"lan"}, 0), std::nullopt);
        QCOMPARE(postings::candidates(connection, table, {}, 10), std::nullopt);
        connection.execute(QStringLiteral("DROP TABLE essai_listes"));
    }

    // The lookup of a word: the numbers on its lists, then the condition on
    // the text, the word as a literal the server reads back unchanged.
    void quotationPlanOfAWord()
    {
        QString asked;
        const searchplan::Candidates three = [&](const QString &pattern) {
            asked = pattern;
            return std::optional(std::vector<int>{3, 4, 5});
        };
        // The backslash and the quote are escaped in the literal only. The pattern handed to the
        // lists, checked below, has the word as typed between two percent signs, so its \% means a
        // real percent sign to both.
        QCOMPARE(searchplan::quotationPlan(QStringLiteral("l'a\"r\\%"), three).sql,
                 QStringLiteral("SELECT * FROM citations WHERE id BETWEEN 3 AND 5 AND (citation LIKE "
                                "\"%l'a\\\"r\\\\%%\") ORDER BY id"));
        QCOMPARE(asked, QStringLiteral("%l'a\"r\\%%"));
        const searchplan::Candidates tooMany = [](const QString &) { return std::optional<std::vector<int>>(); };
        // With no list, or with no function to ask for one, there is no plan: the sql stays empty
        // rather than repeating an unnarrowed search.
        QVERIFY(searchplan::quotationPlan(QStringLiteral("renard"), tooMany).sql.isEmpty());
        QVERIFY(searchplan::quotationPlan(QStringLiteral("renard"), {}).sql.isEmpty());
    }

    // The word page's quotation lookup gives, through the lists, the rows
    // of the statement as written, in the same order.
    void quotationLookupSameRows_data()
    {
        QTest::addColumn<QString>("word");
        // Whether the word gives at least one piece of three letters, without which the lists
        // cannot be asked.
        QTest::addColumn<bool>("indexed");
        QTest::newRow("word in one quotation") << "belette" << true;
        QTest::newRow("capitals") << "BELETTE" << true;
        QTest::newRow("accent typed") << QString::fromUtf8("dépens") << true;
        QTest::newRow("accent left out") << "depens" << true;
        QTest::newRow("several quotations") << "les" << true;
        QTest::newRow("apostrophe") << "l'aube" << true;
        QTest::newRow("spaces between words") << "le lapin" << true;
        // No list holds "zzz", so the narrowed statement is sent with FALSE in front and must
        // still give an empty result with its columns.
        QTest::newRow("no quotation") << "zzz" << true;
        QTest::newRow("typed %") << "s%ns" << false;
        // The typed _ is a wildcard, but "pet" before it is a full piece, so the lists still help.
        QTest::newRow("typed _") << "pet_t" << true;
        QTest::newRow("two letters") << "au" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("quote") << "\"" << false;
    }
    void quotationLookupSameRows()
    {
        QFETCH(QString, word);
        QFETCH(bool, indexed);
        Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        QString escaped = word;
        // Backslashes are doubled first. In the other order, the backslash put in front of a quote
        // would itself be doubled, and the quote would close the literal.
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        const QString sql = QStringLiteral("SELECT * FROM citations WHERE citation LIKE \"%") + escaped + "%\";";
        Query query(&connection);
        query.setQuotationLookup(word, sql);
        query.open();
        // The query keeps showing the statement it was given; only sentSql tells what went to the
        // server. The order by id appears only in the narrowed form, which makes it the sign that
        // the lists were used.
        QCOMPARE(query.sql(), sql);
        QCOMPARE(query.sentSql().contains(QLatin1String("ORDER BY id")), indexed);
        // The same statement as text alone is sent as it is.
        Query asText(&connection);
        asText.setSql(sql);
        asText.open();
        QCOMPARE(asText.sentSql(), sql);
        // The statement as written, run directly, is the reference for the number of rows, their
        // order and the text of every cell.
        std::unique_ptr<ResultSet> rs = connection.select(sql);
        QCOMPARE(query.recordCount(), rs ? rs->rowCount() : 0);
        QCOMPARE(query.fieldCount(), rs ? rs->columnCount() : query.fieldCount());
        for (int r = 0; rs && r < rs->rowCount(); ++r) {
            for (int c = 0; c < rs->columnCount(); ++c) {
                const char *cell = rs->cell(r, c);
                // The raw cells are Windows-1252 bytes, while the query gives text already
                // converted. A NULL cell compares as an empty string.
                QCOMPARE(query.text(r, c), cell ? codepage::fromWindows1252(QByteArray(cell)) : QString());
            }
        }
    }

    // The SOUNDEX search compares the column of codes with the code of the
    // word; the plan keeps the whole condition, grouped or not.
    void soundexCondition_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("soundexKey");
        QTest::addColumn<QString>("index"); // empty: no index condition
        QTest::newRow("a word") << "chat" << true << "sndx LIKE SOUNDEX(\"chat\")";
        QTest::newRow("quote, backslash and at-sign") << "a\"b\\@c" << true << "sndx LIKE SOUNDEX(\"a\\\"b\\\\@c\")";
        QTest::newRow("apostrophe") << "l'eau" << true << "sndx LIKE SOUNDEX(\"l'eau\")";
        // A word without a letter still gets the index condition: its code is left to the server
        // to work out, not judged here.
        QTest::newRow("no letter") << "-" << true << "sndx LIKE SOUNDEX(\"-\")";
        QTest::newRow("no column of codes") << "chat" << false << "";
    }
    void soundexCondition()
    {
        QFETCH(QString, word);
        QFETCH(bool, soundexKey);
        QFETCH(QString, index);
        // The trailing blank is deliberate in the expected text below: the condition must be
        // carried over character for character.
        const QString condition = QStringLiteral("SOUNDEX(ortho) LIKE SOUNDEX(") + searchplan::quotedLiteral(word)
            + QStringLiteral(") AND nblettre > 0 AND nblettre < 26 ");
        for (const bool grouped : {false, true}) {
            const searchplan::Plan p = searchplan::plan(searchOf(search::SoundsLike, word, condition, grouped),
                                                        kColumns, true, {}, soundexKey);
            QCOMPARE(p.indexed, !index.isEmpty());
            if (index.isEmpty())
                continue;
            // Ungrouped, the rows come in order of id; grouped, the same conditions move inside
            // the numbered subquery and the result is ordered by ortho.
            if (!grouped)
                QCOMPARE(p.sql,
                         QStringLiteral("SELECT id, ortho FROM dico IGNORE INDEX FOR ORDER BY (PRIMARY) WHERE ") + index
                             + QStringLiteral(" AND (") + condition + QStringLiteral(") ORDER BY id;"));
            else
                QCOMPARE(p.sql,
                         QStringLiteral("SELECT id, ortho FROM (SELECT id, ortho, ROW_NUMBER() OVER (PARTITION BY "
                                        "ortho ORDER BY id) AS rang_du_groupe FROM dico WHERE ")
                             + index + QStringLiteral(" AND (") + condition
                             + QStringLiteral(")) AS groupes WHERE rang_du_groupe = 1 ORDER BY ortho;"));
        }
        // A definition of one row per spelling is not grouped.
        search::Statement definition = searchOf(search::Definition, word, QStringLiteral("ortho LIKE \"x\""));
        // The filter is switched on after the statement is built, and grouped() must still say no
        // because the mode is a definition.
        definition.request.filters.oneRowPerForm = true;
        QVERIFY(!definition.request.grouped());
    }

    // Through its index, the column of codes finds every row whose code the
    // statement's LIKE takes: codes that begin with an accented or a small
    // letter, empty codes, words with signs or spaces.
    void soundexIndexFindsEveryRow()
    {
        Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        // The column and its index come from the definitions in searchkeys, so those are what is
        // tried here. The table is temporary and goes away with the connection.
        connection.execute(QStringLiteral("CREATE TEMPORARY TABLE codes (id INT NOT NULL, ortho VARCHAR(40) NOT NULL, ")
                           + searchkeys::soundexColumn() + QStringLiteral(", ") + searchkeys::soundexIndex()
                           + QStringLiteral(") ENGINE=MyISAM DEFAULT CHARSET=latin1"));
        const QStringList words
            = {"chat", "Chât", "chat ", "-", "",  "1er", "arc-en-ciel", "a land", "aland", "Åland", "été", "Été", "ete",
               "œuf",  "uf",   "Ÿ",     "ÿ", "ü", "y",   "æ",           "l'eau",  "leau",  "%",     "_",   "\\"};
        QStringList values;
        for (int i = 0; i < words.size(); ++i)
            values << QStringLiteral("(%1, %2)").arg(i).arg(searchplan::quotedLiteral(words[i]));
        // Only id and ortho are given, so the codes compared below are filled in by the server
        // from the column's definition.
        connection.execute(QStringLiteral("INSERT INTO codes (id, ortho) VALUES ") + values.join(u','));
        // Gives the matching ids as one text in rising order, so that two ways of searching can be
        // compared in one step. GROUP_CONCAT returns NULL when no row matches, which becomes an
        // empty text.
        auto ids = [&](const QString &where) {
            std::unique_ptr<ResultSet> rs
                = connection.select(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM codes ") + where);
            return rs->cell(0, 0) ? QString::fromLatin1(rs->cell(0, 0)) : QString();
        };
        int found = 0;
        for (const QString &word : words + QStringList{"CHAT", "e", "É", "a"}) {
            const QString code = QStringLiteral("SOUNDEX(") + searchplan::quotedLiteral(word) + u')';
            // The reference: with the index set aside, the code of each spelling is worked out
            // anew for every row.
            const QString scanned = ids(QStringLiteral("IGNORE INDEX (sndx) WHERE SOUNDEX(ortho) LIKE ") + code);
            QCOMPARE(ids(QStringLiteral("FORCE INDEX (sndx) WHERE sndx LIKE ") + code), scanned);
            // The ids are separated by commas, so a text that is not empty holds one more id than
            // commas.
            found += int(scanned.count(u',')) + (scanned.isEmpty() ? 0 : 1);
        }
        // Words that the codes put together: chat / Chât / chat, été / Été /
        // ete, - / "" / %...
        QVERIFY2(found > words.size() + 10, qPrintable(QString::number(found)));
    }

    // Every Windows-1252 character counts as the letter the server's LIKE
    // equates it with, and as no letter when it equates it with none.
    void lettersAsTheServerComparesThem()
    {
        Connection connection;
        TestDatabase::configure(connection);
        connection.open();
        QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        for (int b = 0x20; b <= 0xFF; ++b) {
            const QByteArray byte(1, char(b));
            const QString c = codepage::fromWindows1252(byte);
            // Some byte values stand for no character in Windows-1252. They do not come back as
            // the same byte after conversion both ways, and are passed over.
            if (codepage::toWindows1252(c) != byte)
                continue; // no character
            QStringList columns;
            for (QChar l : letters)
                columns << QStringLiteral("_latin1 x'%1' LIKE '%2'").arg(QString::number(b, 16), l);
            std::unique_ptr<ResultSet> rs = connection.select(QStringLiteral("SELECT ") + columns.join(u','));
            // Stays the null character, code 0, when no letter matches, and 0 is what letterOf
            // must return for a character that counts as none.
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

// Runs the tests with a core application only, so no display is needed. The generated moc file is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSearchPlan)
#include "tst_searchplan.moc"
