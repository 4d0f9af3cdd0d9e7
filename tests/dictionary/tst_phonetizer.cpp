/*
 * Checks how French words are turned into sound codes, strings in which one character stands for
 * one sound, such as "Sa" for "chat". Most tests are table-driven: a data slot fills rows, and the
 * matching test runs once per row against a static function that needs no running synthesizer.
 * Three tests instead go through the shared Phonetizer, which is started once before them, and are
 * skipped when that start failed. One of these measures the share of right answers over a fixture
 * list instead of demanding that each word be right.
 */
#include "inflectionreadings.h"
#include "phonetizer.h"

#include <QFile>
#include <QtTest>

// Qt Test finds the private slots through the meta-object and runs them in declaration order on a
// single instance, so the members below keep their values from one test to the next.
class TestPhonetizer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test reserves this name and calls the slot once, before any test function.
    void initTestCase();
    // The "_data" suffix ties this slot to the test of the same name. It is not run as a test
    // itself, so a renamed test needs its data slot renamed too.
    void fromIpa_data();
    void fromIpa();
    void spellingRules_data();
    void spellingRules();
    void classRules_data();
    void classRules();
    void syllables_data();
    void syllables();
    void trickyWords();
    void englishReadingReadAgain();
    void namedAccentReadAgain();
    void wordsWithoutVowels_data();
    void wordsWithoutVowels();
    void verbFormFromInfinitive_data();
    void verbFormFromInfinitive();
    void infinitiveEnding_data();
    void infinitiveEnding();
    void readingsAgree_data();
    void readingsAgree();

private:
    // One synthesizer for the whole test: it does not start twice in a process.
    Phonetizer m_phonetizer;
    // Filled by a failed start and shown as the reason when a test is skipped.
    QString m_startError;
    // Stays false unless the start succeeds; tests that use m_phonetizer must look at it first.
    bool m_started = false;
};

// The result is stored, not asserted: a failed check here would make Qt Test drop all the test
// functions, including those that call static functions and need no synthesizer.
void TestPhonetizer::initTestCase()
{
    m_started = m_phonetizer.start(&m_startError);
}

// Rows pair the synthesizer's IPA notation with the expected code.
void TestPhonetizer::fromIpa_data()
{
    QTest::addColumn<QString>("ipa");
    QTest::addColumn<QString>("code");
    // The stress mark and the length mark give no character of their own, so five input symbols
    // become three codes.
    QTest::newRow("stress and length dropped") << QStringLiteral("ʒˈøːn") << QStringLiteral("Z2n");
    // Each nasal is a base letter followed by a combining tilde, and the two must be consumed
    // together: the open o with its tilde gives "§", while without it the next row expects "O".
    QTest::newRow("four nasals") << QStringLiteral("ɑ̃ɔ̃ɛ̃œ̃") << QStringLiteral("@§51");
    QTest::newRow("open vowels") << QStringLiteral("ɛɔœ") << QStringLiteral("EO9");
    QTest::newRow("mute e") << QStringLiteral("pəti") << QStringLiteral("p°ti");
    QTest::newRow("consonants") << QStringLiteral("ʃʒɲŋʁɡ") << QStringLiteral("SZNGRg");
    QTest::newRow("semi-vowels") << QStringLiteral("jwɥ") << QStringLiteral("jw8");
    // The "(en)" and "(fr)" markers around a stretch read as English must vanish from the code,
    // while the sounds between them are still converted.
    QTest::newRow("english switch") << QStringLiteral("(en)kˈampɪŋ(fr)") << QStringLiteral("kampiG");
    // English sounds that French lacks are folded onto French codes, here s, z and R.
    QTest::newRow("english consonants") << QStringLiteral("θðɹ") << QStringLiteral("szR");
    // One IPA character may give two codes, so input and output lengths cannot be assumed equal.
    QTest::newRow("affricates") << QStringLiteral("ʧʤ") << QStringLiteral("tSdZ");
    // The diphthong has to be matched as a pair: its first sign alone is the mute e, which the
    // "mute e" row turns into "°", but here the pair becomes a plain "o".
    QTest::newRow("english o diphthong") << QStringLiteral("(en)kˈəʊtʃ(fr)") << QStringLiteral("kotS");
    QTest::newRow("english e diphthong") << QStringLiteral("(en)plˈeɪbak(fr)") << QStringLiteral("plEbak");
    // This diphthong keeps its glide as "aj", unlike the two above that shrink to one vowel; the
    // initial h is dropped.
    QTest::newRow("english i diphthong") << QStringLiteral("(en)hɒtlˈaɪn(fr)") << QStringLiteral("Otlajn");
}

