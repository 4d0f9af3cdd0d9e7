// Syllables of French verse, metres, caesura and rhyme schemes, on a small
// table of pronunciations standing for the dictionary.
#include "poem.h"
#include "versecount.h"
#include "versewords.h"

#include <QHash>
#include <QTest>

using namespace verse;

namespace {

// Word, pronunciation, class.
const char *const kWords[][3] = {
    {"je", "Z°", "PRO:per"},       {"suis", "s8i", "VER"},
    {"belle", "bEl", "ADJ"},       {"ô", "o", "ONO"},
    {"mortels", "mORtEl", "NOM"},  {"comme", "kOm", "CON"},
    {"un", "1", "ART:ind"},        {"rêve", "REv", "NOM"},
    {"de", "d°", "PRE"},           {"pierre", "pjER", "NOM"},
    {"le", "l°", "ART:def"},       {"lion", "lj§", "NOM"},
    {"les", "le", "ART:def"},      {"larmes", "laRm", "NOM"},
    {"aux", "o", "ART:def"},       {"yeux", "j2", "NOM"},
    {"héros", "eRo", "NOM"},       {"une", "yn", "ART:ind"},
    {"haine", "En", "NOM"},        {"heure", "9R", "NOM"},
    {"ils", "il", "PRO:per"},      {"chantent", "S@t", "VER"},
    {"encore", "@kOR", "ADV"},     {"chantaient", "S@tE", "VER"},
    {"la", "la", "ART:def"},       {"vie", "vi", "NOM"},
    {"est", "E", "VER"},           {"tranquille", "tR@kil", "ADJ"},
    {"amour", "amuR", "NOM"},      {"dit", "di", "VER"},
    {"il", "il", "PRO:per"},       {"violon", "vjOl§", "NOM"},
    {"ouvrier", "uvRije", "NOM"},  {"et", "e", "CON"},
    {"ta", "ta", "ADJ:pos"},       {"chanson", "S@s§", "NOM"},
    {"vois", "vwa", "VER"},        {"tes", "te", "ADJ:pos"},
    {"armes", "aRm", "NOM"},       {"maçon", "mas§", "NOM"},
    {"papapa", "papapa", "NOM"},   {"tarme", "taRm", "NOM"},
    {"sa", "sa", "ADJ:pos"},       {"rose", "Roz", "NOM"},
    {"chose", "Soz", "NOM"},       {"bateau", "bato", "NOM"},
    {"château", "Sato", "NOM"},    {"ami", "ami", "NOM"},
    {"pari", "paRi", "NOM"},       {"nuit", "n8i", "NOM"},
    {"que", "k°", "CON"},          {"tu", "ty", "PRO:per"},
    {"follement", "fOlm@", "ADV"}, {"samedi", "samdi", "NOM"},
    {"inconnue", "5kOny", "ADJ"},  {"entre", "@tR°", "PRE"},
    {"bien", "bj5", "ADV"},
};

// Stands in for the dictionary as the callback that CountVerse and ReadPoem are given. A word
// missing from the table gets a default-constructed reading, which is how the tests reach the
// counting by spelling.
WordReading readWord(const QString &word)
{
    // Built once, on the first call, and then shared by all tests; it is const, so no test can
    // change what another one reads.
    static const QHash<QString, WordReading> table = [] {
        QHash<QString, WordReading> t;
        for (const auto &w : kWords)
            t.insert(QString::fromUtf8(w[0]), {QString::fromUtf8(w[1]), QString::fromUtf8(w[2]), true, false});
        return t;
    }();
    // The keys are all in lower case, so a capital at the start of a verse has to be folded before
    // the lookup.
    return table.value(word.toLower());
}

// Joins the positions into one string, so that a data row can hold them as plain text and a
// failure prints the whole list.
QString endsText(const QList<int> &ends)
{
    QStringList texts;
    for (int end : ends)
        texts << QString::number(end);
    return texts.join(u' ');
}

} // namespace

