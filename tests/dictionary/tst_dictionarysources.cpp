/*
 * Tests how a thesaurus and a dictionary of articles are read and made ready for database tables.
 * StardictReader yields index entries and the markup of their articles, LittreEntry splits that
 * markup into header, senses, quotations, locutions and opposites, and DictionaryBuilder settles
 * which headwords belong to an article and which words a quotation holds. ThesaurusReader has to
 * be loaded before its senses are ordered or its synonyms asked for. Author names and the escaping
 * of table fields are checked as plain functions from input to output. The tests share no state,
 * as each builds its own readers and input, so one can be run alone or in another order.
 */
#include "authornames.h"
#include "dictionarybuilder.h"
#include "littreentry.h"
#include "stardictreader.h"
#include "tablewriter.h"
#include "thesaurusreader.h"

#include <QtTest>

// The path is put together at compile time from adjacent string literals, so the argument must be
// a literal and LEXISCAN_FIXTURES_DIR must be defined as a quoted string by the build.
#define FIXTURE(name) QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionary/" name)

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test: it fills the table for the slot of the same name, which then runs once for
// each row. Renaming one of such a pair without the other leaves the test without its rows.
class TestDictionarySources : public QObject
{
    Q_OBJECT

private slots:
    void thesaurus();
    void stardictIndex();
    void stardictMissingFile();
    void articleSensesAndEtymology();
    void articleQuotationsLeaveOutTheHistory();
    void articleLocutionsAndProverbs();
    void articleTextAfterAQuotation();
    void articleLongFirstSenseIsWhole();
    void articleOfOneUnnumberedSense();
    void articleTableOfSensesIsNoSense();
    void articleLongHeaderKeepsItsClass();
    void articleOpposites();
    void headwordOfTheArticle_data();
    void headwordOfTheArticle();
    void headwordsInTheirPlace_data();
    void headwordsInTheirPlace();
    void quotationWords_data();
    void quotationWords();
    void thesaurusSensesOfTheRowsClass();
    void thesaurusEverydaySenseFirst();
    void authorNames_data();
    void authorNames();
    void tableFieldEscapes_data();
    void tableFieldEscapes();
};

void TestDictionarySources::thesaurus()
{
    ThesaurusReader t;
    // A failed QVERIFY or QCOMPARE returns from the slot at once, so the lines below don't run on
    // a reader that failed to load.
    QVERIFY(t.load(FIXTURE("thes-cut.dat")));
    QCOMPARE(t.size(), 7);
    const QStringList chat = t.synonyms(QStringLiteral("chat"));
    // both senses, in order, without repeats, trailing blanks trimmed
    QCOMPARE(chat.mid(0, 6), (QStringList{QStringLiteral("félin"), "matou", "chaton", "minou", "minet", "mistigri"}));
    // The comparison above sees the first six synonyms. This count runs over the whole list, so a
    // word that a later sense brings in again would show here as 2.
    QCOMPARE(chat.count(QStringLiteral("félin")), 1);
    QVERIFY(chat.contains(QStringLiteral("chatonne")));
    QVERIFY(t.synonyms(QStringLiteral("gris")).contains(QStringLiteral("marron clair")));
    // A key of several words is looked up as a whole, not word by word.
    QCOMPARE(t.synonyms(QStringLiteral("porter au crédit")),
             (QStringList{QStringLiteral("créditer"), QStringLiteral("reconnaître")}));
    // A headword that the thesaurus lacks gives an empty list, so callers need no separate test
    // for it.
    QVERIFY(t.synonyms(QStringLiteral("inconnu")).isEmpty());
}

void TestDictionarySources::thesaurusEverydaySenseFirst()
{
    ThesaurusReader t;
    // The text has the encoding on its first line, then a headword with its number of senses, then
    // one line per sense: a class label in parentheses followed by the synonyms. Here "jour|2"
    // announces the two "(Nom)" lines.
    t.loadFromText(QStringLiteral("UTF-8\njour|2\n(Nom)|lucarne|vasistas\n(Nom)|journée|date|lumière\n"));
    // Words missing from the hash, such as "lumière" and "vasistas", get 0.0 from value().
    const QHash<QString, double> frequency{{QStringLiteral("journée"), 120}, {"date", 40}, {"lucarne", 1}};
    // Whole senses change places, not single words. The sense with "journée" (120) and "date" (40)
    // moves ahead of the one with "lucarne" (1), and "lumière" goes along with it: at 0 it still
    // comes before "lucarne". Inside a sense the order of the source is kept.
    t.orderSenses([&](const QString &w) { return frequency.value(w); });
    QCOMPARE(t.synonyms(QStringLiteral("jour")),
             (QStringList{QStringLiteral("journée"), "date", QStringLiteral("lumière"), "lucarne", "vasistas"}));
}

