/*
 * Checks how the dictionary's word relations are derived and how readings and frequencies are
 * corrected, on small hand-made tables. A typical test fills a vector of WordRow, passes it to a
 * function of relations or DictionaryBuilder, and compares the outcome with values worked out by
 * hand. Many of these functions write into the rows themselves (nbrime, homonyme, approchant,
 * nbanag, ph, freq), so the test reads the same vector again after the call. The tests share no
 * rows and do not depend on each other's order.
 */
#include "commatext.h"
#include "dictionarybuilder.h"
#include "relationlist.h"
#include "relations.h"

#include <QtTest>

namespace {

// Fields of WordRow that have no parameter here keep their defaults, and a test sets them
// afterwards where they matter. Forms of one word are tied together by passing the same lemma and
// lemmaId; nothing checks that the two agree.
WordRow row(const QString &ortho, const QString &lemme, int lemmaId, const QString &ph, double freq = 0,
            const QString &cgram = QStringLiteral("NOM"))
{
    WordRow r;
    r.ortho = ortho;
    r.lemme = lemme;
    r.lemmaId = lemmaId;
    r.ph = ph;
    r.freq = freq;
    r.cgram = cgram;
    return r;
}

// Returns the first row with this spelling, so where two lemmas share a spelling the test has to
// index the vector instead. An unknown spelling gives an empty static row, which outlives the
// call; a mistyped word then shows up as default values in the comparison. The reference holds
// until the vector grows or is destroyed.
const WordRow &find(const std::vector<WordRow> &rows, const QString &ortho)
{
    for (const WordRow &r : rows)
        if (r.ortho == ortho)
            return r;
    static WordRow none;
    return none;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and calls a slot ending in _data
// first to fill the table for the slot of the same name.
class TestRelations : public QObject
{
    Q_OBJECT

private slots:
    void rhymeBounds();
    void homonymsKeepOtherLemmas();
    void nearWordsDifferByOnePhoneme();
    void nearWordsMostFrequentFirst();
    void anagramKey_data();
    void anagramKey();
    void anagramTable();
    void relationListRoundTrip_data();
    void relationListRoundTrip();
    void prefixAntonyms();
    void nearWordsOfTheRowsClassFirst();
    void formsSoundLikeTheirSingular();
    void verbFormsFromTheirInfinitive();
    void loanNounsInEr();
    void frequencySharedAmongLemmas();
    void crossReferencesShowTheirSenses();
};

// The bound is the number of final phonemes a word shares with a word of another lemma, taking the
// longest match. S@te and pl@te agree on their last three signs and then differ, S against l,
// which gives 3.
void TestRelations::rhymeBounds()
{
    std::vector<WordRow> rows = {
        row("chanter", "chanter", 1, "S@te"),  row("chanté", "chanter", 1, "S@te"),
        row("planter", "planter", 2, "pl@te"), row("été", "été", 3, "ete"),
        row("zut", "zut", 4, "zyt"),
    };
    relations::rhymeBounds(rows);
    // chanter and planter share "@te"; the forms of chanter alone share "S@te"
    QCOMPARE(find(rows, "chanter").nbrime, 3);
    // chanté sounds exactly like chanter, which would give 4 if forms of its own lemma counted;
    // planter sets the 3.
    QCOMPARE(find(rows, "chanté").nbrime, 3);
    QCOMPARE(find(rows, "planter").nbrime, 3);
    // ete shares te with S@te and pl@te, then e meets @, so the bound is 2.
    QCOMPARE(find(rows, "été").nbrime, 2);
    // nothing else ends in "t" then "yt": the bound stays at 1
    QCOMPARE(find(rows, "zut").nbrime, 1);
}

// Homonyms are spellings of other lemmas with exactly the same reading, in falling order of
// frequency. For vers that is verre (90), vert (80) and verts (10), although vert comes before
// verre in the rows.
void TestRelations::homonymsKeepOtherLemmas()
{
    std::vector<WordRow> rows = {
        row("vers", "vers", 1, "vER", 50),   row("vert", "vert", 2, "vER", 80),  row("verre", "verre", 3, "vER", 90),
        row("vertes", "vert", 2, "vERt", 5), row("verts", "vert", 2, "vER", 10),
    };
    relations::homonyms(rows);
    QCOMPARE(find(rows, "vers").homonyme, QStringLiteral("verre, vert, verts"));
    // a form never lists forms of its own lemma
    QCOMPARE(find(rows, "vert").homonyme, QStringLiteral("verre, vers"));
    // vertes ends in a sounded t (vERt) and no other row reads so, hence the empty list.
    QCOMPARE(find(rows, "vertes").homonyme, QString());
}

// A near word is one phoneme away: one replaced (Ra), added (SaR) or removed (a). chatte, read
// Sat, is also one phoneme away but has lemma id 1 like chat, and that shuts it out.
void TestRelations::nearWordsDifferByOnePhoneme()
{
    std::vector<WordRow> rows = {
        row("chat", "chat", 1, "Sa"),    row("chas", "chas", 2, "Sa"),       row("rat", "rat", 3, "Ra"),
        row("chatte", "chat", 1, "Sat"), row("char", "char", 4, "SaR"),      row("ah", "ah", 5, "a"),
        row("a", "a", 9, "a"),           row("charme", "charme", 6, "SaRm"), row("sachet", "sachet", 7, "saSE"),
    };
    relations::nearWords(rows);
    // The list is stored as one text and is split into items first; searching the text itself for
    // "a" would also match inside longer words.
    const QStringList near = CommaText::split(find(rows, "chat").approchant);
    QVERIFY2(near.contains("rat"), "replaced phoneme");
    QVERIFY2(near.contains("char"), "added phoneme");
    QVERIFY2(near.contains("ah"), "removed phoneme");
    QVERIFY2(!near.contains("a"), "single letters are left out");
    QVERIFY2(!near.contains("chatte"), "same lemma");
    QVERIFY2(!near.contains("chas"), "same pronunciation is a homonym");
    QVERIFY2(!near.contains("charme"), "two phonemes apart");
    QVERIFY2(!near.contains("sachet"), "two phonemes apart");
}

void TestRelations::nearWordsMostFrequentFirst()
{
    // 30 words one phoneme longer than "pont", of rising frequency: only
    // the 20 most frequent are kept, in falling order
    std::vector<WordRow> rows = {row("pont", "pont", 0, QStringLiteral("p§"))};
    // The added sign is a different character for each i, so every word is one phoneme from pont
    // and no two sound alike. Frequency equals i: with a limit of 20, w29 down to w10 stay and w9
    // to w0 drop out.
    for (int i = 0; i < 30; ++i)
        rows.push_back(row(QStringLiteral("w%1").arg(i), QStringLiteral("w%1").arg(i), i + 1,
                           QStringLiteral("p§") + QChar(0x100 + i), double(i)));
    relations::nearWords(rows, 20);
    const QStringList near = CommaText::split(find(rows, "pont").approchant);
    QCOMPARE(near.size(), 20);
    QCOMPARE(near.first(), QStringLiteral("w29"));
    QCOMPARE(near.last(), QStringLiteral("w10"));
}

void TestRelations::anagramKey_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "chien"
                           << "cehin";
    QTest::newRow("accents folded") << QStringLiteral("niché") << "cehin";
    QTest::newRow("case ignored") << "Chien"
                                  << "cehin";
    // Without the hyphen the letters are e, x, v, o, t, o. Both o stay in the sorted key, as words
    // are anagrams only if repeated letters match too.
    QTest::newRow("hyphen left out") << "ex-voto"
                                     << "eootvx";
    // The ligature opens into o and e, so a word of four characters gives a key of five.
    QTest::newRow("ligature") << QStringLiteral("cœur") << "ceoru";
}

// Words with equal keys are anagrams. The key is the word's letters without accents, in lower case
// and sorted: niché becomes niche, then cehin, the same as chien.
void TestRelations::anagramKey()
{
    QFETCH(QString, word);
    QFETCH(QString, key);
    QCOMPARE(relations::anagramKey(word), key);
}

void TestRelations::anagramTable()
{
    std::vector<WordRow> rows = {
        row("chien", "chien", 1, "Sj5"),
        row("niche", "niche", 2, "niS"),
        row(QStringLiteral("niché"), "nicher", 3, "niSe", 0, "VER"),
        row("niche", "nicher", 3, "niS", 0, "VER"),
        row("chat", "chat", 4, "Sa"),
    };
    // The call returns a map from a spelling to its anagrams and also sets nbanag in the rows, so
    // the checks below look at both.
    const QHash<QString, QString> table = relations::anagrams(rows);
    // niche stands in two rows, as a noun and as a verb form, but is listed once; nbanag is
    // therefore 2 for chien, not 3.
    QCOMPARE(table.value("chien"), QStringLiteral("niche, niché"));
    QCOMPARE(table.value("niche"), QStringLiteral("chien, niché"));
    QVERIFY(!table.contains("chat"));
    QCOMPARE(find(rows, "chien").nbanag, 2);
    QCOMPARE(find(rows, "chat").nbanag, 0);
}

// Beyond the plain cases, the items contain signs that the stored text could mistake for its own
// separators or quotes: space, comma, double quote and tab.
void TestRelations::relationListRoundTrip_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("plain words") << QStringList{"matou", "minet", "chaton"};
    QTest::newRow("item with a space") << QStringList{"beige", "marron clair", "bis"};
    QTest::newRow("item with a comma") << QStringList{"un, deux", "trois"};
    QTest::newRow("item with a double quote") << QStringList{"dit \"le\" chat", "x"};
    QTest::newRow("item starting with a quote") << QStringList{"\"guillemet", "y"};
    QTest::newRow("item with a tab") << QStringList{"a\tb"};
    QTest::newRow("empty item kept") << QStringList{"a", "", "b"};
    QTest::newRow("one item") << QStringList{"seul"};
    // The stored text must still show that something follows the first item, or the list would
    // come back one item short.
    QTest::newRow("empty item last") << QStringList{"a", ""};
}