// The names and types given to QFETCH must match the columns added in the data slot, or Qt Test
// aborts the run.
void TestPhonetizer::fromIpa()
{
    QFETCH(QString, ipa);
    QFETCH(QString, code);
    QCOMPARE(Phonetizer::fromIpa(ipa), code);
}

// Each row gives a spelling, the raw reading and the reading after correction. Many rows come in
// pairs, one word that a correction changes and a similar one it must leave alone, so keep both
// halves when editing a rule.
void TestPhonetizer::spellingRules_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("code");
    // The y before i becomes the semi-vowel "8", which takes the word from two syllables to one.
    QTest::newRow("nuit") << "nuit"
                          << "nyi"
                          << "n8i";
    QTest::newRow("fruit after r") << "fruit"
                                   << "fRyi"
                                   << "fR8i";
    // Here y stays a full vowel after the cluster "kR", although "fruit" above does glide after
    // "fR": what follows the y matters, not just the cluster.
    QTest::newRow("cruel keeps y") << "cruel"
                                   << "kRyEl"
                                   << "kRyEl";
    QTest::newRow("final y untouched") << "tissu"
                                       << "tisy"
                                       << "tisy";
    // The sounds "nj" merge into "N" on the evidence of the spelling "gn"; "panier" has the same
    // two sounds without those letters and keeps them.
    QTest::newRow("agneau gn") << "agneau"
                               << "anjo"
                               << "aNo";
    QTest::newRow("panier has no gn") << "panier"
                                      << "panje"
                                      << "panje";
    QTest::newRow("rien one syllable") << "rien"
                                       << "Ri5"
                                       << "Rj5";
    QTest::newRow("open o before final k") << QStringLiteral("époque") << "epok"
                                           << "epOk";
    QTest::newRow("open o before final g") << QStringLiteral("géologue") << "ZeOlog"
                                           << "ZeOlOg";
    // The reading ends in "ok" just as for "époque", but the spelling "au" keeps the vowel closed.
    QTest::newRow("au before final k stays") << "rauque"
                                             << "Rok"
                                             << "Rok";
    QTest::newRow("eu before r") << "heureux"
                                 << "2R2"
                                 << "9R2";
    // After a consonant plus R the i cannot shrink to a glide as in "rien". It stays and a "j" is
    // added, so "tRi5" becomes "tRij5" with two syllables.
    QTest::newRow("ien after a cluster") << "trien"
                                         << "tRi5"
                                         << "tRij5";
    QTest::newRow("prions glides") << "prions" << QStringLiteral("pRi§") << QStringLiteral("pRij§");
    // The reverse repair: the reading already has the glide after "dR", so the missing i is put
    // back before it.
    QTest::newRow("voudriez keeps its i") << "voudriez"
                                          << "vudRje"
                                          << "vudRije";
    QTest::newRow("parlions no cluster") << "parlions" << QStringLiteral("paRlj§") << QStringLiteral("paRlj§");
    // A doubled "jj" is resolved by the spelling: here the first one becomes the vowel i, while in
    // "travailliez" below the pair collapses to a single "j".
    QTest::newRow("copiiez doubled semi-vowel") << "copiiez"
                                                << "kOpjje"
                                                << "kOpije";
    QTest::newRow("travailliez one semi-vowel") << "travailliez"
                                                << "tRavajje"
                                                << "tRavaje";
    // A "w" needs a vowel after it. Before R it turns back into "u", whereas "louais" has "E" next
    // and keeps its glide.
    QTest::newRow("louerai ou before a consonant") << "louerai"
                                                   << "lwRe"
                                                   << "luRe";
    QTest::newRow("louais keeps the glide") << "louais"
                                            << "lwE"
                                            << "lwE";
    // The final mute e goes because "E" still carries a syllable; in "le" below it is the sole
    // vowel and has to stay.
    QTest::newRow("presque final mute e") << "presque" << QStringLiteral("pREsk°") << "pREsk";
    QTest::newRow("le keeps its mute e") << "le" << QStringLiteral("l°") << QStringLiteral("l°");
    QTest::newRow("boosteur loan -eur") << "boosteur" << QStringLiteral("bustju°") << QStringLiteral("bust9R");
    QTest::newRow("vœu closed eu") << QStringLiteral("vœu") << "v9"
                                   << "v2";
    // This word and "fenouil" both end in "wj" but are repaired in opposite ways: here the "j"
    // becomes the vowel, there the "w" does.
    QTest::newRow("inouï") << QStringLiteral("inouï") << "inwj"
                           << "inwi";
    QTest::newRow("fenouil") << "fenouil" << QStringLiteral("f°nwj") << QStringLiteral("f°nuj");
    // The synthesizer's name for the letter is replaced by "i" after a hyphen. A lone "y" is left
    // alone here, since the spelling does not show whether the pronoun or the letter is meant;
    // classRules settles that from the word class.
    QTest::newRow("pronoun y after a hyphen") << "allez-y"
                                              << "alezigREk"
                                              << "alezi";
    QTest::newRow("the letter y keeps its name") << "y"
                                                 << "igREk"
                                                 << "igREk";
}