void TestDictionarySources::stardictIndex()
{
    StardictReader r;
    QVERIFY(r.open(FIXTURE("littre-cut.idx"), FIXTURE("littre-cut.dict.dz")));
    // The cast gives both arguments of QCOMPARE the same type. As a wrong count ends the test
    // here, front() and the indexes 3 and 4 below are within range.
    QCOMPARE(int(r.entries().size()), 5);
    const StardictReader::Entry &first = r.entries().front();
    QCOMPARE(first.headword, QStringLiteral("ACCOUCHÉE"));
    QVERIFY(r.text(first).startsWith(QStringLiteral("<i><small>(a-kou-chée)</small></i>")));
    // two headwords of one article point to the same text
    QCOMPARE(r.entries()[3].headword, QStringLiteral("FRÉQUENT"));
    QCOMPARE(r.entries()[4].headword, QStringLiteral("FRÉQUENT, ENTE"));
    QCOMPARE(r.entries()[3].offset, r.entries()[4].offset);
    // Reading through the second entry must give the full article as well, since the offset it
    // shares is all that leads to the text.
    QVERIFY(r.text(r.entries()[4]).contains(QStringLiteral("Lat. frequens.")));
}

void TestDictionarySources::stardictMissingFile()
{
    StardictReader r;
    QString error;
    // Failure is told by the return value, and the reason is written through the last argument.
    // That argument may be left out, as the other calls of open() here do.
    QVERIFY(!r.open(FIXTURE("missing.idx"), FIXTURE("missing.dict.dz"), &error));
    QVERIFY(!error.isEmpty());
}

// Fetches the markup of one fixture article for the parser tests. It opens the files again on each
// call and takes the first entry whose headword is equal, case and accents included: "FRÉQUENT"
// finds that entry and not "FRÉQUENT, ENTE". If the files don't open or no entry matches, the
// result is empty, and the caller's checks on the parsed entry then fail.
static QString article(const QString &headword)
{
    StardictReader r;
    if (!r.open(FIXTURE("littre-cut.idx"), FIXTURE("littre-cut.dict.dz")))
        return {};
    for (const StardictReader::Entry &e : r.entries())
        if (e.headword == headword)
            return r.text(e);
    return {};
}

void TestDictionarySources::articleSensesAndEtymology()
{
    const LittreEntry e = LittreEntry::parse(article(QStringLiteral("FRÉQUENT")));
    // The header becomes the first paragraph of the definition. QVERIFY2 prints the whole
    // definition on failure, because a bare "false" would not show which part went wrong.
    QVERIFY2(e.definition.startsWith(QStringLiteral("<p><i>(fré-kan, kan-t') adj.</i></p>")), qPrintable(e.definition));
    QVERIFY(
        e.definition.contains(QStringLiteral("<p><b>1°</b> Qui arrive plusieurs fois. De fréquentes entrevues.</p>")));
    // The pattern stops before the closing tag, so it tests how the second sense begins and leaves
    // its end open. The locution about breathing is tested among the expressions instead.
    QVERIFY(e.definition.contains(QStringLiteral("<p><b>2°</b> Terme de médecine.")));
    // quotations are not part of the senses
    QVERIFY(!e.definition.contains(QStringLiteral("censures")));
    // The etymology has its own field and comes without tags or a section heading.
    QCOMPARE(e.etymology, QStringLiteral("Lat. frequens."));
}

void TestDictionarySources::articleQuotationsLeaveOutTheHistory()
{
    const LittreEntry e = LittreEntry::parse(article(QStringLiteral("FRÉQUENT")));
    // one quotation in the senses, four in the historical section
    QCOMPARE(int(e.quotations.size()), 1);
    // The count above must be right before index 0 is read. Author and work are separate fields,
    // with the author still abbreviated as in the source; authornames::fullName is what expands
    // such forms.
    QCOMPARE(e.quotations[0].author, QStringLiteral("MOL."));
    QCOMPARE(e.quotations[0].work, QStringLiteral("Mis. III, 5"));
    QVERIFY(e.quotations[0].text.startsWith(QStringLiteral("Vos fréquentes leçons")));
    // No markup may be left in the quotation's text, so the search is for the bare "<" and not for
    // one particular tag.
    QVERIFY(!e.quotations[0].text.contains(QLatin1Char('<')));
}

