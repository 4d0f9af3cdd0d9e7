/*
 * Expands single lines of a .dic file with the affix rules of a small French fixture and checks
 * the forms, lemmas, morphology fields and symbol marks that come out. The wordclass functions,
 * which read such fields, are then checked from tables: whether a form is a word, which classes it
 * has and which gender. The expander is loaded once, before the tests, and is not changed
 * afterwards, so the tests do not depend on each other. The wordclass tables use fields written by
 * hand and need no expansion.
 */
#include "affixexpander.h"
#include "wordclass.h"

#include <QtTest>

class TestAffixExpander : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void expansion_data();
    void expansion();
    void morphologyFollowsTheAffix();
    void needAffixStemIsNoWord();
    void unitPrefixMakesWords();
    void unitSymbolStemIsNoWord();
    void words_data();
    void words();
    void classes_data();
    void classes();
    void gender_data();
    void gender();

private:
    // form -> the affix fields of that form, for one .dic line
    QMultiHash<QString, QStringList> expand(const QString &line) const;
    // Shared by the tests. expand() is const and calls expandLine() on it, so expanding a line
    // cannot change the loaded rules.
    AffixExpander m_expander;
};

void TestAffixExpander::initTestCase()
{
    // The folder is a string literal set by the build, which the compiler joins to the rest of the
    // path. If the rules do not load, QTest runs none of the tests.
    QVERIFY(m_expander.loadAffixes(QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionary/fr-cut.aff")));
}

// One form can come out of several rules with different fields, so a multi-hash keeps each
// analysis apart. value() gives one of them, the last inserted; values() gives them all.
QMultiHash<QString, QStringList> TestAffixExpander::expand(const QString &line) const
{
    QMultiHash<QString, QStringList> out;
    for (const AffixExpander::Form &f : m_expander.expandLine(line))
        out.insert(f.form, f.morph);
    return out;
}

void TestAffixExpander::expansion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QString>("lemma");
    QTest::newRow("noun with feminine") << "chat/F+() po:nom" << QStringList{"chat", "chats", "chatte", "chattes"}
                                        << "chat";
    QTest::newRow("noun plural only") << "chatière/S.() po:nom is:fem" << QStringList{"chatière", "chatières"}
                                      << "chatière";
    QTest::newRow("invariable in s") << "gris/F.() po:nom po:adj" << QStringList{"gris", "grise", "grises"} << "gris";
    // The list is what the cut affix file yields, not the whole conjugation. Adding rules to the
    // fixture means adding their forms here, since the comparison is exact.
    QTest::newRow("first group verb") << "parler/a0p+() po:v1_itnq__a"
                                      << QStringList{"parler",  "parlant", "parle",   "parles",
                                                     "parlons", "parlez",  "parlent", "parlions"}
                                      << "parler";
    QTest::newRow("no flags") << "et po:mg po:cjco" << QStringList{"et"} << "et";
    // The line has no flags, so its one form is "la", but the "st:" field makes "le" the lemma
    // instead of the form itself.
    QTest::newRow("stem field gives the lemma") << "la po:mg po:det is:fem is:sg st:le" << QStringList{"la"} << "le";
}

void TestAffixExpander::expansion()
{
    QFETCH(QString, line);
    QFETCH(QStringList, forms);
    QFETCH(QString, lemma);
    const std::vector<AffixExpander::Form> out = m_expander.expandLine(line);
    QStringList got;
    for (const AffixExpander::Form &f : out) {
        // The lemma is checked for each analysis, before repeated forms are dropped. "parle" comes
        // out twice but is expected once in the list.
        QCOMPARE(f.lemma, lemma);
        if (!got.contains(f.form))
            got << f.form;
    }
    // Both lists are sorted, so the order in which the rules apply does not matter. QFETCH makes a
    // local copy, which may be changed.
    got.sort();
    forms.sort();
    QCOMPARE(got, forms);
}

void TestAffixExpander::morphologyFollowsTheAffix()
{
    const auto forms = expand(QStringLiteral("chat/F+() po:nom"));
    // The line itself carries only "po:nom". The gender and number come from the affixes, so each
    // form must hold the fields of both sources.
    QVERIFY(forms.value(QStringLiteral("chattes")).contains(QStringLiteral("is:fem")));
    QVERIFY(forms.value(QStringLiteral("chattes")).contains(QStringLiteral("is:pl")));
    QVERIFY(forms.value(QStringLiteral("chattes")).contains(QStringLiteral("po:nom")));
    QVERIFY(forms.value(QStringLiteral("chats")).contains(QStringLiteral("is:mas")));

    const auto verbs = expand(QStringLiteral("parler/a0p+() po:v1_itnq__a"));
    // "parle" is both indicative and imperative: two analyses
    QCOMPARE(verbs.values(QStringLiteral("parle")).size(), 2);
    // Both forms are plural, so it is the person that must tell them apart.
    QVERIFY(wordclass::isThirdPlural(verbs.value(QStringLiteral("parlent"))));
    QVERIFY(!wordclass::isThirdPlural(verbs.value(QStringLiteral("parlons"))));
}

void TestAffixExpander::needAffixStemIsNoWord()
{
    // "chat/F+()" has the need-affix flag: the stem comes only through the
    // suffix that adds nothing, once, with its fields.
    const auto forms = expand(QStringLiteral("chat/F+() po:nom"));
    // A stem given out on its own as well would make two entries. "is:sg" is not on the line,
    // which shows that this one came through the suffix.
    QCOMPARE(forms.values(QStringLiteral("chat")).size(), 1);
    QVERIFY(forms.value(QStringLiteral("chat")).contains(QStringLiteral("is:sg")));
}

void TestAffixExpander::unitPrefixMakesWords()
{
    const auto forms = expand(QStringLiteral("ampère/Um() po:nom is:mas"));
    QVERIFY(forms.contains(QStringLiteral("ampère")));
    QVERIFY(forms.contains(QStringLiteral("ampères")));
    QVERIFY(forms.contains(QStringLiteral("yottaampères")));
    // elided forms are not words of their own
    for (const QString &f : forms.keys())
        QVERIFY2(!f.contains(QLatin1Char('\'')), qPrintable(f));
}

void TestAffixExpander::unitSymbolStemIsNoWord()
{
    // "mol" takes the one-letter multiple prefixes of the units: the
    // symbol and its multiples ("kmol", "mmol") are no words.
    const std::vector<AffixExpander::Form> forms
        = m_expander.expandLine(QStringLiteral("mol/U.||-- po:nom is:mas is:inv"));
    // Guards the loop below, which would pass without checking anything if the line gave no forms.
    QVERIFY(forms.size() > 10);
    // Symbols are still returned by expandLine(), only marked; leaving them out is up to the
    // caller.
    for (const AffixExpander::Form &f : forms)
        QVERIFY2(f.symbol, qPrintable(f.form));
    // the long prefixes make words ("yottaampère")
    for (const AffixExpander::Form &f : m_expander.expandLine(QStringLiteral("ampère/Um() po:nom is:mas")))
        QVERIFY2(!f.symbol, qPrintable(f.form));
}

// The class is part of the question: "cm" as a noun is refused for want of a vowel, while "brrr",
// which has none either, is accepted as an interjection.
void TestAffixExpander::words_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("cgram");
    QTest::addColumn<bool>("word");
    QTest::newRow("plain word") << "chat"
                                << "NOM" << true;
    QTest::newRow("capital inside") << "mA"
                                    << "NOM" << false;
    QTest::newRow("unit with capital") << "cBq"
                                       << "NOM" << false;
    QTest::newRow("no vowel") << "cm"
                              << "NOM" << false;
    QTest::newRow("abbreviation") << "gr"
                                  << "NOM" << false;
    QTest::newRow("interjection without vowel") << "brrr"
                                                << "ONO" << true;
    QTest::newRow("pst") << "pst"
                         << "ONO" << true;
    // With no other vowel in "crwth", the word passes only if "w" counts as one.
    QTest::newRow("w as vowel") << "crwth"
                                << "NOM" << true;
    // A single letter is accepted as a noun, though "b" has no vowel and would fail the rule that
    // refuses "cm".
    QTest::newRow("letter name") << "b"
                                 << "NOM" << true;
    QTest::newRow("accented vowel") << QStringLiteral("çà") << "ADV" << true;
    QTest::newRow("micro unit") << QStringLiteral("µas") << "NOM" << false;
    // U+03BC is the Greek letter mu, which looks like the micro sign but is another character.
    // Both spellings contain an "a", so the vowel rule alone would let them through.
    QTest::newRow("micro unit, Greek letter") << QStringLiteral("\u03BCas") << "NOM" << false;
}