// Writing and reading belong to different modules: join makes the stored text and CommaText::split
// takes it apart. The test requires that they undo each other and does not fix the text in
// between.
void TestRelations::relationListRoundTrip()
{
    QFETCH(QStringList, items);
    QCOMPARE(CommaText::split(relationlist::join(items)), items);
}

void TestRelations::prefixAntonyms()
{
    // An adjective is paired with the same word behind a negative prefix (in-, im-, il-, mal-) if
    // both are in the table. Readings are left empty, since the expected pairs follow from
    // spelling and class.
    std::vector<WordRow> rows = {
        row("capable", "capable", 1, "", 0, "ADJ"),
        row("incapable", "incapable", 2, "", 0, "ADJ"),
        row("possible", "possible", 3, "", 0, "ADJ"),
        row("impossible", "impossible", 4, "", 0, "ADJ"),
        row("honnête", "honnête", 5, "", 0, "ADJ"),
        row("malhonnête", "malhonnête", 6, "", 0, "ADJ"),
        row("portant", "portant", 7, "", 0, "ADJ"),
        row("important", "important", 8, "", 0, "ADJ"),
        row("important", "importer", 9, "", 0, "VER"),
        row("légal", "légal", 10, "", 0, "ADJ"),
        row("illégal", "illégal", 11, "", 0, "ADJ"),
        row("nocent", "nocent", 12, "", 0, "ADJ"),
        row("portable", "portable", 13, "", 0, "ADJ"),
        row("importable", "importable", 14, "", 0, "ADJ"),
        row("importer", "importer", 9, "", 0, "VER"),
        row(QStringLiteral("différent"), QStringLiteral("différent"), 15, "", 0, "ADJ"),
        row(QStringLiteral("indifférent"), QStringLiteral("indifférent"), 16, "", 0, "ADJ"),
        row(QStringLiteral("indifférer"), QStringLiteral("indifférer"), 17, "", 0, "VER"),
        row("novateur", "novateur", 18, "", 0, "ADJ"),
        row("innovateur", "innovateur", 19, "", 0, "ADJ"),
        row("innover", "innover", 20, "", 0, "VER"),
    };
    const QHash<QString, QStringList> ant = relations::prefixAntonyms(rows);
    QCOMPARE(ant.value("capable"), QStringList{"incapable"});
    // The pair is entered under both words, so either one leads to the other.
    QCOMPARE(ant.value("incapable"), QStringList{"capable"});
    QCOMPARE(ant.value("possible"), QStringList{"impossible"});
    QCOMPARE(ant.value("honnête"), QStringList{"malhonnête"});
    QCOMPARE(ant.value(QStringLiteral("légal")), QStringList{QStringLiteral("illégal")});
    // "important" is also a verb form: not the opposite of "portant"
    QVERIFY(!ant.contains("portant"));
    // innocent is not among the rows, so nocent has nothing to be paired with.
    QVERIFY(!ant.contains("nocent"));
    // words made from a verb of their own are no negations
    QVERIFY(!ant.contains("portable"));
    // indifférent looks like in- plus différent, but the verb indifférer is in the table and
    // blocks the pair. importer and innover do the same for importable and innovateur.
    QVERIFY(!ant.contains(QStringLiteral("différent")));
    QVERIFY(!ant.contains("novateur"));
}