void TestDictionarySources::articleLocutionsAndProverbs()
{
    const LittreEntry fr = LittreEntry::parse(article(QStringLiteral("FRÉQUENT")));
    // A locution is kept together with its explanation as one string, and it is not repeated as a
    // sense.
    QCOMPARE(fr.expressions,
             QStringList{QStringLiteral("Respiration fréquente, mouvements de respiration plus accélérés que dans "
                                        "l'état normal.")});
    const LittreEntry acc = LittreEntry::parse(article(QStringLiteral("ACCOUCHÉE")));
    QCOMPARE(acc.expressions.size(), 2);
    QVERIFY(acc.expressions[0].startsWith(QStringLiteral("Elle est parée comme une accouchée, se dit")));
    // This article has two locutions and no quotation, so finding locutions must not depend on a
    // quotation standing next to them.
    QVERIFY(acc.quotations.empty());
}

void TestDictionarySources::articleTextAfterAQuotation()
{
    // Cut from the article CHAT: the remark after the quotation belongs to
    // the locution it illustrates, not to the sense before it.
    const QString markup = QStringLiteral(
        "<i><small>(cha) s. m.</small></i>\n\n<b>1°</b> Animal domestique.\n"
        "    Acheter chat en poche, conclure une affaire sans examen. \n"
        "<span foreground=\"#0000CD\">Vous êtes-vous mis en tête...</span>, <span foreground=\"#B22222\">MOL."
        "</span>, <span foreground=\"#556B2F\">Pourc. II, 7</span>. On dit dans le même sens : acheter le chat "
        "pour le lièvre.\n");
    // The line indented by four spaces starts a locution. The three spans after it give the text,
    // author and work of one quotation and are taken out, along with the commas between them and
    // the full stop after the last. What follows is then joined to the locution with a single
    // space: "...sans examen." and "On dit dans le même sens...".
    const LittreEntry e = LittreEntry::parse(markup);
    QCOMPARE(e.definition, QStringLiteral("<p><i>(cha) s. m.</i></p><p><b>1°</b> Animal domestique.</p>"));
    QCOMPARE(e.expressions,
             QStringList{QStringLiteral("Acheter chat en poche, conclure une affaire sans examen. "
                                        "On dit dans le même sens : acheter le chat pour le lièvre.")});
    QCOMPARE(int(e.quotations.size()), 1);
}

void TestDictionarySources::articleLongFirstSenseIsWhole()
{
    // Cut from TRAVAIL: a long technical first sense, the common sense
    // far down. The first is whole, the later ones by their first sentence.
    QString markup = QStringLiteral("<i><small>(tra-vall) s. m.</small></i>\n\n<b>1°</b> Nom donné à des machines");
    // Each round adds 12 characters, 960 in all. With the 24 before and the 25 after, the first
    // sense is 1009 characters long and has no sentence end before its last character, so a cut by
    // length would show while a cut at the first sentence would not.
    for (int i = 0; i < 80; ++i)
        markup += QStringLiteral(" et machines");
    markup += QStringLiteral(" pour les grands animaux.\n\n<b>2°</b> Soins et soucis de l'ambition.\n\n"
                             "<b>3°</b> Peine qu'on prend pour faire quelque chose. Le travail du corps. Le travail de "
                             "l'esprit. Il est accablé de travail, il a trop de travail, il a beaucoup à faire.\n");
    const LittreEntry e = LittreEntry::parse(markup);
    QVERIFY2(e.definition.contains(QStringLiteral("pour les grands animaux.</p>")), qPrintable(e.definition));
    QVERIFY(e.definition.contains(QStringLiteral("<p><b>2°</b> Soins et soucis de l'ambition.</p>")));
    QVERIFY(e.definition.contains(QStringLiteral("<p><b>3°</b> Peine qu'on prend pour faire quelque chose.</p>")));
    // The word stands in the last sentence of sense 3, so finding it would mean that a later sense
    // was taken whole.
    QVERIFY(!e.definition.contains(QStringLiteral("accablé")));
    // The first sense uses 1009 of these 1600 characters; the rest leaves room for the header, the
    // tags and the first sentences of the other senses.
    QVERIFY(e.definition.size() <= 1000 + 600);
}