void TestAffixExpander::words()
{
    QFETCH(QString, form);
    QFETCH(QString, cgram);
    QFETCH(bool, word);
    QCOMPARE(wordclass::isWord(form, QStringList{cgram}), word);
}

// The expected lists are compared in order: a noun that is also an adjective must give NOM before
// ADJ.
void TestAffixExpander::classes_data()
{
    QTest::addColumn<QString>("morph");
    QTest::addColumn<QString>("lemma");
    QTest::addColumn<QStringList>("classes");
    QTest::newRow("noun") << "po:nom is:mas"
                          << "chat" << QStringList{"NOM"};
    QTest::newRow("noun and adjective") << "po:nom po:adj is:epi"
                                        << "abandonniste" << QStringList{"NOM", "ADJ"};
    QTest::newRow("verb") << "po:v1_itnq__a po:ipre po:3pl"
                          << "parler" << QStringList{"VER"};
    // The two auxiliaries have a field that begins with "po:v0", the ordinary verb above one with
    // "po:v1". The lemma is passed along with the fields in each case.
    QTest::newRow("être is auxiliary") << "po:v0e_______ po:ipre po:3sg"
                                       << "être" << QStringList{"AUX"};
    QTest::newRow("avoir is auxiliary") << "po:v0ait____a po:ipre"
                                        << "avoir" << QStringList{"AUX"};
    QTest::newRow("interjection") << "po:interj"
                                  << "oh" << QStringList{"ONO"};
    // This row and the next three share "po:mg", so the class has to come from the field after it:
    // cjco, det, 3pe or prep.
    QTest::newRow("conjunction") << "po:mg po:cjco"
                                 << "et" << QStringList{"CON"};
    QTest::newRow("article") << "po:mg po:det is:fem is:sg"
                             << "le" << QStringList{"ART"};
    QTest::newRow("pronoun") << "po:mg po:3pe is:fem"
                             << "elle" << QStringList{"PRO"};
    QTest::newRow("preposition") << "po:mg po:prep"
                                 << "après" << QStringList{"PRE"};
    QTest::newRow("number") << "po:nb is:epi is:pl"
                            << "cinq" << QStringList{"ADJ:num"};
    QTest::newRow("locution adverb") << "po:loc.adv"
                                     << "ab" << QStringList{"ADV"};
    // An empty list means the entry has no class the dictionary keeps. The title rows below show
    // the limit: "po:titr" alone gives none, but beside "po:nom" the entry stays a noun.
    QTest::newRow("proper noun left out") << "po:npr is:epi is:inv"
                                          << "Ummo" << QStringList{};
    QTest::newRow("first name left out") << "po:prn is:mas is:inv"
                                         << "Aaron" << QStringList{};
    QTest::newRow("prefix left out") << "po:pfx"
                                     << "anti" << QStringList{};
    QTest::newRow("title that is a noun") << "po:nom po:titr is:mas is:sg"
                                          << "monsieur" << QStringList{"NOM"};
    QTest::newRow("title alone left out") << "po:titr is:fem"
                                          << "Mme" << QStringList{};
}

void TestAffixExpander::classes()
{
    QFETCH(QString, morph);
    QFETCH(QString, lemma);
    QFETCH(QStringList, classes);
    // Splitting at spaces gives the same kind of list that Form::morph holds, one field per item.
    QCOMPARE(wordclass::classes(morph.split(QLatin1Char(' ')), lemma), classes);
}

void TestAffixExpander::gender_data()
{
    QTest::addColumn<QString>("morph");
    QTest::addColumn<QString>("genre");
    // Singular and plural fields stand beside the gender in these rows and must not affect the
    // result.
    QTest::newRow("masculine") << "po:nom is:mas is:sg"
                               << "m";
    QTest::newRow("feminine") << "po:nom is:fem is:pl"
                              << "f";
    QTest::newRow("either") << "po:adj is:epi"
                            << "mf";
    QTest::newRow("none") << "po:adv"
                          << "";
}

void TestAffixExpander::gender()
{
    QFETCH(QString, morph);
    QFETCH(QString, genre);
    QCOMPARE(wordclass::gender(morph.split(QLatin1Char(' '))), genre);
}

QTEST_GUILESS_MAIN(TestAffixExpander)
#include "tst_affixexpander.moc"
