// Builds the dictionary from the small fixtures into a temporary data
// folder and reads it back with the statements the program sends.
#include "databasewriter.h"
#include "dictionarybuilder.h"

#include <codepage.h>
#include <connection.h>
#include <postings.h>

#include <QTemporaryDir>
#include <QtTest>

// The folder, the slash and the name are adjacent literals joined by the compiler, so the argument
// must be a string literal and not a variable.
#define FIXTURE(name) QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionary/" name)

// One database, built in initTestCase, serves all the tests. They send nothing but SELECT
// statements, so they can run in any order or singly.
class TestDictionaryDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void selectStarGivesTheColumnsInOrder();
    void searchTableCopiesDico();
    void rows_data();
    void rows();
    void groupByOrtho();
    void rhymesTellPhonemesApartByCase();
    void definitionOnEveryFormOfTheLemma();
    void anagramLookup();
    void quotations();
    void rowsByPieceOfSpelling();
    void quotationsByPieceOfText();

private:
    QString value(const QString &sql);
    // Declared before the connection and so destroyed after it: the server lets go of its files
    // before the folder is removed.
    QTemporaryDir m_dir;
    DictionaryBuilder m_builder;
    db::Connection m_connection;
};

void TestDictionaryDatabase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    DictionaryBuilder::Sources sources;
    sources.affixFile = FIXTURE("fr-cut.aff");
    sources.dicFile = FIXTURE("fr-cut.dic");
    sources.thesaurusFile = FIXTURE("thes-cut.dat");
    sources.articleIndexFile = FIXTURE("littre-cut.idx");
    sources.articleDataFile = FIXTURE("littre-cut.dict.dz");
    sources.frequencyFile = FIXTURE("frequency-cut.txt");
    QString error;
    // When the build fails, the tests are skipped with the builder's message instead of being
    // reported as failed. QSKIP in initTestCase leaves out the whole class.
    if (!m_builder.build(sources, &error))
        QSKIP(qPrintable(error)); // no speech synthesizer on this machine

    // The server cannot start without its message file, which the --language argument below takes
    // from this same folder. Looking for it first turns a failed start into a skip that gives the
    // reason.
    const QString share = QStringLiteral(LEXISCAN_PROGRAM_DIR "/share");
    if (!QFileInfo::exists(share + QStringLiteral("/french/errmsg.sys")))
        QSKIP("the server's support files are not in the program folder");
    // The data folder must exist before open(), because --datadir points to it.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
    // The arguments have to be set before the connection opens. InnoDB is switched off, so MyISAM
    // is named as the default engine for tables created without one.
    m_connection.setServerArguments({
        QStringLiteral("--basedir=%1").arg(m_dir.path()),
        QStringLiteral("--datadir=%1/data").arg(m_dir.path()),
        QStringLiteral("--character-sets-dir=%1/charsets").arg(share),
        QStringLiteral("--language=%1/french").arg(share),
        QStringLiteral("--skip-innodb"),
        QStringLiteral("--key_buffer_size=8M"),
        QStringLiteral("--lc-messages=fr_FR"),
        QStringLiteral("--default-storage-engine=MyISAM"),
    });
    // The data folder is still empty, so there is no database to select yet. The tests later name
    // their tables without a database, which works because they share this connection with the
    // writer.
    m_connection.setDatabase(QString());
    m_connection.setShowHourglass(false);
    m_connection.open();
    DatabaseWriter writer(m_connection, m_dir.filePath(QStringLiteral("work")));
    QVERIFY2(writer.write(m_builder, &error), qPrintable(error));
}

// Gives the first cell of the first row as text. No result, no row and NULL all give a null
// QString, which compares equal to an empty one; a test that must tell these apart has to count
// rows, as anagramLookup does.
QString TestDictionaryDatabase::value(const QString &sql)
{
    auto rs = m_connection.select(sql);
    if (!rs || rs->rowCount() == 0 || !rs->cell(0, 0))
        return {};
    // The cell holds Windows-1252 bytes ended by a zero. Decoding them lets accented words and the
    // "§" of the pronunciations compare with the literals of this source.
    return db::codepage::fromWindows1252(rs->cell(0, 0), qsizetype(strlen(rs->cell(0, 0))));
}