void TestDictionarySources::articleOfOneUnnumberedSense()
{
    // Cut from BONJOUR: the only sense is not numbered and indented like
    // the locutions that follow it.
    const QString markup = QStringLiteral(
        "<i><small>(bon-jour) s. m.</small></i>\n"
        "    Terme de salutation. Je vous souhaite le bonjour. \n"
        "<span foreground=\"#0000CD\">Et je vais lui donner le bonjour seulement</span>, <span foreground=\"#B22222\">"
        "MOL.</span>, <span foreground=\"#556B2F\">Tart. I, 3</span>.\n"
        "    Elliptiquement. Bonjour, monsieur. Bonjour à monsieur le docteur. \n");
    // With no numbered sense present, the first indented paragraph is read as the sense and the
    // next one as a locution. The first keeps both its sentences, as the first sense of an article
    // is not shortened.
    const LittreEntry e = LittreEntry::parse(markup);
    QCOMPARE(e.definition,
             QStringLiteral("<p><i>(bon-jour) s. m.</i></p><p>Terme de salutation. Je vous souhaite le "
                            "bonjour.</p>"));
    QCOMPARE(e.expressions,
             QStringList{QStringLiteral("Elliptiquement. Bonjour, monsieur. Bonjour à monsieur le docteur.")});
    // The pronunciation is what stands between the parentheses of the header, without them and
    // without the class that follows.
    QCOMPARE(e.pronunciation, QStringLiteral("bon-jour"));
}

void TestDictionarySources::articleTableOfSensesIsNoSense()
{
    // Cut from AME: long articles open with a table of their senses in
    // small type, then the senses themselves.
    QString markup = QStringLiteral("<i><small>(â-m') s. f.</small></i>\n<small>\n<b>1°</b> Principe de vie.\n"
                                    "<b>2°</b> Le principe immatériel de la vie, l'âme après la mort.\n"
                                    "<b>3°</b> L'ensemble des facultés morales et intellectuelles.</small>\n\n"
                                    "<b>1°</b> Principe de vie. Les anciens philosophes admettaient une âme");
    // Adds 720 characters to the second sentence of the real first sense. The table's entry for
    // the same sense ends at "Principe de vie.", so the words "Les anciens" tell which of the two
    // was taken.
    for (int i = 0; i < 60; ++i)
        markup += QStringLiteral(" raisonnable");
    markup += QStringLiteral(".\n\n<b>2°</b> Le principe immatériel de la vie, l'âme après la mort. L'immortalité de "
                             "l'âme.\n\n<b>3°</b> L'ensemble des facultés morales et intellectuelles. L'aliment de "
                             "l'âme, c'est la vérité et la justice.\n");
    const LittreEntry e = LittreEntry::parse(markup);
    QVERIFY2(e.definition.startsWith(QStringLiteral("<p><i>(â-m') s. f.</i></p><p><b>1°</b> Principe de vie. Les "
                                                    "anciens")),
             qPrintable(e.definition));
    // Neither the tag of the header nor that of the table may get into the definition.
    QVERIFY(!e.definition.contains(QStringLiteral("small")));
    // the later senses as the table names them
    QVERIFY(e.definition.contains(QStringLiteral("<p><b>3°</b> L'ensemble des facultés morales et "
                                                 "intellectuelles.</p>")));
    // The markup holds this number twice, once in the table and once in the body. A count of 2
    // would mean that the table was read as senses too.
    QCOMPARE(e.definition.count(QStringLiteral("<b>1°</b>")), 1);
}