void TestPhonetizer::spellingRules()
{
    QFETCH(QString, form);
    QFETCH(QString, reading);
    QFETCH(QString, code);
    QCOMPARE(Phonetizer::spellingRules(form, reading), code);
}

// The same form and reading may need different codes depending on word class, lemma or the
// third-person-plural flag, so rows for one spelling differ in those columns alone.
void TestPhonetizer::classRules_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("cgram");
    QTest::addColumn<QString>("lemma");
    QTest::addColumn<bool>("thirdPlural");
    QTest::addColumn<QString>("code");
    // The flag marks the silent "-ent" of a plural verb, so "@" is removed; the noun below has the
    // same reading and keeps it.
    QTest::newRow("couvent verb") << "couvent"
                                  << "kuv@"
                                  << "VER"
                                  << "couver" << true << "kuv";
    QTest::newRow("couvent noun") << "couvent"
                                  << "kuv@"
                                  << "NOM"
                                  << "couvent" << false << "kuv@";
    QTest::newRow("ent not third plural") << "président"
                                          << "pRezid@"
                                          << "NOM"
                                          << "président" << false << "pRezid@";
    // With a verb of lemma "porter" the "sj" becomes "tj"; the noun "portion" keeps its s sound.
    QTest::newRow("portions verb") << "portions" << QStringLiteral("pORsj§") << "VER"
                                   << "porter" << false << QStringLiteral("pORtj§");
    QTest::newRow("portions noun") << "portions" << QStringLiteral("pORsj§") << "NOM"
                                   << "portion" << false << QStringLiteral("pORsj§");
    QTest::newRow("override any class") << "amer"
                                        << "ame"
                                        << "ADJ"
                                        << "amer" << false << "amER";
    // The lemma takes part in the choice: this row and the next share form, reading and class, yet
    // give "fis" and "fil".
    QTest::newRow("override by lemma") << "fils"
                                       << "fil"
                                       << "NOM"
                                       << "fils" << false << "fis";
    QTest::newRow("override other lemma") << "fils"
                                          << "fil"
                                          << "NOM"
                                          << "fil" << false << "fil";
    QTest::newRow("as the verb") << "as"
                                 << "as"
                                 << "AUX"
                                 << "avoir" << false << "a";
    QTest::newRow("as the noun") << "as"
                                 << "as"
                                 << "NOM"
                                 << "as" << false << "as";
    // With the class known, the letter's name gives way to the pronoun's sound, which the spelling
    // rules alone left as it was.
    QTest::newRow("y the pronoun") << "y"
                                   << "igREk"
                                   << "PRO"
                                   << "y" << false << "i";
    QTest::newRow("fier the verb") << "fier"
                                   << "fjER"
                                   << "VER"
                                   << "fier" << false << "fje";
    QTest::newRow("but the verb") << "but"
                                  << "byt"
                                  << "VER"
                                  << "boire" << false << "by";
    QTest::newRow("vis the verb") << "vis"
                                  << "vis"
                                  << "VER"
                                  << "vivre" << false << "vi";
    // A verb's written final s is silent, so the s read at the end is removed: "vekys" becomes
    // "veky".
    QTest::newRow("vécus silent s") << QStringLiteral("vécus") << "vekys"
                                    << "VER"
                                    << "vivre" << false << "veky";
    QTest::newRow("haïs silent s") << QStringLiteral("haïs") << "ais"
                                   << "VER" << QStringLiteral("haïr") << false << "ai";
    // The s heard here comes from the "ss" in the middle, not from the final letter, so the
    // silent-s correction must not remove it.
    QTest::newRow("-sses keeps its s") << "lavasses"
                                       << "lavas"
                                       << "VER"
                                       << "laver" << false << "lavas";
    QTest::newRow("vis the noun keeps it") << "vis"
                                           << "vis"
                                           << "NOM"
                                           << "vis" << false << "vis";
    QTest::newRow("sens from sentir") << "sens"
                                      << "s@s"
                                      << "VER"
                                      << "sentir" << false << "s@";
    QTest::newRow("consens from consentir") << "consens"
                                            << "k§sEn"
                                            << "VER"
                                            << "consentir" << false << "k§s@";
    QTest::newRow("sens the noun") << "sens"
                                   << "s@s"
                                   << "NOM"
                                   << "sens" << false << "s@s";
    // The correction can also add a sound: "dEse" gains its final R, and the vowel before it opens
    // to "E".
    QTest::newRow("dessers from desservir") << "dessers"
                                            << "dEse"
                                            << "VER"
                                            << "desservir" << false << "dEsER";
    QTest::newRow("assieds from asseoir") << "assieds"
                                          << "asidz"
                                          << "VER"
                                          << "asseoir" << false << "asje";
    QTest::newRow("les the article") << "les"
                                     << "le"
                                     << "ART"
                                     << "le" << false << "le";
    // The noun sounds its ending like "cher" while the verb ends in a plain "e", so the class must
    // decide between two readings of one spelling.
    QTest::newRow("scanner the noun") << "scanner"
                                      << "skane"
                                      << "NOM"
                                      << "scanner" << false << "skanER";
    QTest::newRow("scanner the verb") << "scanner"
                                      << "skane"
                                      << "VER"
                                      << "scanner" << false << "skane";
    QTest::newRow("infinitive read like cher") << "coacher"
                                               << "kOaSER"
                                               << "VER"
                                               << "coacher" << false << "kOaSe";
}

