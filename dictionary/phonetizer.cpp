#include "phonetizer.h"

#include "inflectionreadings.h"

#include <espeak-ng/speak_lib.h>

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Words the synthesizer reads wrongly and that no rule catches. A class
// restricts the entry to forms of that class; a lemma to forms of that lemma.
struct Override
{
    const char *form;
    const char *cgram; // empty: any class
    const char *lemma; // empty: any lemma
    const char *code;
};

const Override kOverrides[] = {
    {"amer", "", "", "amER"},
    {"jadis", "", "", "Zadis"},
    {"dompter", "", "", "d§te"},
    {"dompteur", "", "", "d§t9R"},
    {"dompteuse", "", "", "d§t2z"},
    {"respect", "", "", "REspE"},
    {"respects", "", "", "REspE"},
    {"aspect", "", "", "aspE"},
    {"aspects", "", "", "aspE"},
    {"suspect", "", "", "syspE"},
    {"suspects", "", "", "syspE"},
    {"solennel", "", "", "sOlanEl"},
    {"solennelle", "", "", "sOlanEl"},
    {"solennels", "", "", "sOlanEl"},
    {"solennelles", "", "", "sOlanEl"},
    {"solennité", "", "", "sOlanite"},
    {"shampooing", "", "", "S@pw5"},
    {"shampooings", "", "", "S@pw5"},
    {"camping", "", "", "k@piG"},
    {"campings", "", "", "k@piG"},
    {"parking", "", "", "paRkiG"},
    {"parkings", "", "", "paRkiG"},
    {"fils", "NOM", "fils", "fis"},
    {"est", "NOM", "", "Est"},
    {"est", "ADJ", "", "Est"},
    {"président", "VER", "", "pRezid"},
    {"résident", "VER", "", "Rezid"},
    {"affluent", "VER", "", "afly"},
    {"excellent", "VER", "", "EksEl"},
    {"expédient", "VER", "", "Ekspedi"},
    {"négligent", "VER", "", "negliZ"},
    {"violent", "VER", "", "vjOl"},
    {"content", "VER", "", "k§t"},
    {"convient", "VER", "convier", "k§vi"},
    {"couvent", "VER", "", "kuv"},
    {"équivalent", "VER", "", "ekival"},
    {"divergent", "VER", "", "divERZ"},
    {"émergent", "VER", "", "emERZ"},
    {"influent", "VER", "", "5fly"},
    {"précédent", "VER", "", "pResed"},
    {"adhérent", "VER", "", "adeR"},
    {"somnolent", "VER", "", "sOmnOl"},
    {"pressens", "VER", "", "pRes@"},
    {"os", "NOM", "", "o"},
    {"porc", "", "", "pOR"},
    {"porcs", "", "", "pOR"},
    {"pizza", "", "", "pidza"},
    {"pizzas", "", "", "pidza"},
    {"œufs", "", "", "2"},
    {"bœufs", "", "", "b2"},
    {"monsieur", "", "", "m°sj2"},
    {"messieurs", "", "", "mesj2"},
    {"femme", "", "", "fam"},
    {"femmes", "", "", "fam"},
    {"oignon", "", "", "ON§"},
    {"oignons", "", "", "ON§"},
    {"second", "", "", "s°g§"},
    {"seconde", "", "", "s°g§d"},
    {"abbaye", "", "", "abei"},
    {"pays", "", "", "pei"},
    {"paysan", "", "", "peiz@"},
    {"moelle", "", "", "mwal"},
    {"poêle", "", "", "pwal"},
    {"yacht", "", "", "jOt"},
    {"automne", "", "", "otOn"},
    {"condamner", "", "", "k§dane"},
    {"sculpter", "", "", "skylte"},
    {"baptême", "", "", "batEm"},
    {"compter", "", "", "k§te"},
    {"août", "", "", "ut"},
    {"gars", "", "", "ga"},
    {"cerf", "", "", "sER"},
    {"clef", "", "", "kle"},
    {"clefs", "", "", "kle"},
    {"fusil", "", "", "fyzi"},
    {"outil", "", "", "uti"},
    {"gentil", "", "", "Z@ti"},
    {"persil", "", "", "pERsi"},
    {"sourcil", "", "", "suRsi"},
    {"tabac", "", "", "taba"},
    {"estomac", "", "", "EstOma"},
    {"almanach", "", "", "almana"},
    {"instinct", "", "", "5st5"},
    {"distinct", "", "", "dist5"},
    {"exact", "", "", "Egzakt"},
    {"hiver", "", "", "ivER"},
    {"cancer", "", "", "k@sER"},
    {"revolver", "", "", "RevOlvER"},
    {"hier", "", "", "jER"},
    {"fier", "ADJ", "", "fjER"},
    {"fiers", "ADJ", "", "fjER"},
    {"mer", "", "", "mER"},
    {"ver", "", "", "vER"},
    {"fer", "", "", "fER"},
    {"enfer", "", "", "@fER"},
    {"super", "", "", "sypER"},
    {"cher", "", "", "SER"},
    {"hyper", "", "", "ipER"},
    // One reading per spelling and class, where the synthesizer has one
    // for every class and no rule tells them apart ("y" the pronoun).
    {"y", "PRO", "", "i"},
    {"y", "ADV", "", "i"},
    {"tous", "ADJ", "", "tu"},
    {"tous", "ART", "", "tu"},
    {"tous", "PRO", "", "tus"},
    {"vis", "NOM", "", "vis"},
    {"laid", "", "", "lE"},
    {"dos", "", "", "do"},
    {"votre", "", "", "vOtR"},
    // The article is the plural of "le", whose reading it must not share.
    {"les", "ART", "", "le"},
    // Loanwords the synthesizer reads letter by letter as French.
    {"skate", "", "", "skEt"},
    {"skates", "", "", "skEt"},
    {"suspens", "", "", "sysp@"},
    {"medium", "", "", "medjOm"},
    {"mediums", "", "", "medjOm"},
    // Nouns borrowed from English in -er that are also verbs here: the
    // noun keeps its English ending.
    {"scanner", "NOM", "", "skanER"},
    {"poster", "NOM", "", "pOstER"},
    {"manager", "NOM", "", "manadZ9R"},
    {"supporter", "NOM", "", "sypORtER"},
    {"reporter", "NOM", "", "R°pORtER"},
    {"flipper", "NOM", "", "flip9R"},
    {"surfer", "NOM", "", "s9Rf9R"},
    {"boxer", "NOM", "", "bOksER"},
    {"mixer", "NOM", "", "miks9R"},
    {"corner", "NOM", "", "kORnER"},
    {"toaster", "NOM", "", "tost9R"},
    {"squatter", "NOM", "", "skwat9R"},
    {"taser", "NOM", "", "tazER"},
    {"pointer", "NOM", "", "pw5tER"},
    {"skater", "NOM", "", "skEt9R"},
    {"putter", "NOM", "", "p9t9R"},
    {"chopper", "NOM", "", "SOp9R"},
    {"interviewer", "NOM", "", "5tERvju9R"},
    {"pourparler", "", "", "puRpaRle"},
    // Abbreviations written in lower case: the word they stand for, or
    // their letters.
    {"ok", "", "", "Oke"},
    {"okay", "", "", "OkE"},
    {"email", "", "", "imEl"},
    {"emails", "", "", "imEl"},
    {"covid", "", "", "kOvid"},
    {"mme", "", "", "madam"},
    {"mmes", "", "", "medam"},
    {"mlle", "", "", "madmwazEl"},
    {"mlles", "", "", "medmwazEl"},
    {"sms", "", "", "EsEmEs"},
    {"tv", "", "", "teve"},
    {"pc", "", "", "pese"},
    {"cd", "", "", "sede"},
    {"dvd", "", "", "devede"},
    {"gps", "", "", "ZepeEs"},
    {"cv", "", "", "seve"},
    {"dj", "", "", "didZi"},
    {"vip", "", "", "veipe"},
    {"wc", "", "", "vese"},
    {"pdg", "", "", "pedeZe"},
    {"sdf", "", "", "EsdeEf"},
    {"adn", "", "", "adeEn"},
    {"bd", "", "", "bede"},
    {"qg", "", "", "kyZe"},
    {"irm", "", "", "iERm"},
    {"notre", "", "", "nOtR"},
};

} // namespace