void TestDictionarySources::articleLongHeaderKeepsItsClass()
{
    // Cut from BON, BONNE: the pronunciation note is longer than the
    // header shown; the class after it decides which homograph comes first.
    const QString markup = QStringLiteral(
        "<i><small>(bon, bo-n'. L'n ne se lie pas quand bon n'est pas devant son substantif : il est bon et brave, "
        "dites : bon et brave ; mais l'n se lie quand bon est devant son substantif : un bon ami, dites : un bo-n "
        "ami ; au pluriel l's se lie : de bons amis, dites : de bon-z amis) adj.</small></i>\n\n"
        "<b>1°</b> Qui réunit les qualités de son espèce.\n");
    const LittreEntry e = LittreEntry::parse(markup);
    // The header field keeps the class at its end however long the note before it is; the
    // shortened form is what goes into the definition.
    QVERIFY(e.header.endsWith(QStringLiteral(") adj.")));
    // Cuts out the header paragraph up to the closing tag. The opening "<p><i>" is still in it,
    // which is why the size check below allows some characters beyond kHeaderLimit: those tags
    // take 6.
    const QString shown = e.definition.left(e.definition.indexOf(QStringLiteral("</i>")));
    QVERIFY2(shown.endsWith(QStringLiteral(") adj.")), qPrintable(shown));
    QVERIFY(shown.size() <= LittreEntry::kHeaderLimit + 10);
    // cut from BATTRE: the conjugation comes between the pronunciation and the class
    const QString battre = LittreEntry::shortHeader(QStringLiteral(
        "(ba-tr'), je bats, tu bats, il bat, nous battons, vous battez, ils battent ; je battais ; je battis, nous "
        "battîmes ; je battrai ; je battrais ; bats, battons, battez ; que je batte ; que je battisse ; battant ; "
        "battu. v. a."));
    // The conjugation gives way to an ellipsis and the class after it is kept, so the cut falls in
    // the middle of the header and not at its end.
    QVERIFY2(battre.endsWith(QStringLiteral("… v. a.")), qPrintable(battre));
    // The limit covers the whole result, with the ellipsis and the class counted in.
    QVERIFY(battre.size() <= LittreEntry::kHeaderLimit);
    // cut from IRRÉMÉDIABLE: a parenthesis inside the pronunciation note
    const QString irremediable = LittreEntry::shortHeader(QStringLiteral(
        "(i-rré-mé-di-a-bl'. Ce n'est que dans les derniers tirages de sa dernière édition que l'Académie a mis un "
        "accent à ré, sa règle étant de mettre un accent aux mots ainsi composés, bien que les simples n'en aient "
        "point (remédier) ; mais cette règle n'est pas fort bonne ; il n'y a aucune raison pour changer l'accent, et "
        "beaucoup en effet ne le prononcent pas), adj."));
    // The note has to be closed by its own parenthesis, the one before ", adj.". Taking the ")" of
    // "(remédier)" for it would leave "; mais cette règle..." to be read as the text after the
    // note.
    QVERIFY2(irremediable.endsWith(QStringLiteral("…), adj.")), qPrintable(irremediable));
    QVERIFY(irremediable.size() <= LittreEntry::kHeaderLimit);
    // cut from SOURDRE: the class written "v.n." ends the conjugation
    const QString sourdre = LittreEntry::shortHeader(QStringLiteral(
        "(sour-dr'), il sourd, ils sourdent ; il sourdait ; il sourdit ; il sourdra ; il sourdrait ; qu'il sourde ; "
        "qu'il sourdît ; sourdant ; point de participe passé, v.n."));
    // Here a comma comes before the class and no space parts its two letters, so the search can't
    // rely on the spelling "v. n." alone.
    QVERIFY2(sourdre.endsWith(QStringLiteral("… v.n.")), qPrintable(sourdre));
    // cut from FUIR: no class in the header, which is only cut
    const QString fuir = LittreEntry::shortHeader(QStringLiteral(
        "(fuir), je fuis, nous fuyons, vous fuyez, ils fuient ; je fuyais, nous fuyions, vous fuyiez ; je fuis, nous "
        "fuîmes ; je fuirai ; je fuirais ; fuis, qu'il fuie, fuyons, fuyez ; que je fuie, que nous fuyions, que vous "
        "fuyiez ; que je fuisse, que nous fuissions ; fuyant ; fui."));
    // U+2026 is the ellipsis character. With no class to keep, nothing may follow it.
    QVERIFY2(fuir.endsWith(QChar(0x2026)), qPrintable(fuir));
}

void TestDictionarySources::articleOpposites()
{
    // Cut from PROPRE and TAILLIS.
    const LittreEntry propre = LittreEntry::parse(QStringLiteral(
        "<i><small>(pro-pr') adj.</small></i>\n\n<b>13°</b> Net, par une extension facile du sens de bien rangé, de "
        "soigné ; il est opposé à sale. Cet escalier n'est pas propre.\n"));
    // The opposite ends with its sentence: "sale" is taken and "Cet escalier" is not.
    QCOMPARE(propre.opposites, QStringList{QStringLiteral("sale")});
    const LittreEntry taillis = LittreEntry::parse(QStringLiteral(
        "<i><small>(ta-lli) s. m.</small></i>\n    Bois que l'on coupe ; il est opposé à la futaie. On distingue\n"));
    // The article is dropped, so "à la futaie" gives "futaie", a form that can be looked up as a
    // headword.
    QCOMPARE(taillis.opposites, QStringList{QStringLiteral("futaie")});
    // Cut from CHARNEL, ALTRUISME and ABSOLU: a gloss, "est opposé à", "le
    // contraire de"; "contraire à" means against and names no opposite.
    const LittreEntry charnel = LittreEntry::parse(
        QStringLiteral("<i><small>(char-nèl) adj.</small></i>\n\n<b>1°</b> Qui est de la chair. \n\n<b>2°</b> Charnel, "
                       "opposé à spirituel. Le sens charnel de l'Écriture.\n"));
    // The phrase works without a verb before it too: "Charnel, opposé à spirituel" gives
    // "spirituel".
    QCOMPARE(charnel.opposites, QStringList{QStringLiteral("spirituel")});
    const LittreEntry altruisme = LittreEntry::parse(QStringLiteral(
        "<i><small>(al-tru-i-sm') s. m.</small></i>\n    Amour d'autrui. L'altruisme est opposé à l'égoïsme.\n"));
    // An elided article is dropped like a full one: "l'égoïsme" gives "égoïsme".
    QCOMPARE(altruisme.opposites, QStringList{QStringLiteral("égoïsme")});
    const LittreEntry against = LittreEntry::parse(QStringLiteral(
        "<i><small>(a-bu-zif) adj.</small></i>\n    Qui est contraire à la grammaire. Le contraire de relatif.\n"));
    // The list must hold exactly one word. Had "contraire à la grammaire" been read as an
    // opposite, "grammaire" would stand in it as well.
    QCOMPARE(against.opposites, QStringList{QStringLiteral("relatif")});
}