// The reading goes straight to classRules without passing through spellingRules first, so a
// failing row points to the class rules alone.
void TestPhonetizer::classRules()
{
    QFETCH(QString, form);
    QFETCH(QString, reading);
    QFETCH(QString, cgram);
    QFETCH(QString, lemma);
    QFETCH(bool, thirdPlural);
    QFETCH(QString, code);
    QCOMPARE(Phonetizer::classRules(form, reading, cgram, lemma, thirdPlural), code);
}

void TestPhonetizer::syllables_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::newRow("chat") << "Sa" << 1;
    // The mute e and both nasals count as vowels: "°", "§" and "@" make three.
    QTest::newRow("nasals and mute e") << QStringLiteral("p°t§@") << 3;
    // Only the i counts; "8" is a semi-vowel, so the total is one.
    QTest::newRow("semi-vowels are not vowels") << "n8i" << 1;
    QTest::newRow("empty") << "" << 0;
}

void TestPhonetizer::syllables()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    QCOMPARE(Phonetizer::syllables(code), count);
}

// The share of a checked list of tricky words whose pronunciation comes out
// right, through the speech synthesizer and every correction.
void TestPhonetizer::trickyWords()
{
    // QSKIP leaves the function at once and reports the test as skipped, not failed, so a machine
    // where the synthesizer cannot start still passes the other tests.
    if (!m_started)
        QSKIP(qPrintable(m_startError));
    const Phonetizer &phonetizer = m_phonetizer;
    // The directory is a macro joined to the path as a string literal, so the build must define it
    // as a quoted string.
    QFile file(QStringLiteral(LEXISCAN_FIXTURES_DIR "/dictionary/pronunciations.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    int total = 0;
    int right = 0;
    int ruled = 0; // words the override list does not decide
    int ruledRight = 0;
    QStringList wrong;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // Skips comment lines and blank ones, including the empty piece that split leaves after a
        // final newline.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // The fields are form, class, lemma, a "1" for third person plural, and the expected code.
        // A line with another count ends the test here, before any field is indexed.
        QCOMPARE(f.size(), 5);
        const QString got = phonetizer.transcribe(f[0], f[1], f[2], f[3] == QLatin1String("1"));
        ++total;
        // Words fixed by the override list are counted apart, because they say nothing about how
        // well the general rules work. The bool adds 0 or 1 to the counters.
        const bool byRules = !Phonetizer::hasOverride(f[0], f[1], f[2]);
        ruled += byRules;
        if (got == f[4]) {
            ++right;
            ruledRight += byRules;
        } else {
            // The four values go in through one arg call, so a percent sign inside a word is not
            // taken for a placeholder.
            wrong << QStringLiteral("%1 (%2): %3 expected %4").arg(f[0], f[1], got, f[4]);
        }
    }
    for (const QString &w : std::as_const(wrong))
        qInfo("wrong: %s", qPrintable(w));
    const double share = double(right) / total;
    // Logged before the checks below, so the figures and the wrong words are visible even when the
    // test fails.
    qInfo("%d tricky words, %d right (%.1f %%); without the override list's words: %d, %d right (%.1f %%)", total,
          right, 100.0 * share, ruled, ruledRight, 100.0 * ruledRight / ruled);
    // A shortened fixture could reach the required share by chance, so the list must keep at least
    // 150 words.
    QVERIFY(total >= 150);
    // A few misses are tolerated: of 150 words, 146 right is 97.3 % and passes, while 145 is 96.7
    // % and fails.
    QVERIFY2(share >= 0.97, qPrintable(QStringLiteral("only %1 % right").arg(100.0 * share, 0, 'f', 1)));
}

void TestPhonetizer::englishReadingReadAgain()
{
    if (!m_started)
        QSKIP(qPrintable(m_startError));
    const Phonetizer &phonetizer = m_phonetizer;
    bool english = false;
    // The second argument reports whether the word was read as English. It starts false, so the
    // check below proves that the call set it.
    phonetizer.formReading(QStringLiteral("tripode"), &english);
    QVERIFY(english);
    QCOMPARE(phonetizer.frenchReading(QStringLiteral("tripode")), QStringLiteral("tRipOd"));
    // The flag is still true from the previous word, so this also proves that formReading clears
    // it for a French reading.
    phonetizer.formReading(QStringLiteral("parlons"), &english);
    QVERIFY(!english);
    // the English "-er" of a loanword
    QCOMPARE(phonetizer.formReading(QStringLiteral("booster"), &english), QStringLiteral("bust9R"));
    QVERIFY(english);
    // looksEnglish is given the spelling alone. It says no to "tripode", though the synthesizer
    // read that word as English, which is what makes a second, French reading worthwhile.
    QVERIFY(!Phonetizer::looksEnglish(QStringLiteral("tripode")));
    QVERIFY(Phonetizer::looksEnglish(QStringLiteral("shampooing")));
    QVERIFY(Phonetizer::looksEnglish(QStringLiteral("week-end")));
}

// The synthesizer names the accent of "psyché" ("accent aigu") instead of
// reading its letter; "accent" itself stays as read.
void TestPhonetizer::namedAccentReadAgain()
{
    if (!m_started)
        QSKIP(qPrintable(m_startError));
    QCOMPARE(m_phonetizer.transcribe(QStringLiteral("psyché"), QStringLiteral("NOM"), QStringLiteral("psyché"), false),
             QStringLiteral("psiSe"));
    QCOMPARE(m_phonetizer.transcribe(QStringLiteral("vas-y"), QStringLiteral("VER"), QStringLiteral("aller"), false),
             QStringLiteral("vazi"));
    // A word that really begins with "accent" must keep those sounds, so the repair for a named
    // accent cannot fire on them alone.
    QCOMPARE(m_phonetizer.formReading(QStringLiteral("accentué")), QStringLiteral("aks@t8e"));
}

// An empty code means that the word has a vowel and is not handled by consonantReading.
void TestPhonetizer::wordsWithoutVowels_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("code");
    // The repeated r gives a single "R".
    QTest::newRow("brrr") << "brrr"
                          << "bR";
    QTest::newRow("pst") << "pst"
                         << "pst";
    // The w serves as the vowel here and is coded "u".
    QTest::newRow("crwth") << "crwth"
                           << "kRut";
    QTest::newRow("word with a vowel") << "psitt"
                                       << "";
}