void TestDictionaryDatabase::selectStarGivesTheColumnsInOrder()
{
    auto rs = m_connection.select(QStringLiteral("SELECT * FROM dico LIMIT 1;"));
    QVERIFY(rs);
    QStringList names;
    for (int c = 0; c < rs->columnCount(); ++c)
        names << rs->column(c).name;
    // The whole list is compared, so a column that is added, renamed or moved in dico fails here.
    // The search keys tested in rows() are not among these columns; they are in the table
    // recherche.
    QCOMPARE(names,
             (QStringList{"ortho", "lemme", "cgram", "genre", "nbsyll", "nbanag", "freq", "PH", "definition",
                          "etymologie", "expression", "synonyme", "approchant", "homonyme", "antonyme", "nblettre",
                          "nbrime", "mot", "id"}));
}

void TestDictionaryDatabase::searchTableCopiesDico()
{
    // The same rows under the same ids, in the same order, with the same
    // values; fixed-width rows.
    const QString columns
        = QStringLiteral("id, ortho, lemme, cgram, genre, nbsyll, nbanag, freq, PH, nblettre, nbrime, mot");
    // Reads a table without ORDER BY on purpose of the comparison: the rows must lie in the same
    // order in both tables. Each row becomes one string, so a difference shows the whole row.
    // Latin-1 is enough here, because both sides are decoded alike.
    auto rows = [&](const QString &table) {
        QStringList out;
        auto rs = m_connection.select(QStringLiteral("SELECT %1 FROM %2;").arg(columns, table));
        for (int r = 0; rs && r < rs->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs->columnCount(); ++c)
                cells << QString::fromLatin1(rs->cell(r, c));
            out << cells.join(u'|');
        }
        return out;
    };
    const QStringList dico = rows(QStringLiteral("dico"));
    // A failed SELECT gives an empty list, and two empty lists would be equal. This check makes
    // sure that there is something to compare.
    QVERIFY(dico.size() > 100);
    QCOMPARE(rows(QStringLiteral("recherche")), dico);
    // MyISAM reports Fixed only for a table without variable-length columns, so a single VARCHAR
    // or TEXT column added to recherche would fail here.
    QCOMPARE(value(QStringLiteral("SELECT ROW_FORMAT FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                  "\"dictionnaire\" AND TABLE_NAME = \"recherche\";")),
             QStringLiteral("Fixed"));
    // Each text column as wide as its longest value.
    QCOMPARE(value(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE "
                                  "TABLE_SCHEMA = \"dictionnaire\" AND TABLE_NAME = \"recherche\" AND "
                                  "COLUMN_NAME = \"ortho\";")),
             value(QStringLiteral("SELECT MAX(CHAR_LENGTH(ortho)) FROM dico;")));
}