// Each row gives the word looked up, all headwords whose index entries lead to one article, and
// the pronunciation printed in that article. The expected value says whether the article is really
// about the word looked up, which the index alone can't tell.
void TestDictionarySources::headwordOfTheArticle_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<QString>("pronunciation");
    QTest::addColumn<bool>("matches");
    // index entries of the source that point to another word's article
    QTest::newRow("acheter points to bath") << "acheter" << QStringList{"acheter", "bath"} << "bat'" << false;
    QTest::newRow("bath itself") << "bath" << QStringList{"acheter", "bath"} << "bat'" << true;
    QTest::newRow("terre points to défléchi") << "terre" << QStringList{"deflechi", QStringLiteral("défléchi"), "terre"}
                                              << QStringLiteral("dé-flé-chi, chie") << false;
    QTest::newRow("unaccented copy of terré")
        << "terre" << QStringList{"terre", QStringLiteral("terré")} << QStringLiteral("tè-ré, rée") << false;
    // Same headwords and pronunciation as the row before; the key alone differs and turns the
    // result round. The final "é" sound in "tè-ré" speaks for "terré" and against "terre".
    QTest::newRow("terré itself") << QStringLiteral("terré") << QStringList{"terre", QStringLiteral("terré")}
                                  << QStringLiteral("tè-ré, rée") << true;
    QTest::newRow("letters share the article of x") << "c" << QStringList{"c", "d", "x"} << "iks'" << false;
    // The pronunciation covers just the last word of the locution, and the key is accepted all the
    // same.
    QTest::newRow("locution and its word")
        << "a reculons" << QStringList{"a reculons", "reculons"} << "re-ku-lon" << true;
    QTest::newRow("circumflex left out is today's spelling")
        << "huitrier" << QStringList{"huitrier", QStringLiteral("huîtrier")} << QStringLiteral("ui-tri-é") << true;
    // Two pronunciations joined by "ou" stand in one field: "ko-lo-ka-z'" fits "colocase" and
    // "kolo-ka-zie" fits "colocasie". The key has to fit one of them, not both.
    QTest::newRow("variant spelled with c for k")
        << "colocase" << QStringList{"colocase", "colocasie"} << "ko-lo-ka-z' ou kolo-ka-zie" << true;
    QTest::newRow("one headword") << "chat" << QStringList{"chat"} << "cha" << true;
    // The accented key is accepted although its plain copy "frequent" stands in the same list.
    QTest::newRow("accented and plain headword")
        << QStringLiteral("fréquent") << QStringList{"frequent", QStringLiteral("fréquent")}
        << QStringLiteral("fré-kan") << true;
}

void TestDictionarySources::headwordOfTheArticle()
{
    // The names and types must be those given to addColumn in the _data slot; Qt Test checks them
    // at run time, not when compiling.
    QFETCH(QString, key);
    QFETCH(QStringList, heads);
    QFETCH(QString, pronunciation);
    QFETCH(bool, matches);
    QCOMPARE(DictionaryBuilder::headwordMatches(key, heads, pronunciation), matches);
}

// Here the neighbouring articles are the evidence instead of the pronunciation: a headword is kept
// if it fits the alphabetical place where the article stands.
void TestDictionarySources::headwordsInTheirPlace_data()
{
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<QStringList>("around"); // the headwords of the articles before and after
    QTest::addColumn<QStringList>("placed");
    QTest::newRow("cicatriser points to frère") << QStringList{"cicatriser", "frere", QStringLiteral("frère")}
                                                << QStringList{QStringLiteral("fréquenter"), QStringLiteral("frérot")}
                                                << QStringList{"frere", QStringLiteral("frère")};
    // "In place" is looser than lying strictly between the neighbours. Without accents "paix"
    // sorts after "paitre", as x follows t, yet it is kept. Comparing raw characters would not do
    // either: "frere" in the row above would then come before "fréquenter", as e sorts before é.
    QTest::newRow("racloire points to paix")
        << QStringList{"paix", "racloire"} << QStringList{"paisson", QStringLiteral("paître")} << QStringList{"paix"};
    QTest::newRow("acheter points to bath")
        << QStringList{"acheter", "bath"} << QStringList{"batelier", "bathymetrie"} << QStringList{"bath"};
    // Without neighbours there is no evidence, and the result is empty rather than the full list.
    QTest::newRow("no neighbour known") << QStringList{"acheter", "bath"} << QStringList{} << QStringList{};
}

