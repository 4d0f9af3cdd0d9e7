#include "inflectionreadings.h"

#include "phonetizer.h"

namespace inflectionreadings {

namespace {

const QChar kMute(0xB0);

struct Ending
{
    const char *spelling; // UTF-8
    const char *sound; // UTF-8, "-" for a stem whose final d is silent
};

// Regular endings of the verbs in -er after their stem ("coach|ons").
// The future's "-er-" is written here without its mute e; it is sounded
// after two consonants ("parlerai"), not after one ("chanterai").
const Ending kFirstGroup[] = {
    {"er", "e"},       {"e", ""},         {"es", ""},          {"ent", ""},        {"ons", "§"},    {"ez", "e"},
    {"ais", "E"},      {"ait", "E"},      {"aient", "E"},      {"ions", "j§"},     {"iez", "je"},   {"ai", "e"},
    {"as", "a"},       {"a", "a"},        {"âmes", "am"},      {"âtes", "at"},     {"èrent", "ER"}, {"é", "e"},
    {"ée", "e"},       {"és", "e"},       {"ées", "e"},        {"ant", "@"},       {"asse", "as"},  {"asses", "as"},
    {"assent", "as"},  {"ât", "a"},       {"assions", "asj§"}, {"assiez", "asje"}, {"erai", "Re"},  {"eras", "Ra"},
    {"era", "Ra"},     {"erons", "R§"},   {"erez", "Re"},      {"eront", "R§"},    {"erais", "RE"}, {"erait", "RE"},
    {"eraient", "RE"}, {"erions", "Rj§"}, {"eriez", "Rje"},
};

// The verbs in -ir with -iss- ("fin|issons").
const Ending kSecondGroup[] = {
    {"ir", "iR"},        {"is", "i"},         {"it", "i"},        {"issons", "is§"}, {"issez", "ise"},
    {"issent", "is"},    {"isse", "is"},      {"isses", "is"},    {"issais", "isE"}, {"issait", "isE"},
    {"issaient", "isE"}, {"issions", "isj§"}, {"issiez", "isje"}, {"issant", "is@"}, {"i", "i"},
    {"ie", "i"},         {"ies", "i"},        {"îmes", "im"},     {"îtes", "it"},    {"irent", "iR"},
    {"ît", "i"},         {"irai", "iRe"},     {"iras", "iRa"},    {"ira", "iRa"},    {"irons", "iR§"},
    {"irez", "iRe"},     {"iront", "iR§"},    {"irais", "iRE"},   {"irait", "iRE"},  {"iraient", "iRE"},
    {"irions", "iRj§"},  {"iriez", "iRje"},
};

// The verbs in -dre after their stem with its d ("perd|ons"); the d of
// the singular of the present is silent ("perds", "coud").
const Ending kDreGroup[] = {
    {"re", "R"},    {"s", "-"},       {"", "-"},         {"ons", "§"},     {"ez", "e"},         {"ent", ""},
    {"e", ""},      {"es", ""},       {"ais", "E"},      {"ait", "E"},     {"aient", "E"},      {"ions", "j§"},
    {"iez", "je"},  {"is", "i"},      {"it", "i"},       {"îmes", "im"},   {"îtes", "it"},      {"irent", "iR"},
    {"isse", "is"}, {"isses", "is"},  {"issent", "is"},  {"ît", "i"},      {"issions", "isj§"}, {"issiez", "isje"},
    {"ant", "@"},   {"u", "y"},       {"ue", "y"},       {"us", "y"},      {"ues", "y"},        {"rai", "Re"},
    {"ras", "Ra"},  {"ra", "Ra"},     {"rons", "R§"},    {"rez", "Re"},    {"ront", "R§"},      {"rais", "RE"},
    {"rait", "RE"}, {"raient", "RE"}, {"rions", "Rij§"}, {"riez", "Rije"},
};

template <size_t N> const Ending *findEnding(const Ending (&table)[N], const QString &spelling)
{
    for (const Ending &e : table)
        if (spelling == QString::fromUtf8(e.spelling))
            return &e;
    return nullptr;
}

bool isConsonant(QChar c)
{
    return !Phonetizer::isVowel(c) && c != QLatin1Char('j') && c != QLatin1Char('w') && c != QLatin1Char('8');
}

// The stem's sound followed by the ending's.
QString join(QString stem, QString ending, bool future)
{
    // The future's mute e is sounded after two consonants ("parlerai").
    if (future && stem.size() >= 2 && isConsonant(stem.back()) && isConsonant(stem[stem.size() - 2]))
        ending.prepend(kMute);
    // "-ions" after a consonant and r or l is "ij§" ("entrions").
    if (ending.startsWith(QLatin1Char('j')) && stem.size() >= 2
        && (stem.back() == QLatin1Char('R') || stem.back() == QLatin1Char('l'))
        && QStringLiteral("pbtdkgfv").contains(stem[stem.size() - 2]))
        ending.prepend(QLatin1Char('i'));
    // "travaillions", "criions": one semi-vowel; "copiions", "copiiez":
    // the stem's i stays a vowel after a consonant.
    if (ending.startsWith(QLatin1Char('j')) && stem.endsWith(QLatin1Char('j'))) {
        if (stem.size() >= 2 && isConsonant(stem[stem.size() - 2]))
            stem.back() = QLatin1Char('i');
        else
            ending.remove(0, 1);
    }
    // A semi-vowel after a consonant is a vowel when no vowel follows:
    // "jouer" Zwe, "joue" Zu; "crier", "crie"; "tuer", "tue".
    if ((ending.isEmpty() || !Phonetizer::isVowel(ending[0])) && !stem.isEmpty()
        && (stem.size() == 1 || isConsonant(stem[stem.size() - 2]))) {
        if (stem.back() == QLatin1Char('j'))
            stem.back() = QLatin1Char('i');
        else if (stem.back() == QLatin1Char('w'))
            stem.back() = QLatin1Char('u');
        else if (stem.back() == QLatin1Char('8'))
            stem.back() = QLatin1Char('y');
    }
    return stem + ending;
}

QString normalized(const QString &code)
{
    QString s;
    for (QChar c : code) {
        switch (c.unicode()) {
        case 0xB0: continue;
        case u'O': c = QLatin1Char('o'); break;
        case u'E': c = QLatin1Char('e'); break;
        case u'9': c = QLatin1Char('2'); break;
        case u'j': c = QLatin1Char('i'); break;
        case u'w': c = QLatin1Char('u'); break;
        case u'8': c = QLatin1Char('y'); break;
        default: break;
        }
        if (!s.isEmpty() && s.back() == c && (c == QLatin1Char('i') || c == QLatin1Char('u') || c == QLatin1Char('y')))
            continue;
        s += c;
    }
    return s;
}

} // namespace

QString infinitiveReading(const QString &infinitive, const QString &reading)
{
    if (!infinitive.endsWith(QLatin1String("er")) || reading.endsWith(QLatin1Char('e')))
        return reading;
    // "-er" read as in "cher" or as the English ending.
    static const QString tails[] = {QStringLiteral("9R"), QStringLiteral("ER"), QString(kMute) + QLatin1Char('R'),
                                    QString(kMute),       QStringLiteral("R"),  QStringLiteral("9"),
                                    QStringLiteral("E")};
    QString stem = reading;
    for (const QString &t : tails)
        if (stem.endsWith(t)) {
            stem.chop(t.size());
            break;
        }
    if (stem.isEmpty())
        return {};
    return stem + QLatin1Char('e');
}

QString fromInfinitive(const QString &form, const QString &infinitive, int group, const QString &infinitiveReading)
{
    if (form.isEmpty() || infinitiveReading.isEmpty())
        return {};
    if (group == 1 && infinitive.endsWith(QLatin1String("er")) && infinitive != QLatin1String("aller")) {
        if (!infinitiveReading.endsWith(QLatin1Char('e')))
            return {};
        const QString stem = infinitive.chopped(2);
        const QString stemSound = infinitiveReading.chopped(1);
        QString rest;
        bool found = false;
        if (form.startsWith(stem)) {
            rest = form.mid(stem.size());
            found = true;
            // "mangeons": the e keeps the g soft, it is no ending.
            if (stem.endsWith(QLatin1Char('g')) && rest.size() > 1 && rest[0] == QLatin1Char('e')
                && QStringLiteral("aoâ").contains(rest[1]))
                rest.remove(0, 1);
        } else if (stem.endsWith(QLatin1Char('c')) && form.startsWith(stem.chopped(1) + QStringLiteral("ç"))) {
            rest = form.mid(stem.size());
            found = true;
        }
        if (!found)
            return {};
        const Ending *e = findEnding(kFirstGroup, rest);
        if (!e)
            return {};
        const bool future = rest.startsWith(QLatin1String("er")) && rest != QLatin1String("er");
        // "rappelions": the stem's written e, which the infinitive's reading
        // drops ("Raple"), is said before the -ions and -iez of a one-
        // consonant stem: Rap°lj§, not a cluster that would take an i.
        QString sound = stemSound;
        if (QString::fromUtf8(e->sound).startsWith(QLatin1Char('j')) && stem.size() >= 3
            && (stem.endsWith(QLatin1String("el")) || stem.endsWith(QLatin1String("er")))
            && !QStringLiteral("aeiouyéèêëâîïôû").contains(stem[stem.size() - 3]) && sound.size() >= 2
            && isConsonant(sound.back()) && isConsonant(sound[sound.size() - 2]))
            sound.insert(sound.size() - 1, kMute);
        return join(sound, QString::fromUtf8(e->sound), future);
    }
    if (group == 2 && infinitive.endsWith(QLatin1String("ir"))) {
        if (!infinitiveReading.endsWith(QLatin1String("iR")))
            return {};
        const QString stem = infinitive.chopped(2);
        if (!form.startsWith(stem))
            return {};
        const Ending *e = findEnding(kSecondGroup, form.mid(stem.size()));
        return e ? join(infinitiveReading.chopped(2), QString::fromUtf8(e->sound), false) : QString();
    }
    if (group == 3 && infinitive.endsWith(QLatin1String("dre")) && infinitive.size() > 3) {
        if (!infinitiveReading.endsWith(QLatin1String("dR")))
            return {};
        const QString stem = infinitive.chopped(2); // with its d
        if (!form.startsWith(stem))
            return {};
        const Ending *e = findEnding(kDreGroup, form.mid(stem.size()));
        if (!e)
            return {};
        const QString stemSound = infinitiveReading.chopped(1);
        if (qstrcmp(e->sound, "-") == 0)
            return stemSound.chopped(1);
        return join(stemSound, QString::fromUtf8(e->sound), false);
    }
    return {};
}

namespace {

// Vowels other than the mute e: a semi-vowel read as a vowel, or a vowel
// read as a semi-vowel ("louerai" lwRe for luRe), changes the count.
int fullVowels(const QString &code)
{
    int n = 0;
    for (QChar c : code)
        n += Phonetizer::isVowel(c) && c != kMute;
    return n;
}

} // namespace

bool agree(const QString &a, const QString &b)
{
    return normalized(a) == normalized(b) && fullVowels(a) == fullVowels(b);
}

} // namespace inflectionreadings