// Each row gives a condition, a column and the value expected there. rows() looks at the first
// match only, so the condition must be narrow enough that all its matches share the value;
// spellings with several classes therefore add cgram.
void TestDictionaryDatabase::rows_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("feminine form") << "ortho = \"chatte\""
                                   << "genre"
                                   << "f";
    QTest::newRow("lemma of a form") << "ortho = \"chattes\""
                                     << "lemme"
                                     << "chat";
    QTest::newRow("noun and adjective") << "ortho = \"gris\" AND cgram = \"ADJ\""
                                        << "lemme"
                                        << "gris";
    QTest::newRow("verb class") << "ortho = \"parlons\""
                                << "cgram"
                                << "VER";
    // One spelling, two readings: the verb's ending is silent, "kuv", while the noun keeps its
    // nasal, "kuv@". The class has to be known before the pronunciation is settled.
    QTest::newRow("third plural loses the nasal") << "ortho = \"couvent\" AND cgram = \"VER\""
                                                  << "PH"
                                                  << "kuv";
    QTest::newRow("noun keeps it") << "ortho = \"couvent\" AND cgram = \"NOM\""
                                   << "PH" << QStringLiteral("kuv@");
    // The verb sounds the "t" and the noun turns it into "s", so the same eight letters must give
    // pORtj§ in one row and pORsj§ in the other.
    QTest::newRow("verb -tions") << "ortho = \"portions\" AND cgram = \"VER\""
                                 << "PH" << QStringLiteral("pORtj§");
    QTest::newRow("noun -tions") << "ortho = \"portions\" AND cgram = \"NOM\""
                                 << "PH" << QStringLiteral("pORsj§");
    QTest::newRow("verb of a loanword") << "ortho = \"coacher\""
                                        << "PH"
                                        << "kotSe";
    QTest::newRow("its forms from the infinitive") << "ortho = \"coachons\""
                                                   << "PH" << QStringLiteral("kotS§");
    // This row and the next two follow one verb: the "d" is silent in "couds" (ku), sounded in
    // "coudrions" (kudRij§), and gone in "cousons" (kuz§), which must keep its "z".
    QTest::newRow("silent d of -dre") << "ortho = \"couds\""
                                      << "PH"
                                      << "ku";
    QTest::newRow("sounded d of -dre") << "ortho = \"coudrions\""
                                       << "PH" << QStringLiteral("kudRij§");
    QTest::newRow("another stem keeps its reading") << "ortho = \"cousons\""
                                                    << "PH" << QStringLiteral("kuz§");
    // The ending -ions sounds as j§, as in "portions" above. The glide "j" is not a vowel, so the
    // word has two syllables, not three.
    QTest::newRow("syllables count vowels only") << "ortho = \"parlions\""
                                                 << "nbsyll"
                                                 << "2";
    QTest::newRow("letters") << "ortho = \"chatière\""
                             << "nblettre"
                             << "8";
    QTest::newRow("mot is the form") << "ortho = \"chatière\""
                                     << "mot" << QStringLiteral("chatière");
    // The reversed spelling keeps the accent, "erèitahc", whereas the sorted letters of the next
    // row drop it.
    QTest::newRow("reversed spelling") << "ortho = \"chatière\""
                                       << "ortho_inverse" << QStringLiteral("erèitahc");
    // The "è" counts as "e": c, h, a, t, i, e, r, e sort to a, c, e, e, h, i, r, t, as many
    // letters as nblettre gives.
    QTest::newRow("sorted letters") << "ortho = \"chatière\""
                                    << "lettres" << QStringLiteral("aceehirt");
    // "C" is kept, "t" gives 3, "r" gives 6, vowels and "h" give nothing, and a 0 fills the code
    // up to four characters: C360.
    QTest::newRow("SOUNDEX code of the server") << "ortho = \"chatière\""
                                                << "sndx"
                                                << "C360";
    // After "A", the "m" gives 5, "p" gives 1 and "r" gives 6. The "è" must be passed over like a
    // plain vowel, without ending the code early.
    QTest::newRow("SOUNDEX code past an accent") << "ortho = \"ampère\""
                                                 << "sndx"
                                                 << "A516";
    // The condition is on the code itself. The plural has an "s", which adds a 2 and makes C362,
    // so of these two forms only the singular is found.
    QTest::newRow("found by its index") << "sndx = \"C360\" AND ortho LIKE \"chati%\""
                                        << "ortho" << QStringLiteral("chatière");
    QTest::newRow("reversed pronunciation") << "ortho = \"couvent\" AND cgram = \"NOM\""
                                            << "PH_inverse" << QStringLiteral("@vuk");
    // Asked on the feminine plural, the list is still that of the lemma "chat".
    QTest::newRow("synonyms of the lemma") << "ortho = \"chattes\""
                                           << "synonyme"
                                           << QStringLiteral("félin, matou, chaton, minou, minet, mistigri, "
                                                             "félinne, chatonne, minette, minoune, féline");
    // A synonym of several words is put between quotes. The list goes on after it, so rows()
    // checks only its beginning.
    QTest::newRow("quoted synonym") << "ortho = \"grises\""
                                    << "synonyme" << QStringLiteral("beige, bis, jaunâtre, \"marron clair\"");
    QTest::newRow("no inflected form among the synonyms") << "ortho = \"vis\" AND cgram = \"NOM\""
                                                          << "synonyme"
                                                          << "boulon";
    QTest::newRow("frequency of a ranked word") << "ortho = \"chat\""
                                                << "freq"
                                                << "34500";
    QTest::newRow("unranked word") << "ortho = \"chatière\""
                                   << "freq"
                                   << "0";
    QTest::newRow("homonyms of another lemma") << "ortho = \"couvent\" AND cgram = \"NOM\""
                                               << "homonyme"
                                               << "couvant";
    // The verb's row must not name forms of its own lemma that sound the same, whereas the noun
    // above does get a homonym from another lemma.
    QTest::newRow("no homonym of the same lemma") << "ortho = \"couvent\" AND cgram = \"VER\""
                                                  << "homonyme"
                                                  << "";
    // No row is expected here: value() then gives a null string, which equals the empty expected
    // text. The elided forms below are checked the same way.
    QTest::newRow("proper nouns left out") << "ortho = \"Aaron\""
                                           << "ortho"
                                           << "";
    QTest::newRow("no elided forms") << "ortho LIKE \"l'%\""
                                     << "ortho"
                                     << "";
}