void TestPhonetizer::wordsWithoutVowels()
{
    QFETCH(QString, form);
    QFETCH(QString, code);
    QCOMPARE(Phonetizer::consonantReading(form), code);
}

// A form's reading is built from its infinitive's: take off the infinitive's ending, then add the
// sound of the form's own ending. An empty result says that this cannot be done.
void TestPhonetizer::verbFormFromInfinitive_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("infinitiveReading");
    QTest::addColumn<QString>("code"); // empty: not the stem and a regular ending
    // "kotSe" without its "e" leaves the stem "kotS", and "-ons" adds "§".
    QTest::newRow("coachons") << "coachons"
                              << "coacher" << 1 << "kotSe" << QStringLiteral("kotS§");
    QTest::newRow("third plural") << "coachent"
                                  << "coacher" << 1 << "kotSe"
                                  << "kotS";
    // The stem "Zw" is followed by no sound, so its semi-vowel becomes the full vowel "u";
    // "jouait" below adds "E" and keeps the "w".
    QTest::newRow("semi-vowel before no vowel") << "joue"
                                                << "jouer" << 1 << "Zwe"
                                                << "Zu";
    QTest::newRow("semi-vowel before a vowel") << "jouait"
                                               << "jouer" << 1 << "Zwe"
                                               << "ZwE";
    // The stem "kOpj" meets the ending "je". The stem's glide becomes i, giving "kOpije" and not a
    // doubled "j".
    QTest::newRow("copiiez keeps the stem's i") << "copiiez"
                                                << "copier" << 1 << "kOpje"
                                                << "kOpije";
    QTest::newRow("louerai stem vowel") << "louerai"
                                        << "louer" << 1 << "lwe"
                                        << "luRe";
    // The stem is the single sound "8", so the change back to a vowel must also work with nothing
    // before it.
    QTest::newRow("huerez one-letter stem") << "huerez"
                                            << "huer" << 1 << "8e"
                                            << "yRe";
    // The infinitive's reading has no vowel between p and l, but the written e comes back as "°"
    // before "lj".
    QTest::newRow("rappelions keeps its e") << "rappelions"
                                            << "rappeler" << 1 << "Raple" << QStringLiteral("Rap°lj§");
    // The stem "kRij" already ends in the glide that "-ions" would bring, so just one is kept.
    QTest::newRow("criions one semi-vowel") << "criions"
                                            << "crier" << 1 << "kRije" << QStringLiteral("kRij§");
    // The stem ends in the cluster "tR", so an i is placed before the glide, as the spelling rules
    // do for "prions".
    QTest::newRow("entrions") << "entrions"
                              << "entrer" << 1 << QStringLiteral("@tRe") << QStringLiteral("@tRij§");
    QTest::newRow("mangeons") << "mangeons"
                              << "manger" << 1 << QStringLiteral("m@Ze") << QStringLiteral("m@Z§");
    QTest::newRow("commençons") << QStringLiteral("commençons") << "commencer" << 1 << QStringLiteral("kOm@se")
                                << QStringLiteral("kOm@s§");
    // The stem "paRl" ends in two consonants, so the mute e is kept before "Re"; "S@t" in the next
    // row ends in one and drops it.
    QTest::newRow("future after two consonants") << "parlerai"
                                                 << "parler" << 1 << "paRle" << QStringLiteral("paRl°Re");
    QTest::newRow("future after one") << "chanterai"
                                      << "chanter" << 1 << QStringLiteral("S@te") << QStringLiteral("S@tRe");
    QTest::newRow("participle") << QStringLiteral("coachées") << "coacher" << 1 << "kotSe"
                                << "kotSe";
    // The written stem changes from "achet" to "achèt", so the infinitive's sounds cannot be
    // reused.
    QTest::newRow("stem changes") << QStringLiteral("achète") << "acheter" << 1 << "aSte"
                                  << "";
    // The spelling would fit stem plus ending, but this verb is refused as a whole.
    QTest::newRow("aller is irregular") << "allons"
                                        << "aller" << 1 << "ale"
                                        << "";
    // Second-group forms drop the "R" and may add an "s" sound: "fini" plus "s§".
    QTest::newRow("finissons") << "finissons"
                               << "finir" << 2 << "finiR" << QStringLiteral("finis§");
    QTest::newRow("second group past") << "finit"
                                       << "finir" << 2 << "finiR"
                                       << "fini";
    // Both the "d" and the "R" of "kudR" go, since the written d is silent here; "perdons" below
    // keeps its d because a vowel follows.
    QTest::newRow("couds silent d") << "couds"
                                    << "coudre" << 3 << "kudR"
                                    << "ku";
    QTest::newRow("coud") << "coud"
                          << "coudre" << 3 << "kudR"
                          << "ku";
    QTest::newRow("perdons") << "perdons"
                             << "perdre" << 3 << "pERdR" << QStringLiteral("pERd§");
    QTest::newRow("perdrions") << "perdrions"
                               << "perdre" << 3 << "pERdR" << QStringLiteral("pERdRij§");
    // The form is written with "cous", not "coud", so nothing is derived.
    QTest::newRow("cousons another stem") << "cousons"
                                          << "coudre" << 3 << "kudR"
                                          << "";
    QTest::newRow("prenons another stem") << "prenons"
                                          << "prendre" << 3 << QStringLiteral("pR@dR") << "";
    // In the third group, an infinitive in "-ir" is turned down even though the form is made of a
    // plausible stem and ending.
    QTest::newRow("third group not in -dre") << "partons"
                                             << "partir" << 3 << "paRtiR"
                                             << "";
}