void TestDictionarySources::headwordsInTheirPlace()
{
    QFETCH(QStringList, heads);
    QFETCH(QStringList, around);
    QFETCH(QStringList, placed);
    // The headwords that are kept stay in the order of the input list.
    QCOMPARE(DictionaryBuilder::headsInPlace(heads, around), placed);
}

void TestDictionarySources::quotationWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // Words come out in lower case ("Il" gives "il") and in the order of the text.
    QTest::newRow("accented words are whole")
        << QStringLiteral("Il a réduit à rien l'été")
        << QStringList{"il", "a", QStringLiteral("réduit"), QStringLiteral("à"), "rien", QStringLiteral("été")};
    // The elided word goes as a whole, not just its last letter: "Qu'" and "jusqu'" leave nothing,
    // while "l'aube" gives "aube".
    QTest::newRow("elisions leave no letter") << QStringLiteral("Qu'il parle d'amour, jusqu'à l'aube")
                                              << QStringList{"il", "parle", "amour", QStringLiteral("à"), "aube"};
    // The set of known forms used by the test doesn't hold this word, so keeping it whole is up to
    // quotationWords itself.
    QTest::newRow("inner apostrophe kept")
        << QStringLiteral("aujourd'hui") << QStringList{QStringLiteral("aujourd'hui")};
    QTest::newRow("hyphenated words") << QStringLiteral("dit-il, peut-être")
                                      << QStringList{"dit", "il", QStringLiteral("peut-être")};
}

void TestDictionarySources::quotationWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    // A hyphenated word stays whole if this set holds it. "peut-être" is in it, while "dit-il" is
    // not and is split into "dit" and "il".
    const QSet<QString> forms{QStringLiteral("peut-être")};
    QCOMPARE(DictionaryBuilder::quotationWords(text, forms), words);
}

void TestDictionarySources::thesaurusSensesOfTheRowsClass()
{
    ThesaurusReader t;
    QVERIFY(t.load(FIXTURE("thes-cut.dat")));
    // classes as the dictionary knows them
    const QHash<QString, QStringList> classes{{"aise", {"NOM", "ADJ"}}, {QStringLiteral("facilité"), {"NOM"}},
                                              {"toilettes", {"NOM"}},   {"cabinet", {"NOM"}},
                                              {"latrines", {"NOM"}},    {"content", {"NOM", "ADJ"}},
                                              {"ravi", {"ADJ", "VER"}}, {"altier", {"ADJ"}},
                                              {"hautain", {"ADJ"}},     {"orgueilleux", {"NOM", "ADJ"}}};
    // The answer has three values: 1 if the word is known with that class, 0 if it is known
    // without it, and -1 if it is unknown. An unknown word must not look like a refused one,
    // because the reader then decides by the label of the sense.
    auto isOfClass = [&](const QString &item, const QString &cls) {
        return classes.contains(item) ? (classes.value(item).contains(cls) ? 1 : 0) : -1;
    };
    // "facilité" is known as a noun only and drops out, while "aise" and "content" have both
    // classes and so appear in this list and in the noun list below.
    QCOMPARE(t.synonyms(QStringLiteral("heureux"), QStringLiteral("ADJ"), isOfClass),
             (QStringList{"aise", "content", "ravi"}));
    // "gai" is unknown and the sense names two classes: left out
    QCOMPARE(t.synonyms(QStringLiteral("heureux"), QStringLiteral("NOM"), isOfClass),
             (QStringList{"aise", QStringLiteral("facilité"), "toilettes", "cabinet", "latrines", "content"}));
    // No synonym of the wrong class is offered in place of a missing one: the list stays empty.
    QCOMPARE(t.synonyms(QStringLiteral("fier"), QStringLiteral("VER"), isOfClass), QStringList{});
    QCOMPARE(t.synonyms(QStringLiteral("fier"), QStringLiteral("ADJ"), isOfClass),
             (QStringList{"altier", "hautain", "orgueilleux"}));
    // unknown words of a sense of one class are kept
    QCOMPARE(t.synonyms(QStringLiteral("chat"), QStringLiteral("NOM"), isOfClass).size(), 11);
    // the senses of the noun "fin" run into those of "joli": "mort", an
    // adjective too, is read as the nouns around it
    const QHash<QString, QStringList> more{{QStringLiteral("élégant"), {"ADJ", "NOM"}},
                                           {"chic", {"ADJ", "NOM"}},
                                           {"coquet", {"ADJ", "NOM"}},
                                           {"limite", {"ADJ", "NOM"}},
                                           {"terme", {"NOM"}},
                                           {"terminaison", {"NOM"}},
                                           {"queue", {"NOM"}},
                                           {"mort", {"ADJ", "NOM"}},
                                           {"aboutissement", {"NOM"}},
                                           {"plaisant", {"ADJ", "NOM"}},
                                           {"ravissant", {"ADJ"}}};
    // Same three answers as isOfClass, taken from the second table. A word missing from that table
    // counts as unknown here even if the first one has it.
    auto isOfClass2 = [&](const QString &item, const QString &cls) {
        return more.contains(item) ? (more.value(item).contains(cls) ? 1 : 0) : -1;
    };
    // Having both classes is not enough to be left out: "limite" is listed as adjective and noun
    // like "mort", yet it stays.
    QCOMPARE(t.synonyms(QStringLiteral("joli"), QStringLiteral("ADJ"), isOfClass2),
             (QStringList{QStringLiteral("élégant"), "chic", "coquet", "limite", "plaisant", "ravissant"}));
    // One label may name several classes, and they come back as the short codes that synonyms() is
    // asked with, in the order of the label. A label naming no class gives an empty list, not an
    // error.
    QCOMPARE(ThesaurusReader::labelClasses(QStringLiteral("(Adjectif Nom)")), (QStringList{"ADJ", "NOM"}));
    QVERIFY(ThesaurusReader::labelClasses(QStringLiteral("(?)")).isEmpty());
}