Phonetizer::Phonetizer() = default;

Phonetizer::~Phonetizer()
{
    if (m_started)
        espeak_Terminate();
}

bool Phonetizer::start(QString *error)
{
    if (m_started)
        return true;
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) < 0) {
        if (error)
            *error = QStringLiteral("the speech synthesizer does not start");
        return false;
    }
    if (espeak_SetVoiceByName("fr") != EE_OK) {
        if (error)
            *error = QStringLiteral("the speech synthesizer has no French voice");
        espeak_Terminate();
        return false;
    }
    m_started = true;
    return true;
}

QString Phonetizer::ipa(const QString &text) const
{
    const QByteArray utf8 = text.toUtf8();
    const void *p = utf8.constData();
    QString out;
    while (p) {
        const char *r = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0x02);
        if (!r)
            break;
        out += QString::fromUtf8(r);
    }
    return out;
}

bool Phonetizer::isVowel(QChar c)
{
    static const QString vowels = QStringLiteral("aeEioOuy29@51") + QChar(0xB0) + QChar(0xA7);
    return vowels.contains(c);
}

int Phonetizer::syllables(const QString &code)
{
    int n = 0;
    for (QChar c : code)
        if (isVowel(c))
            ++n;
    return n;
}

QString Phonetizer::fromIpa(const QString &ipaText)
{
    QString ipa = ipaText;
    // Language switches "(en)" and "(fr)" mark the words read as English.
    ipa.remove(QStringLiteral("(en)"));
    ipa.remove(QStringLiteral("(fr)"));
    QString out;
    const QChar tilde(0x0303);
    for (qsizetype i = 0; i < ipa.size(); ++i) {
        const char32_t c = ipa[i].unicode();
        const bool nasal = i + 1 < ipa.size() && ipa[i + 1] == tilde;
        // English diphthongs, as a French reader says the loanword:
        // "coach" kotS, "play" plE, "lifting", "hot-line" ajn, "cow-boy".
        const char32_t next = i + 1 < ipa.size() ? ipa[i + 1].unicode() : 0;
        const char *diphthong = nullptr;
        if ((c == U'ə' || c == U'o') && next == U'ʊ')
            diphthong = "o";
        else if (c == U'e' && next == U'ɪ')
            diphthong = "E";
        else if (c == U'a' && next == U'ɪ')
            diphthong = "aj";
        else if (c == U'a' && next == U'ʊ')
            diphthong = "aw";
        else if (c == U'ɔ' && next == U'ɪ')
            diphthong = "Oj";
        if (diphthong) {
            out += QLatin1String(diphthong);
            ++i;
            continue;
        }
        if (nasal) {
            switch (c) {
            case U'ɑ':
            case U'a': out += QLatin1Char('@'); break;
            case U'ɔ':
            case U'o': out += QChar(0xA7); break;
            case U'ɛ':
            case U'e': out += QLatin1Char('5'); break;
            case U'œ':
            case U'ø': out += QLatin1Char('1'); break;
            default: out += QLatin1Char('5'); break;
            }
            ++i;
            continue;
        }
        switch (c) {
        case U'a':
        case U'ɑ':
        case U'ɐ':
        case U'æ': out += QLatin1Char('a'); break;
        case U'e': out += QLatin1Char('e'); break;
        case U'ɛ': out += QLatin1Char('E'); break;
        case U'i':
        case U'ɪ':
        case U'ᵻ': out += QLatin1Char('i'); break;
        case U'o': out += QLatin1Char('o'); break;
        case U'ɔ':
        case U'ɒ': out += QLatin1Char('O'); break;
        case U'u':
        case U'ʊ': out += QLatin1Char('u'); break;
        case U'y': out += QLatin1Char('y'); break;
        case U'ø': out += QLatin1Char('2'); break;
        case U'œ':
        case U'ʌ':
        case U'ɜ': out += QLatin1Char('9'); break;
        case U'ə': out += QChar(0xB0); break;
        case U'ɚ':
        case U'ɝ': out += QStringLiteral("9R"); break;
        case U'j':
        case U'ʎ': out += QLatin1Char('j'); break;
        case U'w': out += QLatin1Char('w'); break;
        case U'ɥ': out += QLatin1Char('8'); break;
        case U'p':
        case U'b':
        case U't':
        case U'd':
        case U'k':
        case U'f':
        case U'v':
        case U's':
        case U'z':
        case U'm':
        case U'n':
        case U'l':
        case U'x': out += QChar(c); break;
        case U'g':
        case U'ɡ': out += QLatin1Char('g'); break;
        case U'ʃ': out += QLatin1Char('S'); break;
        case U'ʒ': out += QLatin1Char('Z'); break;
        case U'ʧ': out += QStringLiteral("tS"); break;
        case U'ʤ': out += QStringLiteral("dZ"); break;
        case U'ɲ': out += QLatin1Char('N'); break;
        case U'ŋ': out += QLatin1Char('G'); break;
        case U'ʁ':
        case U'r':
        case U'ɹ':
        case U'ɾ': out += QLatin1Char('R'); break;
        case U'ɫ':
        case U'ɬ': out += QLatin1Char('l'); break;
        case U'ð': out += QLatin1Char('z'); break;
        case U'θ': out += QLatin1Char('s'); break;
        case U'ç': out += QLatin1Char('S'); break;
        default: break; // stress, length, aspirated h, glottal stop, h, separators
        }
    }
    return out;
}