void TestPhonetizer::verbFormFromInfinitive()
{
    QFETCH(QString, form);
    QFETCH(QString, infinitive);
    QFETCH(int, group);
    QFETCH(QString, infinitiveReading);
    QFETCH(QString, code);
    QCOMPARE(inflectionreadings::fromInfinitive(form, infinitive, group, infinitiveReading), code);
}

// A verb in "-er" must end in the sound "e", whatever the synthesizer made of its ending. The last
// two rows check that a right reading and a verb in "-ir" pass unchanged.
void TestPhonetizer::infinitiveEnding_data()
{
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("code");
    QTest::newRow("read like cher") << "coacher"
                                    << "kOaSER"
                                    << "kOaSe";
    QTest::newRow("english ending") << "booster" << QStringLiteral("bust°") << "buste";
    QTest::newRow("english r-coloured") << "bronzer" << QStringLiteral("bR§z9R") << QStringLiteral("bR§ze");
    QTest::newRow("right already") << "parler"
                                   << "paRle"
                                   << "paRle";
    QTest::newRow("not in -er") << "finir"
                                << "finiR"
                                << "finiR";
}

void TestPhonetizer::infinitiveEnding()
{
    QFETCH(QString, infinitive);
    QFETCH(QString, reading);
    QFETCH(QString, code);
    QCOMPARE(inflectionreadings::infinitiveReading(infinitive, reading), code);
}

// Two readings agree when they differ in small ways such as a mute e, an open or closed o, or a
// glide beside an i; a different stem or number of syllables makes them disagree.
void TestPhonetizer::readingsAgree_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("agree");
    QTest::newRow("semi-vowel") << QStringLiteral("kRij§") << QStringLiteral("kRi§") << true;
    QTest::newRow("mute e") << QStringLiteral("S@t°Re") << QStringLiteral("S@tRe") << true;
    QTest::newRow("open o") << "ekOl"
                            << "ekol" << true;
    QTest::newRow("another stem") << QStringLiteral("kOaS§") << QStringLiteral("kotS§") << false;
    // "u" is a vowel and "w" is not, so the first reading has two syllables and the second has
    // one.
    QTest::newRow("a syllable lost") << "luRe"
                                     << "lwRe" << false;
    QTest::newRow("a sounded d") << "kaudz"
                                 << "ku" << false;
}

void TestPhonetizer::readingsAgree()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, agree);
    QCOMPARE(inflectionreadings::agree(a, b), agree);
}

// Supplies main with a QCoreApplication, so the test needs no display. The moc output is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestPhonetizer)
#include "tst_phonetizer.moc"