void TestDictionarySources::authorNames_data()
{
    QTest::addColumn<QString>("abbreviated");
    QTest::addColumn<QString>("full");
    // The rows are of two kinds: abbreviations that have a listed full name, and names without
    // one, which are just put into ordinary case.
    QTest::newRow("table") << "VOLT."
                           << "Voltaire";
    QTest::newRow("table with initials") << "J. J. ROUSS."
                                         << "Jean-Jacques Rousseau";
    QTest::newRow("table accented") << QStringLiteral("SÉV.") << QStringLiteral("Madame de Sévigné");
    QTest::newRow("unknown in ordinary case") << "LA HARPE"
                                              << "La Harpe";
    // The particle "de" stays in lower case inside a name, while "La" at the start of the row
    // above gets a capital.
    QTest::newRow("unknown with particle") << "MADEMOISELLE DE GOURNAY"
                                           << "Mademoiselle de Gournay";
}

void TestDictionarySources::authorNames()
{
    QFETCH(QString, abbreviated);
    QFETCH(QString, full);
    QCOMPARE(authornames::fullName(abbreviated), full);
}

void TestDictionarySources::tableFieldEscapes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "chat" << QByteArray("chat");
    // Tab and line feed part the fields and rows of the file, so inside a field each is written as
    // two bytes, a backslash and a letter.
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tb");
    QTest::newRow("line feed") << "a\nb" << QByteArray("a\\nb");
    // In memory the field has three characters and the result four bytes: the backslash is
    // doubled, or the server would read it together with the "b" as an escape.
    QTest::newRow("backslash") << "a\\b" << QByteArray("a\\\\b");
    // "é" must be the single byte E9, not the two bytes of UTF-8. The hex escape in the literal
    // ends before "t", which is not a hex digit.
    QTest::newRow("latin1") << QStringLiteral("été") << QByteArray("\xe9t\xe9");
    // "œ" has no place in ISO 8859-1 but is byte 9C in Windows-1252, so a plain Latin-1 conversion
    // would lose it.
    QTest::newRow("windows-1252 ligature") << QStringLiteral("cœur") << QByteArray("c\x9cur");
}

// Table files are read by LOAD DATA INFILE with its default escapes, in the
// server's latin1 (Windows-1252).
void TestDictionarySources::tableFieldEscapes()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TableWriter::escapeField(field), bytes);
}

// Creates a QCoreApplication, so the tests run without a display. The .moc file has to be included
// after the class, because a class with Q_OBJECT declared in a .cpp file gets its meta-object code
// that way.
QTEST_GUILESS_MAIN(TestDictionarySources)
#include "tst_dictionarysources.moc"