class TestVerse : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        // The letters keep their case here; lower-casing is left to the lookup.
        QTest::addRow("punctuation dropped") << QString::fromUtf8("Je suis belle, ô mortels !")
                                             << QStringList{"Je", "suis", "belle", QString::fromUtf8("ô"), "mortels"};
        // The apostrophe stays with the elided word, which keeps l' distinct from a plain letter
        // l.
        QTest::addRow("elided article") << "l'amour" << QStringList{"l'", "amour"};
        // The curly apostrophe comes out as the straight one, so both ways of typing give the same
        // word.
        QTest::addRow("typographic apostrophe") << QString::fromUtf8("qu\u2019il") << QStringList{"qu'", "il"};
        QTest::addRow("apostrophe inside the word") << "aujourd'hui" << QStringList{"aujourd'hui"};
        // A hyphen between letters is part of the word, while one standing alone between spaces is
        // punctuation.
        QTest::addRow("hyphen kept, dash dropped") << "dit-il - encore" << QStringList{"dit-il", "encore"};
    }
    void words()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QCOMPARE(Words(line), words);
    }

    void count_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addRow("alexandrin, e elided before a vowel")
            << QString::fromUtf8("Je suis belle, ô mortels ! comme un rêve de pierre") << 12 << 12;
        // The group i-o can be one syllable or two, so the count is a range: le and lion give 2,
        // le and li-on give 3.
        QTest::addRow("lion: li-on or lion") << "Le lion" << 2 << 3;
        QTest::addRow("violon: vi-o-lon or vio-lon") << "le violon" << 3 << 4;
        // Here the i follows v and r, a group too heavy for one syllable, so the range closes on
        // u-vri-er.
        QTest::addRow("ouvrier: always read apart") << "ouvrier" << 3 << 3;
        QTest::addRow("bien, nuit: one syllable") << "bien la nuit" << 3 << 3;
        // The s after the mute e stops the elision: les, lar, mes, aux, yeux.
        QTest::addRow("-es counts before a vowel") << "les larmes aux yeux" << 5 << 5;
        // The codes of haine and heure both begin with a vowel sound, so they cannot tell which h
        // blocks the elision. The e of une counts before haine, making 3, and is lost before
        // heure, making 2.
        QTest::addRow("aspirated h blocks the elision") << "une haine" << 3 << 3;
        QTest::addRow("mute h lets it elide") << "une heure" << 2 << 2;
        QTest::addRow("le héros") << QString::fromUtf8("le héros") << 3 << 3;
        // The ending -ent sounds as a mute e and its consonants keep it from eliding: ils, chan,
        // tent, en, cor. In chantaient the same letters belong to a sounded vowel and add nothing.
        QTest::addRow("-ent of a verb counts") << "ils chantent encore" << 5 << 5;
        QTest::addRow("-aient does not") << "ils chantaient" << 3 << 3;
        QTest::addRow("-ie elides before a vowel") << "la vie est belle" << 4 << 4;
        // Before a consonant the e of vie is a syllable of its own: la, vi, e, tran, quil. The
        // last e of the verse is not counted.
        QTest::addRow("-ie counts before a consonant") << "la vie tranquille" << 5 << 5;
        QTest::addRow("mute e at the end never counts") << "la vie" << 2 << 2;
        QTest::addRow("elided article") << "l'amour" << 2 << 2;
        QTest::addRow("hyphenated words read apart") << "dit-il" << 2 << 2;
        QTest::addRow("que: its e sounded") << "que tu" << 2 << 2;
        QTest::addRow("-ue after a sounded u, before a consonant") << "inconnue tu" << 5 << 5;
        // The code fOlm@ holds two vowels, so counting it alone would give 2; the e of the
        // spelling adds the third, as in sa-me-di below.
        QTest::addRow("inner e the code leaves out") << "follement" << 3 << 3;
        QTest::addRow("samedi") << "samedi tu" << 4 << 4;
        // The code of entre ends with a written mute e, which has to elide like a silent one: en,
        // tra, mour.
        QTest::addRow("final e written in the code, elided") << "entre amour" << 3 << 3;
        // Hélène is not in the table; two syllables come from the letters, its last e being mute
        // at the end of the verse.
        QTest::addRow("unknown word from its spelling") << QString::fromUtf8("Hélène") << 2 << 2;
    }
    void count()
    {
        QFETCH(QString, line);
        QFETCH(int, min);
        QFETCH(int, max);
        const Count c = CountVerse(line, readWord);
        QCOMPARE(c.min, min);
        QCOMPARE(c.max, max);
    }

    void wordEnds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("ends");
        // One number per word, the syllable on which it ends. Belle ends on 3 because its e elides
        // before ô, and rêve on 10 because its e counts before de.
        QTest::addRow("belle elided") << QString::fromUtf8("Je suis belle, ô mortels ! comme un rêve de pierre") << 12
                                      << "1 2 3 4 6 7 8 10 11 12";
        // The verse ranges from 5 to 7 syllables. At 6, one word has to be stretched, and it is
        // lion: violon ends on 3, two syllables after le, and lion on 6, two after the second le.
        // At 7 both are stretched, so violon ends on 4.
        QTest::addRow("li-on read apart first") << "le violon le lion" << 6 << "1 3 4 6";
        QTest::addRow("then from the left") << "le violon le lion" << 7 << "1 4 5 7";
    }
    void wordEnds()
    {
        QFETCH(QString, line);
        QFETCH(int, total);
        QFETCH(QString, ends);
        QCOMPARE(endsText(WordEnds(CountVerse(line, readWord), total)), ends);
    }

    void metreNames_data()
    {
        QTest::addColumn<int>("syllables");
        QTest::addColumn<QString>("name");
        QTest::addRow("12") << 12 << "alexandrin";
        QTest::addRow("10") << 10 << QString::fromUtf8("décasyllabe");
        QTest::addRow("8") << 8 << "octosyllabe";
        QTest::addRow("7") << 7 << "heptasyllabe";
        QTest::addRow("6") << 6 << "hexasyllabe";
        // A length without a name of its own falls back to a phrase built from the number.
        QTest::addRow("14") << 14 << "vers de 14 syllabes";
    }
    void metreNames()
    {
        QFETCH(int, syllables);
        QFETCH(QString, name);
        QCOMPARE(MetreName(syllables), name);
    }

    // Rhyme letters per stanza, genders, qualities and the alternation.
    void poem()
    {
        // The blank line ends the first stanza and is not kept as a verse, so the lists below have
        // nine entries for ten lines of text.
        const QString text = QString::fromUtf8("Je vois tes larmes\n"
                                               "Et ta chanson\n"
                                               "Et tes armes\n"
                                               "Et ta maçon\n"
                                               "\n"
                                               "la rose\n"
                                               "sa chose\n"
                                               "le bateau\n"
                                               "le château\n"
                                               "un ami\n");
        const Poem p = ReadPoem(text, readWord);
        QCOMPARE(p.stanzas.size(), 2);
        QCOMPARE(p.stanzas[0].scheme, QStringLiteral("ABAB"));
        // Letters start again at A in each stanza, and a verse without a partner, here the last,
        // still takes a letter.
        QCOMPARE(p.stanzas[1].scheme, QStringLiteral("AABBC"));
        QStringList genders, qualities, warnings;
        for (const VerseLine &line : p.lines) {
            genders << QString(rhyme::GenderLetter(line.gender));
            qualities << rhyme::QualityText(line.quality);
            warnings << line.warnings.join(u';');
        }
        QCOMPARE(genders.join(u' '), QStringLiteral("f m f m f f m m m"));
        // The quality is set on the verse that completes a rhyme, so its first verse stays empty.
        // Three shared sounds make it "riche", as aRm in larmes and armes or ato in bateau and
        // château; two make it "suffisante", as s§ in chanson and maçon.
        QCOMPARE(qualities, (QStringList{"", "", "riche", "suffisante", "", "suffisante", "", "riche", ""}));
        // Château and ami are both masculine but rhyme differently, so the later verse is warned
        // about. Bateau and château are masculine too, yet form one rhyme and pass.
        QCOMPARE(warnings,
                 (QStringList{"", "", "", "", "", "", "", "",
                              QString::fromUtf8("deux rimes masculines différentes se suivent")}));
    }

    // The metre of a stanza decides the verses whose count is a range.
    void stanzaMetre()
    {
        // Taken alone the verses count 2 to 3, exactly 3, and 3 to 4. Three is the one length that
        // suits them all, so it becomes the metre and settles both ranges.
        const Poem p = ReadPoem(QStringLiteral("le lion\nle bateau\nle violon"), readWord);
        QCOMPARE(p.stanzas[0].metre, 3);
        QStringList counts;
        for (const VerseLine &line : p.lines)
            counts << line.countText();
        QCOMPARE(counts, (QStringList{"3", "3", "3"}));
        // With no other verse to decide, the range stays open and is shown as it is.
        const Poem alone = ReadPoem(QStringLiteral("le lion"), readWord);
        QCOMPARE(alone.lines[0].countText(), QStringLiteral("2-3"));
    }

    void caesura_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("warning");
        QTest::addRow("on a word's end") << QString::fromUtf8("Je suis belle, ô mortels ! comme un rêve de pierre")
                                         << QString();
        // Five ta, three syllables of papapa and four ta make 12. The sixth syllable is the first
        // of papapa, so the half-verse ends inside the word.
        QTest::addRow("inside a word") << "ta ta ta ta ta papapa ta ta ta ta"
                                       << QString::fromUtf8("la césure tombe dans le mot « papapa »");
        // Four ta bring tar to the fifth place and its mute e, counted before a consonant, to the
        // sixth. The caesura does fall on the end of a word, but on a syllable too weak to carry
        // it.
        QTest::addRow("on a counted mute e") << "ta ta ta ta tarme ta ta ta ta ta ta"
                                             << QString::fromUtf8("la sixième syllabe est un e muet compté (tarme)");
    }
    void caesura()
    {
        QFETCH(QString, line);
        QFETCH(QString, warning);
        const Poem p = ReadPoem(line, readWord);
        // Checked first, because each row has to count 12 syllables for its sixth to be the
        // caesura; a miscounted row fails here and not on a puzzling warning.
        QCOMPARE(p.lines[0].metre, QStringLiteral("alexandrin"));
        QCOMPARE(p.lines[0].warnings.join(u';'), warning);
    }

    void lookup()
    {
        // A hyphenated word is looked up whole and in parts, since the dictionary may hold either.
        // Everything is in lower case, the elided l' is left out, and dit, met again in the second
        // verse, is listed once.
        QCOMPARE(LookupWords(QStringLiteral("Dit-il\nl'amour dit")), (QStringList{"dit-il", "dit", "il", "amour"}));
        // The quote inside the first word comes out with a backslash, so WordsStatement takes the
        // words unescaped.
        QCOMPARE(WordsStatement({"a\"b", "dit"}),
                 QStringLiteral("SELECT ortho, cgram, PH, freq FROM dico WHERE ortho IN (\"a\\\"b\",\"dit\");"));
        // Two rows share the spelling couvent; the noun, at 5.0, is kept over the verb, at 1.0.
        // Keys are lower-cased, so Rome is found under rome.
        const QHash<QString, WordReading> readings = ChooseReadings(
            {{"couvent", "NOM", "kuv@", 5.0}, {"couvent", "VER", "kuv", 1.0}, {"Rome", "NOM", "Rom", 2.0}});
        QCOMPARE(readings.value("couvent").pronunciation, QStringLiteral("kuv@"));
        QCOMPARE(readings.value("rome").pronunciation, QStringLiteral("Rom"));
    }
};

// Runs the tests without creating an application object, so nothing here may rely on an event
// loop.
QTEST_APPLESS_MAIN(TestVerse)
#include "tst_verse.moc"