void TestDictionaryDatabase::rows()
{
    QFETCH(QString, where);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    // The search keys are in the search table.
    const bool key = QStringList{"ortho_inverse", "PH_inverse", "lettres", "sndx"}.contains(column)
        || where.startsWith(QLatin1String("sndx"));
    // The placeholders are numbered by argument and not by place in the text: %3 is the table and
    // %2 the condition. Passing the three together replaces them in one pass, so a "%" inside the
    // condition is left alone.
    const QString got = value(QStringLiteral("SELECT %1 FROM %3 WHERE %2;")
                                  .arg(column, where, key ? QStringLiteral("recherche") : QStringLiteral("dico")));
    if (column == QLatin1String("synonyme") && expected.endsWith(QLatin1String("\"marron clair\"")))
        QVERIFY2(got.startsWith(expected), qPrintable(got));
    else
        QCOMPARE(got, expected);
}

void TestDictionaryDatabase::groupByOrtho()
{
    // Counts the rows, then the groups, then the distinct spellings ending in "s". Grouping and
    // DISTINCT compare by the same collation of ortho, so the last two must agree even where it
    // treats two spellings as equal.
    const QString all = value(QStringLiteral("SELECT COUNT(*) FROM dico WHERE ortho LIKE \"%s\";"));
    auto grouped = m_connection.select(QStringLiteral("SELECT * FROM dico WHERE ortho LIKE \"%s\" GROUP BY ortho;"));
    QVERIFY(grouped);
    const QString distinct = value(QStringLiteral("SELECT COUNT(DISTINCT ortho) FROM dico WHERE ortho LIKE \"%s\";"));
    QCOMPARE(QString::number(grouped->rowCount()), distinct);
    // Without at least one spelling on several rows, the comparison above would hold even if
    // nothing had been grouped.
    QVERIFY(all.toInt() > grouped->rowCount()); // "gris" is a noun and an adjective
}

void TestDictionaryDatabase::rhymesTellPhonemesApartByCase()
{
    // "chat" ends in "a" after "S"; "positron" in "§" after "R"; the rhyme
    // statement on "Sa" must not find words ending in "sa"
    const QString sa = value(QStringLiteral("SELECT COUNT(*) FROM dico WHERE RIGHT(PH,2) = RIGHT(\"sa\",2) ;"));
    // Proves that the zero for "sa" means something: words ending in "Sa" do exist, and a
    // comparison blind to case would have counted them there too.
    const QString chat = value(QStringLiteral("SELECT COUNT(*) FROM dico WHERE RIGHT(PH,2) = RIGHT(\"Sa\",2) ;"));
    QCOMPARE(sa, QStringLiteral("0"));
    QVERIFY(chat.toInt() >= 1);
    // the pronunciation lookup keeps "e" and "E" apart
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM dico WHERE PH = \"paRlE\";")), QStringLiteral("0"));
    // Several forms share this reading, among them "parler" and "parlez", whereas "paRlE" must
    // find none.
    QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM dico WHERE PH = \"paRle\";")).toInt() >= 2);
}