QString Phonetizer::spellingRules(const QString &form, const QString &code)
{
    QString s = code;
    const QString lower = form.toLower();
    // The synthesizer has no semi-vowel of "nuit": y before a vowel is that
    // semi-vowel; after a consonant followed by r or l only before i
    // ("fruit", "pluie", but "cruel", "truand").
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != QLatin1Char('y') || !isVowel(s[i + 1]) || s[i + 1] == QLatin1Char('y'))
            continue;
        if (i >= 2 && (s[i - 1] == QLatin1Char('R') || s[i - 1] == QLatin1Char('l')) && !isVowel(s[i - 2])
            && s[i + 1] != QLatin1Char('i'))
            continue;
        s[i] = QLatin1Char('8');
    }
    if (lower.contains(QLatin1String("gn")))
        s.replace(QLatin1String("nj"), QLatin1String("N"));
    // "-ien" is one syllable after a single consonant ("rien", "bien").
    if (lower.contains(QLatin1String("ien")))
        for (qsizetype i = 1; i + 1 < s.size(); ++i)
            if (s[i] == QLatin1Char('i') && s[i + 1] == QLatin1Char('5') && !isVowel(s[i - 1])
                && !(i >= 2 && (s[i - 1] == QLatin1Char('R') || s[i - 1] == QLatin1Char('l')) && !isVowel(s[i - 2])))
                s[i] = QLatin1Char('j');
    // "ouï" is "wi" ("inouï", "ouïe"), a final "ouil" is "uj" ("fenouil"):
    // the synthesizer reads both "wj".
    if (lower.contains(QStringLiteral("ouï")) && s.endsWith(QLatin1String("wj")))
        s.replace(s.size() - 1, 1, QStringLiteral("i"));
    else if (lower.endsWith(QLatin1String("ouil")) && s.endsWith(QLatin1String("wj")))
        s.replace(s.size() - 2, 2, QStringLiteral("uj"));
    // The pronoun "y" after a hyphen ("allez-y", "vas-y") is "i"; the
    // synthesizer says the letter's name.
    if (lower.endsWith(QLatin1String("-y")) && s.endsWith(QLatin1String("igREk")))
        s.replace(s.size() - 5, 5, QStringLiteral("i"));
    // Initial x is "ks" ("xylophone"), never "gz".
    if (lower.startsWith(QLatin1Char('x')) && s.startsWith(QLatin1String("gz")))
        s.replace(0, 2, QStringLiteral("ks"));
    // Vowel quality, which the synthesizer often leaves closed:
    // - a written o (not au, eau, ô) outside the last syllable is open
    //   ("moment", "soleil"), except before z ("oser");
    // - o before a final z is closed ("rose"), before a final k or g open;
    // - eu closed by a final consonant is open ("jeune", "seul"), except
    //   before z, t, k and when written eû ("creuse", "neutre", "jeûne").
    const bool plainO = !lower.contains(QLatin1String("au")) && !lower.contains(QStringLiteral("ô"));
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('o') || !plainO)
            continue;
        bool laterVowel = false;
        for (qsizetype k = i + 1; k < s.size(); ++k)
            if (isVowel(s[k]))
                laterVowel = true;
        if (laterVowel && !(i + 1 < s.size() && s[i + 1] == QLatin1Char('z')))
            s[i] = QLatin1Char('O');
    }
    if (s.endsWith(QLatin1String("Oz")))
        s[s.size() - 2] = QLatin1Char('o');
    // eu before r is open in every syllable ("heureux", "fleurir").
    if ((lower.contains(QLatin1String("eur")) || lower.contains(QStringLiteral("œur")))
        && !lower.contains(QStringLiteral("eû")))
        s.replace(QLatin1String("2R"), QLatin1String("9R"));
    // o closed by a final k or g is open ("époque", "toc", "drogue",
    // "géologue"), which the synthesizer often reads closed.
    if (plainO && (s.endsWith(QLatin1String("ok")) || s.endsWith(QLatin1String("og"))))
        s[s.size() - 2] = QLatin1Char('O');
    if (!lower.contains(QStringLiteral("eû")) && !lower.contains(QStringLiteral("œû"))) {
        static const QString open = QStringLiteral("nlRjfvbpgmN");
        qsizetype last = -1;
        for (qsizetype i = 0; i < s.size(); ++i)
            if (isVowel(s[i]))
                last = i;
        if (last >= 0 && s[last] == QLatin1Char('2') && last + 1 < s.size() && open.contains(s[last + 1]))
            s[last] = QLatin1Char('9');
    }
    auto consonant = [](QChar c) {
        return !isVowel(c) && c != QLatin1Char('j') && c != QLatin1Char('w') && c != QLatin1Char('8');
    };
    // i before a vowel after a consonant and r or l that begin a syllable
    // together keeps its syllable and glides into the vowel ("prions"
    // pRij§, "voudriez" vudRije, "ouvrier", not "parlions"), which the
    // synthesizer reads either without the glide or without the i.
    static const QString onset = QStringLiteral("pbtdkgfv");
    for (qsizetype i = 2; i + 1 < s.size(); ++i) {
        if ((s[i - 1] != QLatin1Char('R') && s[i - 1] != QLatin1Char('l')) || !onset.contains(s[i - 2]))
            continue;
        if (s[i] == QLatin1Char('i') && isVowel(s[i + 1]))
            s.insert(i + 1, QLatin1Char('j'));
        else if (s[i] == QLatin1Char('j') && isVowel(s[i + 1]))
            s.insert(i, QLatin1Char('i'));
    }
    // A doubled semi-vowel ("copiiez", "travailliez" read kOpjje,
    // tRavajje): after a consonant the first is the stem's i, after a
    // vowel it is one sound.
    for (qsizetype i = s.indexOf(QLatin1String("jj")); i >= 0; i = s.indexOf(QLatin1String("jj"), i + 1)) {
        if (i > 0 && consonant(s[i - 1]))
            s[i] = QLatin1Char('i');
        else
            s.remove(i, 1);
    }
    // ou before a consonant is a vowel ("louerai" luRe, "secouerons"): the
    // synthesizer reads it as the semi-vowel of "louer".
    for (qsizetype i = 1; i < s.size(); ++i)
        if (s[i] == QLatin1Char('w') && consonant(s[i - 1]) && (i + 1 == s.size() || consonant(s[i + 1])))
            s[i] = QLatin1Char('u');
    // The English "-eur" of a loanword spelled the French way ("boosteur",
    // "dealeur") is 9R; the synthesizer drops the r or reads "ju°".
    if (lower.endsWith(QLatin1String("eur")) || lower.endsWith(QLatin1String("eurs"))) {
        if (s.endsWith(QStringLiteral("ju") + QChar(0xB0)))
            s.replace(s.size() - 3, 3, QStringLiteral("9R"));
        else if (s.endsWith(QLatin1Char('9')))
            s += QLatin1Char('R');
    }
    // A final mute e after a consonant is silent ("presque", "quelque",
    // "calife"); a word of one syllable keeps it ("le", "que"), and so does
    // the English "-er", which the caller makes 9R.
    if (s.size() > 2 && s.endsWith(QChar(0xB0)) && consonant(s[s.size() - 2]) && syllables(s) > 1
        && !lower.endsWith(QLatin1String("er")) && !lower.endsWith(QLatin1String("ers")))
        s.chop(1);
    // eu ending the word is closed ("vœu", "peu").
    if (s.endsWith(QLatin1Char('9')))
        s.back() = QLatin1Char('2');
    return s;
}