void TestRelations::nearWordsOfTheRowsClassFirst()
{
    // "cou": the nouns near it before the commoner function words
    std::vector<WordRow> rows = {
        row("cou", "cou", 1, "ku", 10, "NOM"),    row("que", "que", 2, "k°", 5000, "CON"),
        row("qui", "qui", 3, "ki", 4000, "PRO"),  row("coup", "coup", 4, "ku", 0, "NOM"),
        row("clou", "clou", 5, "klu", 20, "NOM"), row("cour", "cour", 6, "kuR", 30, "NOM"),
    };
    // With kup, coup is one phoneme away from ku. Left at ku it would be a homonym of cou and drop
    // out of the list.
    rows[3].ph = QStringLiteral("kup"); // not a homophone here
    relations::nearWords(rows, 20);
    // Class comes before frequency, and frequency orders the words inside each part: nouns with
    // 30, 20 and 0, then the others with 5000 and 4000. So coup, at 0, still stands before que.
    QCOMPARE(CommaText::split(find(rows, "cou").approchant), (QStringList{"cour", "clou", "coup", "que", "qui"}));
}

void TestRelations::formsSoundLikeTheirSingular()
{
    // The synthesizer reads some plurals and verb endings otherwise than
    // the form they sound like: they take that form's reading.
    std::vector<WordRow> rows = {
        row(QStringLiteral("école"), QStringLiteral("école"), 1, "ekOl"),
        row(QStringLiteral("écoles"), QStringLiteral("école"), 1, "ekol"),
        row("testament", "testament", 2, QStringLiteral("tEstam@")),
        row("testaments", "testament", 2, "tEstam"),
        row("joue", "jouer", 3, "Zu", 0, "VER"),
        row("jouent", "jouer", 3, "Zw", 0, "VER"),
        row("joues", "jouer", 3, "Zw", 0, "VER"),
        row("joues", "joue", 4, "Zw", 0, "NOM"), // no singular of this class and lemma here
        row("fils", "fil", 5, "fil"),
        row("fils", "fils", 6, "fis"),
        row("coach", "coach", 7, "kotS"),
        row("coaches", "coach", 7, "kOaS"), // an English plural
        row("le", "le", 8, QStringLiteral("l°"), 0, "ART"),
        row("les", "le", 8, "le", 0, "ART"), // the article is no plural that sounds like its singular
    };
    // row() has no parameter for this field, which marks jouent as the plural that sounds like
    // joue.
    rows[5].thirdPlural = true;
    // The result counts changed readings: écoles, testaments, jouent, the verb joues and coaches.
    QCOMPARE(DictionaryBuilder::sharedReadings(rows), qint64(5));
    QCOMPARE(rows[13].ph, QStringLiteral("le"));
    QCOMPARE(rows[11].ph, QStringLiteral("kotS"));
    QCOMPARE(rows[1].ph, QStringLiteral("ekOl"));
    QCOMPARE(rows[3].ph, QStringLiteral("tEstam@"));
    QCOMPARE(rows[5].ph, QStringLiteral("Zu"));
    QCOMPARE(rows[6].ph, QStringLiteral("Zu"));
    // The noun joues has lemma id 4, while the row joue belongs to the verb with id 3; a reading
    // is not carried from one lemma to another.
    QCOMPARE(rows[7].ph, QStringLiteral("Zw"));
    QCOMPARE(rows[9].ph, QStringLiteral("fis"));
}