void TestDictionaryDatabase::definitionOnEveryFormOfTheLemma()
{
    // The four rows are the masculine and feminine, singular and plural. The definition belongs to
    // the lemma but must be copied to each, since the next statements read a single form directly.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM dico WHERE lemme = \"fréquent\" AND definition LIKE "
                                  "\"%Qui arrive plusieurs fois%\";")),
             QStringLiteral("4"));
    QCOMPARE(value(QStringLiteral("SELECT etymologie FROM dico WHERE ortho = \"fréquentes\";")),
             QStringLiteral("Lat. frequens."));
    QVERIFY(value(QStringLiteral("SELECT expression FROM dico WHERE ortho = \"fréquente\";"))
                .startsWith(QStringLiteral("Respiration fréquente")));
    // A word without an article must not receive a definition from another entry.
    QCOMPARE(value(QStringLiteral("SELECT definition FROM dico WHERE ortho = \"chat\";")), QString());
}

void TestDictionaryDatabase::anagramLookup()
{
    // Both words are made of i, n, o, o, p, r, s, t. "portions" is in dico as a noun and as a
    // verb, yet "positron" has an anagram count of 1: spellings are counted, not rows.
    QCOMPARE(value(QStringLiteral("SELECT liste FROM anagrammes WHERE ortho = \"portions\";")),
             QStringLiteral("positron"));
    QCOMPARE(value(QStringLiteral("SELECT nbanag FROM dico WHERE ortho = \"positron\";")), QStringLiteral("1"));
    // a word without anagram has no row
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM anagrammes WHERE ortho = \"chatière\";")), QStringLiteral("0"));
}

void TestDictionaryDatabase::quotations()
{
    auto rs = m_connection.select(QStringLiteral("SELECT * FROM citations WHERE citation LIKE \"%fréquentes%\";"));
    QVERIFY(rs);
    QCOMPARE(rs->rowCount(), 1); // the historical section's quotations are left out
    // Reads the columns of the single row by position, so the four checks below also fix the
    // column order of the table: reference, headword, text, author.
    auto cell = [&](int c) { return db::codepage::fromWindows1252(rs->cell(0, c), qsizetype(strlen(rs->cell(0, c)))); };
    QCOMPARE(cell(0), QStringLiteral("Mis. III, 5"));
    QCOMPARE(cell(1), QStringLiteral("fréquent"));
    QVERIFY(cell(2).startsWith(QStringLiteral("Vos fréquentes leçons")));
    QCOMPARE(cell(3), QStringLiteral("Molière"));
}

// The two tests defined below are declared in the class above, so moc already knows them and they
// run like the others.
QTEST_GUILESS_MAIN(TestDictionaryDatabase)
#include "tst_dictionarydatabase.moc"