bool Phonetizer::hasOverride(const QString &form, const QString &cgram, const QString &lemma)
{
    for (const Override &o : kOverrides)
        if (form == QString::fromUtf8(o.form) && (!*o.cgram || cgram == QLatin1String(o.cgram))
            && (!*o.lemma || lemma == QString::fromUtf8(o.lemma)))
            return true;
    return false;
}

QString Phonetizer::classRules(const QString &form, const QString &code, const QString &cgram, const QString &lemma,
                               bool thirdPlural)
{
    for (const Override &o : kOverrides) {
        if (form != QString::fromUtf8(o.form))
            continue;
        if (*o.cgram && cgram != QLatin1String(o.cgram))
            continue;
        if (*o.lemma && lemma != QString::fromUtf8(o.lemma))
            continue;
        return QString::fromUtf8(o.code);
    }
    QString s = code;
    const bool verb = cgram == QLatin1String("VER") || cgram == QLatin1String("AUX");
    if (verb && thirdPlural && form.endsWith(QLatin1String("ent")) && s.endsWith(QLatin1Char('@')))
        s.chop(1);
    if (verb && form.endsWith(QLatin1String("tions")) && s.endsWith(QStringLiteral("sj") + QChar(0xA7)))
        s.replace(s.size() - 3, 3, QStringLiteral("tj") + QChar(0xA7));
    // A verb's final s, x or t after a vowel is silent ("as", "bus", "but",
    // "vis", "vécus"), which the synthesizer reads as the noun's.
    if (verb && form.size() > 1 && s.size() > 1) {
        static const QString vowelBeforeS = QStringLiteral("aiouyéèêâîôûïü");
        const QChar last = form.back();
        const QChar before = form[form.size() - 2];
        if (((last == QLatin1Char('s') || last == QLatin1Char('x')) && s.endsWith(QLatin1Char('s'))
             && vowelBeforeS.contains(before))
            || (last == QLatin1Char('t') && s.endsWith(QLatin1Char('t'))
                && (before == QLatin1Char('e') || vowelBeforeS.contains(before))))
            s.chop(1);
    }
    // Irregular presents the synthesizer reads as nouns or as English: the
    // verbs in -entir ("sens", "consens", "repens" end in @), in -ervir
    // ("dessers" ends in ER) and "asseoir" ("assieds" ends in je).
    if (verb && !thirdPlural && s.size() > 2) {
        if (lemma.endsWith(QLatin1String("entir"))
            && (form.endsWith(QLatin1String("ens")) || form.endsWith(QLatin1String("ent")))) {
            for (const char *tail : {"Ens", "Ent", "En", "@s", "@t"})
                if (s.endsWith(QLatin1String(tail))) {
                    s = s.chopped(qsizetype(strlen(tail))) + QLatin1Char('@');
                    break;
                }
        } else if (lemma.endsWith(QLatin1String("ervir"))
                   && (form.endsWith(QLatin1String("ers")) || form.endsWith(QLatin1String("ert")))) {
            for (const char *tail : {"ERs", "ERt", "e", "E"})
                if (s.endsWith(QLatin1String(tail))) {
                    s = s.chopped(qsizetype(strlen(tail))) + QStringLiteral("ER");
                    break;
                }
        } else if ((lemma == QLatin1String("asseoir") || lemma == QLatin1String("assoir")
                    || lemma.endsWith(QLatin1String("asseoir")))
                   && (form.endsWith(QLatin1String("ieds")) || form.endsWith(QLatin1String("ied")))) {
            const qsizetype i = s.lastIndexOf(QLatin1Char('i'));
            if (i > 0)
                s = s.left(i) + QStringLiteral("je");
        }
    }
    // An infinitive in -er ends in "e" ("fier" the verb, not the adjective).
    if (verb && form == lemma) {
        const QString infinitive = inflectionreadings::infinitiveReading(form, s);
        if (!infinitive.isEmpty())
            s = infinitive;
    }
    // The synthesizer sometimes reads an adjective or a noun in "-ent" as
    // the verb form ("négligent"): the nasal comes back.
    if (!verb && form.endsWith(QLatin1String("ent")) && !s.isEmpty() && s.back() != QLatin1Char('@')
        && s.back() != QLatin1Char('5'))
        s += QLatin1Char('@');
    return s;
}

