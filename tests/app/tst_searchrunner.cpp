// The steps of a search shared by the window and the command line, on the
// fixture dictionary: what refuses a search, the pronunciations of a rhymed
// word (its spelling with "œ" when it is typed with "oe"), the definition
// searched again with "œ", and the grid's titles.
#include "connection.h"
#include "query.h"
#include "queryfields.h"
#include "searchrunner.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace search;

// Checks the search steps that need no window against a small dictionary created in a temporary
// folder. initTestCase opens one connection before the other tests run, and the database tests
// each build their own query on it, so rows and declared fields do not pass from one to the next.
// The refusal, message and title tests do not touch the connection. requestOf turns a mode and a
// word into the request that goes through Refused, or through StatementOf and then RunSearch.
class TestSearchRunner : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Queries borrow this as a raw pointer, so it must outlive them. Being declared after
    // m_folder, it is destroyed before the temporary folder is removed.
    std::unique_ptr<db::Connection> m_connection;

    // Sets the mode and the word alone; the other fields of the request keep their initial values.
    static Request requestOf(Mode mode, const QString &word)
    {
        Request r;
        r.mode = mode;
        r.word = word;
        return r;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the dictionary must exist and the connection be configured before
        // open() is called.
        TestDatabase::create(m_folder.path());
        m_connection = std::make_unique<db::Connection>();
        TestDatabase::configure(*m_connection);
        m_connection->open();
    }

    void refusals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("refusal");
        QTest::newRow("a word") << int(EndingWith) << "ette" << int(Refusal::None);
        QTest::newRow("no word") << int(EndingWith) << "" << int(Refusal::NoWord);
        // A crossword request may have an empty word, because its letters come from the cells.
        QTest::newRow("no word, crossword") << int(Crossword) << "" << int(Refusal::None);
        QTest::newRow("two blanks") << int(Scrabble) << "ab??" << int(Refusal::None);
        QTest::newRow("three blanks") << int(Scrabble) << "a???" << int(Refusal::TooManyBlanks);
        // Question marks are counted as blanks for a rack; the same three in another mode are no
        // reason to refuse.
        QTest::newRow("three question marks, not Scrabble") << int(Containing) << "???" << int(Refusal::None);
    }
    void refusals()
    {
        QFETCH(int, mode);
        QFETCH(QString, word);
        QFETCH(int, refusal);
        QCOMPARE(int(Refused(requestOf(Mode(mode), word))), refusal);
    }

    void refusalMessages()
    {
        QCOMPARE(RefusalMessage(Refusal::NoWord), QStringLiteral("Il faudrait peut-être mettre un mot à chercher ;)"));
        QCOMPARE(RefusalMessage(Refusal::TooManyBlanks), QStringLiteral("Deux jokers « ? » au plus ;)"));
        QCOMPARE(RefusalMessage(Refusal::UnknownWord), QStringLiteral("Le mot donné est inconnu ;)"));
        QCOMPARE(RefusalMessage(Refusal::None), QString());
    }

    void pronunciations_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("highest");
        QTest::newRow("as typed") << "chanson"
                                  << "chanson" << QStringList{"S@s§"} << 2;
        // The word comes back respelled, since it is under that spelling that the pronunciation
        // was found.
        QTest::newRow("oe for œ") << "coeur" << QString::fromUtf8("cœur") << QStringList{"k9R"} << 3;
        QTest::newRow("unknown") << "zzzz"
                                 << "zzzz" << QStringList{} << 1;
        // When the respelling finds nothing either, the word stays as typed and the highest
        // richness is 1, not 0.
        QTest::newRow("unknown with oe") << "zoe"
                                         << "zoe" << QStringList{} << 1;
    }
    void pronunciations()
    {
        QFETCH(QString, typed);
        QFETCH(QString, word);
        QFETCH(QStringList, list);
        QFETCH(int, highest);
        db::Query lookup(m_connection.get());
        const Pronunciations found = LookUpPronunciations(lookup, typed);
        QCOMPARE(found.word, word);
        QCOMPARE(found.list, list);
        QCOMPARE(found.highestRichness, highest);
    }

    // A definition not found as typed is searched again with "œ"; the
    // statement returned is the one whose rows the query shows.
    void definitionRespelled_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        QTest::newRow("found as typed") << "canal"
                                        << "canal" << 1;
        QTest::newRow("oe for œ") << "oeil" << QString::fromUtf8("œil") << 1;
        // Unlike the pronunciation lookup, a failed second search leaves the respelled word in the
        // request, as that was the last statement run.
        QTest::newRow("not found either way") << "zoe" << QString::fromUtf8("zœ") << 0;
        QTest::newRow("not found, no oe") << "zzzz"
                                          << "zzzz" << 0;
    }
    void definitionRespelled()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        db::Query result(m_connection.get());
        for (const db::FieldDef &field : queryfields::gridFields())
            result.declareField(field.name, field.kind, field.size);
        WorkingTexts texts;
        const Statement ran = RunSearch(result, StatementOf(requestOf(Definition, typed), texts));
        QCOMPARE(ran.request.word, shown);
        QCOMPARE(result.recordCount(), rows);
        // For "oeil" this fails if RunSearch hands back the statement it was given, whose text
        // still has the first spelling.
        QCOMPARE(result.sql(), ran.sql);
        QVERIFY(result.searchStatement().has_value());
        QCOMPARE(result.searchStatement()->request, ran.request);
    }

    // Other modes run once, as they are, also when they find nothing.
    void otherModesRunOnce()
    {
        db::Query result(m_connection.get());
        WorkingTexts texts;
        // "oeil" holds "oe" and finds no row here, which would start a second search in Definition
        // mode; the unchanged SQL shows that none took place.
        const Statement statement = StatementOf(requestOf(EndingWith, "oeil"), texts);
        QCOMPARE(RunSearch(result, statement).sql, statement.sql);
        QCOMPARE(result.recordCount(), 0);
    }

    void gridTitles()
    {
        QStringList titles, fields;
        for (const GridColumn &column : GridColumns()) {
            titles << column.title;
            fields << column.field;
        }
        // The order counts as well as the texts: the window tests read the size and the score by
        // position, as columns 6 and 7.
        QCOMPARE(titles, QStringList({"Mot", "Racine", "T.", "G.", "Fr.", "S.", "Ta.", "Pt.", "PH", "Jok.", "Rime"}));
        QCOMPARE(fields,
                 QStringList(
                     {"ortho", "lemme", "cgram", "genre", "freq", "nbsyll", "TAILLE", "POINT", "PH", "JOKER", "RIME"}));
    }
};

QTEST_GUILESS_MAIN(TestSearchRunner)
#include "tst_searchrunner.moc"