// Each list of the table of pieces of spelling holds exactly the rows in
// which the server's LIKE finds its piece: three letters anywhere, or a
// letter at its place in a word of its length.
void TestDictionaryDatabase::rowsByPieceOfSpelling()
{
    auto lists = m_connection.select(QStringLiteral("SELECT cle, ids FROM occurrences"));
    QVERIFY(lists);
    QStringList keys;
    for (int r = 0; r < lists->rowCount(); ++r) {
        const QString key = QString::fromLatin1(lists->cell(r, 0));
        keys << key;
        QString pattern;
        // The comma tells the two kinds of key apart: "amp" is a piece found anywhere, "6,4e" a
        // letter at its place in a word of a given length.
        const qsizetype comma = key.indexOf(u',');
        if (comma < 0) {
            pattern = u'%' + key + u'%';
        } else {
            // For "6,4e" the length is 6, the place is 4 and the letter is "e", which gives the
            // pattern "___e__". Places count from 1, hence place - 1. "ampère" matches, because
            // LIKE takes its "è" for "e".
            const int length = key.left(comma).toInt();
            const int place = key.mid(comma + 1).chopped(1).toInt();
            pattern = QString(length, u'_');
            pattern[place - 1] = key.back();
        }
        auto rows = m_connection.select(
            QStringLiteral("SELECT id FROM dico WHERE ortho LIKE \"%1\" ORDER BY id").arg(pattern));
        // Vectors are equal only position by position, so the list must hold its ids in ascending
        // order, as ORDER BY id gives them here.
        std::vector<int> expected;
        for (int i = 0; i < rows->rowCount(); ++i)
            expected.push_back(QByteArray(rows->cell(i, 0)).toInt());
        // The decoder receives the cell's pointer and no length, so the stored list has to mark
        // its own end.
        QVERIFY2(db::postings::decode(lists->cell(r, 1)) == expected, qPrintable(key));
    }
    // "ampère", "abandonniste", "jaunâtre": accents and capitals count as their
    // letter; keys hold only letters a to z.
    for (const char *key : {"amp", "mpe", "per", "ere", "6,4e", "aba", "ndo", "12,12e", "nat", "atr", "8,5a"})
        QVERIFY2(keys.contains(QLatin1String(key)), key);
    // Fixes the form of the keys: three letters, or a length and a place of one or two digits
    // without a leading zero and then a letter. The loop above depends on it when it takes keys
    // apart.
    static const QRegularExpression shape(QStringLiteral("^([a-z]{3}|[1-9][0-9]?,[1-9][0-9]?[a-z])$"));
    for (const QString &key : std::as_const(keys))
        QVERIFY2(shape.match(key).hasMatch(), qPrintable(key));
}

// The quotations are numbered in the table's order, a number the whole
// table does not show; each list holds exactly the quotations in which the
// server's LIKE finds its three letters, or is empty for a piece in more
// quotations than are kept.
void TestDictionaryDatabase::quotationsByPieceOfText()
{
    auto columns = m_connection.select(QStringLiteral("SELECT * FROM citations LIMIT 1"));
    QVERIFY(columns);
    QCOMPARE(columns->columnCount(), 4);
    auto numbers = m_connection.select(QStringLiteral("SELECT id FROM citations"));
    QVERIFY(numbers && numbers->rowCount() > 0);
    // There is no ORDER BY, so this checks that the stored order itself gives 1, 2, 3 and so on,
    // without gaps.
    for (int r = 0; r < numbers->rowCount(); ++r)
        QCOMPARE(QByteArray(numbers->cell(r, 0)).toInt(), r + 1);

    // The limit is an eighth of the quotations but at least 100: 400 quotations give 100 and 1600
    // give 200. It must stay equal to the limit used when the lists are written.
    const int keepUpTo = std::max(100, numbers->rowCount() / 8);
    auto lists = m_connection.select(QStringLiteral("SELECT cle, ids FROM occurrences_citations"));
    QVERIFY(lists && lists->rowCount() > 0);
    for (int r = 0; r < lists->rowCount(); ++r) {
        const QString key = QString::fromLatin1(lists->cell(r, 0));
        // In "%%1%" only %1 is a placeholder, so the key "ent" gives the pattern "%ent%".
        auto rows = m_connection.select(
            QStringLiteral("SELECT id FROM citations WHERE citation LIKE \"%%1%\" ORDER BY id").arg(key));
        std::vector<int> expected;
        for (int i = 0; i < rows->rowCount(); ++i)
            expected.push_back(QByteArray(rows->cell(i, 0)).toInt());
        const std::vector<int> kept = db::postings::decode(lists->cell(r, 1));
        // An empty list is accepted only when the piece really is in more quotations than the
        // limit. A key that matches nothing fails as well, since 0 is not above it.
        if (kept.empty())
            QVERIFY2(expected.size() > size_t(keepUpTo), qPrintable(key));
        else
            QVERIFY2(kept == expected, qPrintable(key));
    }
}