QString Phonetizer::consonantReading(const QString &form)
{
    static const QString vowels = QStringLiteral("aeiouyàâäéèêëîïôöùûüÿœæ");
    QString lower = form.toLower();
    for (QChar c : lower)
        if (vowels.contains(c))
            return {};
    lower.replace(QLatin1String("ch"), QLatin1String("S"));
    lower.replace(QLatin1String("th"), QLatin1String("t"));
    QString out;
    for (QChar c : lower) {
        QString sound;
        switch (c.unicode()) {
        case u'c':
        case u'q': sound = QStringLiteral("k"); break;
        case u'r': sound = QStringLiteral("R"); break;
        case u'j': sound = QStringLiteral("Z"); break;
        case u'w': sound = QStringLiteral("u"); break;
        case u'x': sound = QStringLiteral("ks"); break;
        case u'h': break;
        default:
            if (c.isLetter())
                sound = QString(c);
            break;
        }
        if (!sound.isEmpty() && !out.endsWith(sound))
            out += sound;
    }
    return out;
}

QString Phonetizer::formReading(const QString &form, bool *english) const
{
    // "brrr", "pst", "crwth": the synthesizer spells a word without a
    // vowel letter by letter; its consonants are what is said.
    const QString consonants = form.size() > 1 ? consonantReading(form) : QString();
    if (!consonants.isEmpty()) {
        if (english)
            *english = false;
        return consonants;
    }
    QString reading = ipa(form);
    if (reading.contains(QLatin1String("(en)")) && form.contains(QLatin1String("th"))) {
        QString again = form;
        again.replace(QLatin1String("th"), QLatin1String("t"));
        reading = ipa(again);
    }
    const bool inEnglish = reading.contains(QLatin1String("(en)"));
    if (english)
        *english = inEnglish;
    QString code = spellingRules(form, fromIpa(reading));
    const QString lower = form.toLower();
    // Now and then the synthesizer names an accent instead of reading its
    // letter ("psyché": "psik° accent aigu"); the word's two halves read
    // apart are read right.
    if (!lower.contains(QLatin1String("accent"))) {
        for (const char *named : {"aks@tEgy", "aks@gRav", "aks@siRk§flEks"}) {
            if (!code.contains(QString::fromUtf8(named)))
                continue;
            const QString halves = frenchReading(form);
            if (!halves.isEmpty() && !halves.contains(QString::fromUtf8(named)))
                code = halves;
            break;
        }
    }
    // The English "-er" of a loanword is said "9R" ("booster", "poker").
    if (inEnglish && (lower.endsWith(QLatin1String("er")) || lower.endsWith(QLatin1String("ers")))
        && code.endsWith(QChar(0xB0)))
        code = code.chopped(1) + QStringLiteral("9R");
    return code;
}