void TestRelations::verbFormsFromTheirInfinitive()
{
    // Readings as the synthesizer gives them: "coacher" and its forms read
    // as English, then by their French halves; "center" kept in English.
    auto verb = [](const char *ortho, const char *lemme, const QString &ph, int group = 1) {
        // All verbs here carry lemma id 1, so it is the lemma's spelling, not the id, that tells
        // one verb from another in these rows.
        WordRow r = row(QString::fromUtf8(ortho), QString::fromUtf8(lemme), 1, ph, 0, QStringLiteral("VER"));
        r.verbGroup = group;
        return r;
    };
    std::vector<WordRow> rows = {
        row("coach", "coach", 2, "kotS"),
        verb("coacher", "coacher", "kOaSe"),
        verb("coachons", "coacher", QStringLiteral("kOaS§")),
        verb("coachait", "coacher", "kOaSE"),
        row("cent", "cent", 3, QStringLiteral("s@")),
        verb("center", "center", "sEnte"),
        verb("cente", "center", QStringLiteral("s@t")),
        verb("coudre", "coudre", "kudR", 3),
        verb("couds", "coudre", "kaudz", 3),
        verb("cousons", "coudre", QStringLiteral("kuz§"), 3),
        verb("crier", "crier", "kRije"),
        verb("crie", "crier", "kRi"),
    };
    // Keyed by spelling. For center the map and the row hold the same reading, sEnte, so the
    // infinitive counts as read in English and cente is not derived from it.
    const QHash<QString, QString> english
        = {{"coach", "kotS"}, {"coacher", ""}, {"coachons", ""}, {"coachait", ""}, {"center", "sEnte"}};
    // Four rows change: coacher, coachons, coachait and couds. crie already has the reading its
    // infinitive leads to and is not counted.
    QCOMPARE(DictionaryBuilder::verbFormReadings(rows, english), qint64(4));
    // The reading of coach, kotS, serves as the stem and the French ending follows it: e for -er
    // here, then § for -ons and E for -ait.
    QCOMPARE(rows[1].ph, QStringLiteral("kotSe"));
    QCOMPARE(rows[2].ph, QStringLiteral("kotS§"));
    QCOMPARE(rows[3].ph, QStringLiteral("kotSE"));
    QCOMPARE(rows[6].ph, QStringLiteral("s@t")); // an English reading is no model for French ones
    // couds is coud, the stem of coudre, with a silent ending: kudR without its last two phonemes
    // gives ku. cousons does not begin with coud and so keeps its own reading.
    QCOMPARE(rows[8].ph, QStringLiteral("ku"));
    QCOMPARE(rows[9].ph, QStringLiteral("kuz§")); // another stem
    QCOMPARE(rows[11].ph, QStringLiteral("kRi"));
}

void TestRelations::loanNounsInEr()
{
    std::vector<WordRow> rows = {
        row("sniper", "sniper", 1, "snipe"),
        row(QStringLiteral("éther"), QStringLiteral("éther"), 2, "ete"),
        row("boulanger", "boulanger", 3, QStringLiteral("bul@Ze")), // a French noun ending
        row(QStringLiteral("dîner"), QStringLiteral("dîner"), 4, "dine"), // the infinitive as a noun
        row(QStringLiteral("dîner"), QStringLiteral("dîner"), 5, "dine", 0, "VER"),
        row("laissez-passer", "laissez-passer", 6, "lEsepase"), // a compound ending in a verb
        row("passer", "passer", 7, "pase", 0, "VER"),
        row("snipers", "sniper", 1, "snipe"), // a plural takes its singular's reading afterwards
        row("scanner", "scanner", 8, "skanER"), // already right
    };
    // sniper and éther change: the final e of the reading becomes ER, as in snipe to snipER.
    // scanner already ends in ER and is not counted.
    QCOMPARE(DictionaryBuilder::loanNounReadings(rows), qint64(2));
    QCOMPARE(rows[0].ph, QStringLiteral("snipER"));
    QCOMPARE(rows[1].ph, QStringLiteral("etER"));
    QCOMPARE(rows[2].ph, QStringLiteral("bul@Ze"));
    // A verb row with the same spelling shows that the noun is an infinitive, whose ending is
    // sounded e.
    QCOMPARE(rows[3].ph, QStringLiteral("dine"));
    // passer, the part after the hyphen, is among the rows as a verb, so the compound keeps its
    // final e.
    QCOMPARE(rows[5].ph, QStringLiteral("lEsepase"));
    QCOMPARE(rows[7].ph, QStringLiteral("snipe"));
}