bool Phonetizer::looksEnglish(const QString &form)
{
    static const char *const marks[] = {"w", "k", "sh", "oo", "ee", "ea", "oa", "y", "ck", "ght", "tch", "ing", "th"};
    const QString lower = form.toLower();
    for (const char *m : marks)
        if (lower.contains(QLatin1String(m)))
            return true;
    return false;
}

QString Phonetizer::frenchReading(const QString &form) const
{
    // The synthesizer switches to English on the look of a whole word; its
    // syllables, read as a hyphenated word, stay French ("tri-pode"). The
    // word is cut before a consonant (or a consonant digraph) that a vowel
    // follows, as near its middle as can be.
    static const QString vowels = QStringLiteral("aeiouyàâäéèêëîïôöùûüÿœæ");
    auto vowel = [&](qsizetype i) { return i >= 0 && i < form.size() && vowels.contains(form[i].toLower()); };
    std::vector<qsizetype> cuts;
    for (qsizetype k = 1; k + 1 < form.size(); ++k) {
        if (!vowel(k - 1) || vowel(k))
            continue;
        const QString two = form.mid(k, 2).toLower();
        const bool digraph = two == QLatin1String("ch") || two == QLatin1String("ph") || two == QLatin1String("gn")
            || two == QLatin1String("qu") || two == QLatin1String("th");
        if (vowel(digraph ? k + 2 : k + 1))
            cuts.push_back(k);
    }
    const qsizetype middle = form.size() / 2;
    std::stable_sort(cuts.begin(), cuts.end(),
                     [&](qsizetype a, qsizetype b) { return std::abs(a - middle) < std::abs(b - middle); });
    for (qsizetype k : cuts) {
        const QString reading = ipa(form.left(k) + QLatin1Char('-') + form.mid(k));
        if (!reading.contains(QLatin1String("(en)")))
            return spellingRules(form, fromIpa(reading));
    }
    return {};
}

QString Phonetizer::transcribe(const QString &form, const QString &cgram, const QString &lemma, bool thirdPlural) const
{
    return classRules(form, formReading(form), cgram, lemma, thirdPlural);
}