// A spelling that belongs to several lemmas arrives with the whole figure in each of its rows.
// Where the figure is divided, the parts add up to it again: 13.8 + 34486.2 = 34500 for est.
void TestRelations::frequencySharedAmongLemmas()
{
    // Figures as the ranked list gives them, one per spelling.
    auto entry
        = [](const char *ortho, const char *lemme, int lemmaId, double freq, const char *cgram, int articleId = -1) {
              WordRow r = row(QString::fromUtf8(ortho), QString::fromUtf8(lemme), lemmaId, QString(), freq,
                              QString::fromUtf8(cgram));
              // An index into the articles vector, with -1 for no article. The noun sens points to
              // article 0 and so to its 90 quotations.
              r.articleId = articleId;
              return r;
          };
    std::vector<LittreEntry> articles(2);
    articles[0].quotationCount = 90; // "sens" the noun, much quoted
    articles[1].quotationCount = 0;
    std::vector<WordRow> rows = {
        entry("est", "être", 1, 34500, "VER"),       entry("est", "est", 2, 34500, "NOM"),
        entry("sont", "être", 1, 20000, "VER"),      entry("sens", "sentir", 3, 276, "VER"),
        entry("sens", "sens", 4, 276, "NOM", 0),     entry("sentir", "sentir", 3, 300, "VER"),
        entry("fatigué", "fatiguer", 5, 40, "VER"),  entry("fatigué", "fatigué", 6, 40, "ADJ"),
        entry("fatiguée", "fatiguer", 5, 20, "VER"), entry("fatiguée", "fatigué", 6, 20, "ADJ"),
        entry("chat", "chat", 7, 50, "NOM"),
    };
    QCOMPARE(DictionaryBuilder::shareFrequencies(rows, articles), qint64(2));
    // the noun without a spelling of its own counts as a word of rank 5,000, no more
    QCOMPARE(rows[1].freq, 13.8);
    QCOMPARE(rows[0].freq, 34486.2);
    // a noun much quoted in its article keeps a fair part
    QCOMPARE(rows[4].freq, 86.96);
    // 86.96 + 189.04 = 276, the figure both rows of sens started with.
    QCOMPARE(rows[3].freq, 189.04);
    // a participle's adjective keeps the whole figure, and so does a lone lemma
    QCOMPARE(rows[7].freq, 40.0);
    // The verb form and the adjective both read 40: for a participle the figure is repeated, not
    // divided.
    QCOMPARE(rows[6].freq, 40.0);
    QCOMPARE(rows[10].freq, 50.0);

    // A spelling of a closed class is that word's ("dans", not the noun
    // "dan"); a noun that is also a rare verb's form is no participle.
    std::vector<WordRow> closed = {
        entry("dans", "dans", 1, 2225, "PRE"),      entry("dans", "dan", 2, 2225, "NOM"),
        entry("dan", "dan", 2, 200, "NOM"),         entry("chose", "chose", 3, 800, "NOM", 0), // much quoted
        entry("choses", "chose", 3, 300, "NOM", 0), entry("chose", "choser", 4, 800, "VER"),
        entry("choses", "choser", 4, 300, "VER"),   entry("choser", "choser", 4, 0, "VER"),
        entry("les", "le", 5, 4600, "ART"),         entry("les", "les", 6, 4600, "PRO"),
    };
    QCOMPARE(DictionaryBuilder::shareFrequencies(closed, articles), qint64(4));
    // the article and the pronoun "les" each keep the whole figure
    QCOMPARE(closed[8].freq, 4600.0);
    QCOMPARE(closed[9].freq, 4600.0);
    // 2211.29 + 13.71 = 2225: the preposition keeps nearly the whole figure and the plural of dan
    // gets the rest.
    QCOMPARE(closed[0].freq, 2211.29);
    QCOMPARE(closed[1].freq, 13.71);
    QCOMPARE(closed[2].freq, 200.0);
    QCOMPARE(closed[3].freq, 727.27);
    // chose is split ten to one: 800 x 10 / 11 = 727.27 and 800 / 11 = 72.73. The shares must come
    // back rounded to two decimals, because QCOMPARE on doubles tolerates far less than 0.01.
    QCOMPARE(closed[5].freq, 72.73);
}

// An article that merely refers to another (Voy. X) gets the senses of X appended to its own text.
// The articles are edited in place and the result counts those extended, here 0 and 2.
void TestRelations::crossReferencesShowTheirSenses()
{
    std::vector<LittreEntry> articles(7);
    articles[0].definition = QStringLiteral("<p><i>adj. démonst.</i></p><p>Voy. CE.</p>");
    articles[1].definition = QStringLiteral("<p><i>(se) adj. démonst.</i></p><p><b>1°</b> Qui montre.</p>");
    articles[2].definition = QStringLiteral("<p><i>(tôst') s. m.</i></p><p>Voy. TOSTE.</p>");
    articles[3].definition = QStringLiteral("<p><i>(tô-st') s. m.</i></p><p>Proposition de boire.</p>");
    articles[4].definition = QStringLiteral("<p><i>(n) s. m.</i></p><p>Voy. INCONNU.</p>");
    articles[5].definition = QStringLiteral("<p><i>(sè-t') adj.</i></p><p>Voy. CET.</p>");
    articles[6].definition = QStringLiteral("<p><i>(sèt) adj.</i></p><p><b>1°</b> </p><p><b>2°</b> </p>");
    // Maps a lower-case headword to indices in articles, while the references are written in
    // capitals: CE has to be looked up as ce. INCONNU has no key, so article 4 stays as it is.
    const QHash<QString, QList<int>> byKey
        = {{"ce", {1}}, {"cette", {0}}, {"toste", {3}}, {"toast", {2}}, {"cet", {6}}};
    QCOMPARE(DictionaryBuilder::resolveCrossReferences(articles, byKey), 2);
    // The target's first paragraph, with its pronunciation and class, is left out; the copy starts
    // at the senses.
    QCOMPARE(articles[0].definition,
             QStringLiteral("<p><i>adj. démonst.</i></p><p>Voy. CE.</p><p><b>1°</b> Qui "
                            "montre.</p>"));
    QCOMPARE(articles[2].definition,
             QStringLiteral("<p><i>(tôst') s. m.</i></p><p>Voy. TOSTE.</p><p>Proposition de boire.</p>"));
    QCOMPARE(articles[4].definition, QStringLiteral("<p><i>(n) s. m.</i></p><p>Voy. INCONNU.</p>"));
    // senses whose text was all quotations are not shown
    QCOMPARE(articles[5].definition, QStringLiteral("<p><i>(sè-t') adj.</i></p><p>Voy. CET.</p>"));
}

// A QCoreApplication is enough, as nothing here draws. The .moc file has to be included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRelations)
#include "tst_relations.moc"
