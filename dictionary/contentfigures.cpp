/*
 * Turns dictionary rows into counters of content faults and prints those counters as text.
 * readDefinition derives a row's definition flags from its text, and definitionConditions states
 * the same tests in SQL, so the two must change together. measure first walks the rows to fill
 * hashes keyed by form, lemma and class, then answers its later questions from those hashes.
 * report lays out one set of figures, or two side by side. readHomophoneSets supplies an optional
 * input of measure, and no results are kept between calls.
 */
#include "contentfigures.h"

#include "commatext.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace contentfigures {

namespace {

// An ellipsis that directly closes the italic header paragraph. U+2026 is byte 133 in
// Windows-1252, which is why the SQL form of this test is built with CHAR(133).
const QString kEllipsisHeaderEnd = QChar(0x2026) + QStringLiteral("</i></p>");

bool hasCapital(const QString &s)
{
    for (QChar c : s)
        if (c.isUpper())
            return true;
    return false;
}

// Knows lower-case vowels alone, so "A" has none here; measure asks hasCapital first and gets here
// just for forms without a capital. y and w count as vowels.
bool hasVowel(const QString &s)
{
    static const QString vowels = QStringLiteral("aeiouywàâäéèêëîïôöùûüÿœæ");
    for (QChar c : s)
        if (vowels.contains(c))
            return true;
    return false;
}

// True for a character outside ASCII, so the ligature of "œuf" counts as well as the accent of
// "été".
bool isAccented(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 127)
            return true;
    return false;
}

// The items of a relation list as the program shows them.
QStringList items(const QString &list)
{
    return list.isEmpty() ? QStringList() : CommaText::split(list);
}

bool showsQuoteMarks(const QString &list)
{
    for (const QString &item : items(list))
        if (item.contains(QLatin1Char('"')))
            return true;
    return false;
}

// Folds auxiliaries into verbs and the labels that begin with "ADJ" into one class, so that
// relations and homographs are compared by broad class. The keys that hold pronunciations use the
// row's label unfolded, which keeps "as" the auxiliary apart from a plain verb.
QString baseClass(const QString &cgram)
{
    if (cgram == QLatin1String("AUX"))
        return QStringLiteral("VER");
    if (cgram.startsWith(QLatin1String("ADJ")))
        return QStringLiteral("ADJ");
    return cgram;
}

// Readings a French reader expects, whatever the synthesizer says.
struct KnownReading
{
    // ortho and ph are read as UTF-8 because they may hold characters such as "é" or "°"; cgram
    // must equal the row's label exactly, as the lookup does not pass it through baseClass.
    const char *ortho;
    const char *cgram;
    const char *ph;
};
// A spelling may stand here once per class when the class decides the sound: "vis" is "vi" as a
// verb and "vis" as a noun. Entries whose spelling and class are not among the rows are left out
// of the count, so adding one does not by itself lower the score.
const KnownReading kKnownReadings[] = {
    {"as", "AUX", "a"},
    {"as", "NOM", "as"},
    {"y", "PRO", "i"},
    {"tous", "ADJ", "tu"},
    {"vis", "VER", "vi"},
    {"vis", "NOM", "vis"},
    {"fier", "VER", "fje"},
    {"fier", "ADJ", "fjER"},
    {"bus", "VER", "by"},
    {"bus", "NOM", "bys"},
    {"but", "VER", "by"},
    {"rien", "PRO", "Rj5"},
    {"laid", "ADJ", "lE"},
    {"dos", "NOM", "do"},
    {"votre", "ADJ", "vOtR"},
    {"notre", "ADJ", "nOtR"},
    {"jouent", "VER", "Zu"},
    {"avouent", "VER", "avu"},
    {"roues", "NOM", "Ru"},
    {"écoles", "NOM", "ekOl"},
    {"adorent", "VER", "adOR"},
    {"testaments", "NOM", "tEstam@"},
    {"fervents", "ADJ", "fERv@"},
    {"coud", "VER", "ku"},
    {"moud", "VER", "mu"},
    {"fenouil", "NOM", "f°nuj"},
};

} // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. Its
// size is also the total that the report prints beside the number found.
const QStringList &titleNouns()
{
    static const QStringList list{QStringLiteral("monsieur"),     QStringLiteral("madame"),
                                  QStringLiteral("mademoiselle"), QStringLiteral("maman"),
                                  QStringLiteral("papa"),         QStringLiteral("docteur"),
                                  QStringLiteral("professeur"),   QStringLiteral("seigneur"),
                                  QStringLiteral("maître"),       QStringLiteral("messire")};
    return list;
}

// Overwrites the five definition flags and leaves the other fields of the row alone, so it may be
// called before or after they are filled.
void readDefinition(Row &row, const QString &d)
{
    row.hasDefinition = !d.isEmpty();
    // A lone header such as "<p><i>n. m.</i></p>" has no sense text. Adding "<p>Sens.</p>" creates
    // the "</p><p>" looked for first; a text that does not open with an italic header passes by
    // the second test.
    row.hasSenseText = d.contains(QLatin1String("</p><p>")) || (!d.isEmpty() && !d.startsWith(QLatin1String("<p><i>")));
    row.clippedHeader = d.contains(kEllipsisHeaderEnd);
    row.strayMarkup = d.contains(QLatin1String("<small>")) || d.contains(QLatin1String("</small>"))
        || d.contains(QLatin1String("<big>")) || d.contains(QLatin1String("<span"));
    // "<p><i>(sè-t') adj. dém. f.</i></p><p>Voy. CE.</p>" and nothing more.
    static const QRegularExpression onlyVoy(QStringLiteral("^(?:<p><i>[^<]*</i></p>)?<p>Voy\\.[^<]*</p>$"));
    // The text after "Voy." must reach the closing tag without another tag, so a further paragraph
    // makes the match fail. A row that matches also has hasSenseText set, with or without its
    // header, so cross-references are included in the sense text figures.
    row.crossReferenceOnly = onlyVoy.match(d).hasMatch();
}

// The position of a condition is its meaning, so a new test has to be placed in step with Row.
// Four backslashes in the C++ source become two in the SQL string and one in the pattern, where it
// makes the dot after "Voy" literal.
QStringList definitionConditions()
{
    return {QStringLiteral("definition <> ''"),
            QStringLiteral("(definition LIKE '%</p><p>%' OR (definition <> '' AND definition NOT LIKE '<p><i>%'))"),
            QStringLiteral("definition LIKE CONCAT('%', CHAR(133), '</i></p>%')"),
            QStringLiteral("(definition LIKE '%<small>%' OR definition LIKE '%</small>%' OR definition LIKE "
                           "'%<big>%' OR definition LIKE '%<span%')"),
            QStringLiteral("(definition REGEXP '^(<p><i>[^<]*</i></p>)?<p>Voy\\\\.[^<]*</p>$')")};
}

// The first loop must finish before the others start, because they look up forms that may stand
// anywhere in the rows. commonCount limits two separate things: the lemmas ranked by frequency and
// the places read from rankedWords. Empty inputs leave their figures at zero.
Figures measure(const std::vector<Row> &rows, const std::vector<QStringList> &homophoneSets,
                const QStringList &rankedWords, int commonCount)
{
    Figures f;
    f.rows = qint64(rows.size());
    QHash<QString, QSet<QString>> classesOf; // form -> classes
    QHash<QString, QSet<QString>> readingsOf; // form -> pronunciations
    QHash<QString, double> freqOf; // form -> highest frequency
    QHash<QString, QString> phOf; // lemma|class|form -> pronunciation
    QHash<QString, QSet<QString>> readingByClass; // form|class -> pronunciations
    QSet<QString> lemmas, defined, withSense, onlyVoy;
    QHash<QString, double> lemmaFreq; // lemma -> its own form's frequency
    QHash<QString, QSet<double>> freqsOf; // form -> the frequencies of its rows
    QHash<QString, QSet<QString>> entriesOf; // form -> lemma|class of its rows
    // A stop or f/v, then R or l, then a lone i or a lone j, then a vowel. "pRi§" and "pRj§"
    // match; "pRij§" does not, since its i is followed by j and its R is not.
    static const QRegularExpression glideless(QStringLiteral("[pbtdkgfv][Rl](?:i(?!j)|(?<!i)j)[aeEioOuy29@51°§]"));
    // The w needs a consonant before it, and a consonant or the end after it. "lwRe" matches,
    // "lwe" does not, and a w that opens the word is not considered.
    static const QRegularExpression wBetween(QStringLiteral("[^aeEioOuy29@51°§jw8]w(?:[^aeEioOuy29@51°§jw8]|$)"));
    // The first class leaves out "°", so a full vowel has to come earlier: "pREsk°" matches
    // through its E, while a word like "l°", whose one vowel is the mute e, does not.
    static const QRegularExpression muteE(QStringLiteral("[aeEioOuy29@51§].*[^aeEioOuy29@51°§jw8]°$"));
    for (const Row &r : rows) {
        if (glideless.match(r.ph).hasMatch())
            ++f.glidelessRows;
        if (wBetween.match(r.ph).hasMatch())
            ++f.semiVowelBeforeConsonantRows;
        if (r.ph.contains(QLatin1String("jj")))
            ++f.doubledSemiVowelRows;
        if (muteE.match(r.ph).hasMatch())
            ++f.finalMuteERows;
        if (r.ph.endsWith(QLatin1Char('9')))
            ++f.finalOpenEuRows;
        // Just the row whose form is the lemma itself gives the lemma a frequency, the highest one
        // if several classes share it. A lemma without such a row takes no part in the ranking of
        // common lemmas.
        if (r.ortho == r.lemme)
            lemmaFreq[r.lemme] = std::max(lemmaFreq.value(r.lemme), r.freq);
        if (r.crossReferenceOnly)
            onlyVoy.insert(r.lemme);
        // Being a set, this keeps equal frequencies once; more than one element therefore means
        // that the rows of the spelling disagree.
        freqsOf[r.ortho].insert(r.freq);
        // The control character between the parts keeps keys distinct: without it "ab" with "c"
        // and "a" with "bc" would be the same key.
        entriesOf[r.ortho].insert(r.lemme + QChar(1) + baseClass(r.cgram));
        classesOf[r.ortho].insert(baseClass(r.cgram));
        readingsOf[r.ortho].insert(r.ph);
        // A form seen for the first time starts at 0 here. The reference is used at once, before
        // another insertion into the hash could move the value.
        double &fr = freqOf[r.ortho];
        fr = std::max(fr, r.freq);
        // A later row with the same lemma, class and form replaces the earlier pronunciation, so
        // the plural comparison below sees the last one.
        phOf.insert(r.lemme + QChar(1) + r.cgram + QChar(1) + r.ortho, r.ph);
        readingByClass[r.ortho + QChar(1) + r.cgram].insert(r.ph);
        lemmas.insert(r.lemme);
        if (r.hasDefinition)
            defined.insert(r.lemme);
        if (r.hasSenseText)
            withSense.insert(r.lemme);
        if (r.ortho.size() == 1 && r.hasDefinition)
            ++f.oneLetterRowsWithDefinition;
        if (r.clippedHeader)
            ++f.clippedHeaders;
        if (r.strayMarkup)
            ++f.strayMarkup;
        if (r.ortho.size() == 1 && r.cgram == QLatin1String("NOM") && r.freq > 0)
            ++f.oneLetterNounsWithFrequency;
        const bool verb = r.cgram == QLatin1String("VER") || r.cgram == QLatin1String("AUX");
        // The ending should be heard as a vowel: "jouent" read "Zu" passes, "Zw" is counted.
        if ((r.ortho.endsWith(QLatin1String("oue")) || r.ortho.endsWith(QLatin1String("oues"))
             || r.ortho.endsWith(QLatin1String("ouent")))
            && r.ph.endsWith(QLatin1Char('w')))
            ++f.oueRows;
        // Verbs are kept out because their -ent is silent, whereas "testaments" ends in the nasal
        // "@".
        if (!verb && r.ortho.endsWith(QLatin1String("ents")) && !r.ph.endsWith(QLatin1Char('@')))
            ++f.entsRows;
        if (!r.antonyme.isEmpty())
            ++f.antonymRows;
        // A row adds at most one here, however many of its items or lists show quote marks.
        if (showsQuoteMarks(r.synonyme) || showsQuoteMarks(r.antonyme) || showsQuoteMarks(r.approchant))
            ++f.quotedItems;
    }
    f.lemmas = lemmas.size();
    f.lemmasWithDefinition = defined.size();
    f.lemmasWithSenseText = withSense.size();
    f.crossReferenceOnly = onlyVoy.size();
    {
        // Frequencies are stored negated so that an ascending sort puts the commonest first: -12
        // comes before -3. Equal frequencies fall back on the spelling, which keeps the cut
        // independent of the hash's order.
        std::vector<std::pair<double, QString>> byFreq;
        for (auto it = lemmaFreq.cbegin(); it != lemmaFreq.cend(); ++it)
            if (it.value() > 0)
                byFreq.emplace_back(-it.value(), it.key());
        std::sort(byFreq.begin(), byFreq.end());
        for (size_t i = 0; i < byFreq.size() && i < size_t(commonCount); ++i) {
            ++f.commonLemmas;
            // The bool adds 1 or 0.
            f.commonLemmasWithSenseText += withSense.contains(byFreq[i].second);
        }
    }
    for (auto it = entriesOf.cbegin(); it != entriesOf.cend(); ++it) {
        const QSet<double> &freqs = freqsOf.value(it.key());
        // Skips a spelling with a single lemma and class, and one whose rows have no frequency at
        // all. Frequencies 0 and 5 stay in and count as differing; 3 and 3 stay in without
        // counting as differing.
        if (it->size() < 2 || (freqs.size() == 1 && *freqs.cbegin() == 0))
            continue;
        ++f.homographSpellings;
        f.homographSpellingsShared += freqs.size() > 1;
    }
    for (const QString &t : titleNouns())
        if (lemmas.contains(t))
            ++f.titleNouns;
    f.titleNounsKnown = int(titleNouns().size());

    for (const KnownReading &k : kKnownReadings) {
        const auto it = readingByClass.constFind(QString::fromUtf8(k.ortho) + QChar(1) + QLatin1String(k.cgram));
        if (it == readingByClass.constEnd())
            continue;
        ++f.knownReadings;
        // The whole set of readings is compared, so one extra pronunciation on a second row of the
        // same form and class makes the entry wrong even if the expected one is present.
        if (*it == QSet<QString>{QString::fromUtf8(k.ph)})
            ++f.knownReadingsRight;
    }
    // An antonym that is not itself a form in the rows proves nothing and is passed over. The
    // break makes this a count of rows, not of antonyms.
    for (const Row &r : rows)
        for (const QString &a : items(r.antonyme))
            if (classesOf.contains(a) && !classesOf.value(a).contains(baseClass(r.cgram))) {
                ++f.antonymRowsNotOfClass;
                break;
            }

    for (auto it = classesOf.cbegin(); it != classesOf.cend(); ++it) {
        const QString &form = it.key();
        // The interjection class excuses a missing vowel but not a capital. "kg" counts, "pst" as
        // ONO does not, and neither does a single lower-case letter.
        if (hasCapital(form) || (form.size() > 1 && !hasVowel(form) && !it.value().contains(QStringLiteral("ONO"))))
            ++f.symbolForms;
        if (isAccented(form)) {
            ++f.accentedForms;
            if (freqOf.value(form) > 0)
                ++f.accentedFormsWithFrequency;
        }
        if (readingsOf.value(form).size() > 1)
            ++f.spellingsWithSeveralReadings;
    }

    // Singular and plural (or the verb's -e and -ent) of one lemma.
    for (const Row &r : rows) {
        // Finds the form to pair with: a verb's "jouent" loses two letters and gives "joue", a
        // noun's "roues" loses one and gives "roue". Words in -ss are not taken for plurals, and
        // an empty result means there is nothing to compare.
        const bool verb = r.cgram == QLatin1String("VER") || r.cgram == QLatin1String("AUX");
        QString single;
        if (verb && r.ortho.endsWith(QLatin1String("ent")))
            single = r.ortho.chopped(2);
        else if (!verb && r.ortho.endsWith(QLatin1Char('s')) && !r.ortho.endsWith(QLatin1String("ss")))
            single = r.ortho.chopped(1);
        if (single.isEmpty())
            continue;
        // Lemma and class must both agree, so a form that merely looks like the singular but
        // belongs to another entry makes no pair.
        const auto s = phOf.constFind(r.lemme + QChar(1) + r.cgram + QChar(1) + single);
        if (s == phOf.constEnd())
            continue;
        ++f.pluralPairs;
        if (*s == r.ph)
            continue;
        ++f.pluralPairsDiffering;
        // The two pronunciations are already known to differ, so if each position is equal or
        // swaps o with O, at least one swap exists: "mo" against "mO" counts. Different lengths
        // rule this out from the start.
        if (s->size() == r.ph.size()) {
            bool onlyO = true;
            for (qsizetype i = 0; i < r.ph.size() && onlyO; ++i) {
                const QChar a = s->at(i), b = r.ph[i];
                if (a != b
                    && !((a == QLatin1Char('o') && b == QLatin1Char('O'))
                         || (a == QLatin1Char('O') && b == QLatin1Char('o'))))
                    onlyO = false;
            }
            if (onlyO)
                ++f.pluralPairsOpenO;
        }
    }

    for (const QStringList &set : homophoneSets) {
        QSet<QString> shared;
        int present = 0;
        for (const QString &w : set) {
            const auto it = readingsOf.constFind(w);
            if (it == readingsOf.constEnd())
                continue;
            // The first word found supplies the starting readings and later ones narrow them: {so,
            // sO} then {so} leaves {so}. Testing present rather than an empty set matters, because
            // readings that have run out must not be filled again by the next word.
            shared = present == 0 ? *it : shared.intersect(*it);
            ++present;
        }
        // With fewer than two words found there is nothing to agree on, so the set is left out of
        // the total too.
        if (present < 2)
            continue;
        ++f.homophoneSets;
        if (!shared.isEmpty())
            ++f.homophoneSetsAgreeing;
    }

    // The limit applies to the position in the list, so words missing from the rows still use up
    // their place.
    for (qsizetype i = 0; i < rankedWords.size() && i < commonCount; ++i) {
        const auto it = freqOf.constFind(rankedWords[i]);
        if (it == freqOf.constEnd())
            continue;
        ++f.commonForms;
        if (*it > 0)
            ++f.commonFormsWithFrequency;
    }

    // Relations of the frequent lemmas (their own form, the 2,000 commonest).
    std::vector<const Row *> frequent;
    // These are rows and not distinct lemmas: a spelling that is its own lemma in two classes can
    // appear twice. The pointers refer into rows, which stays unchanged throughout.
    for (const Row &r : rows)
        if (r.ortho == r.lemme && r.freq > 0)
            frequent.push_back(&r);
    // Ties keep the order of the rows, so the cut at 2000 gives the same selection for the same
    // input.
    std::stable_sort(frequent.begin(), frequent.end(), [](const Row *a, const Row *b) { return a->freq > b->freq; });
    if (frequent.size() > 2000)
        frequent.resize(2000);
    for (const Row *r : frequent) {
        const QString cls = baseClass(r->cgram);
        for (const QString &s : items(r->synonyme)) {
            const auto it = classesOf.constFind(s);
            // A synonym unknown to the dictionary is left out of the total, unlike the near words
            // below, where an unknown word is counted and lowers the share.
            if (it == classesOf.constEnd())
                continue;
            ++f.synonymItems;
            if (it->contains(cls))
                ++f.synonymItemsOfClass;
        }
        // mid returns what there is when the list holds fewer than five.
        const QStringList near = items(r->approchant).mid(0, 5);
        for (const QString &s : near) {
            ++f.nearItems;
            if (classesOf.value(s).contains(cls))
                ++f.nearItemsOfClass;
        }
    }
    return f;
}

namespace {

// Gives nothing when the whole is zero, which avoids the division and leaves just "0 of 0" on the
// line. One of eight gives " (12.5 %)".
QString percent(qint64 part, qint64 whole)
{
    return whole > 0 ? QStringLiteral(" (%1 %)").arg(100.0 * double(part) / double(whole), 0, 'f', 1) : QString();
}

} // namespace

QStringList report(const Figures *before, const Figures &after)
{
    QStringList out;
    // Applies one getter to both sets of figures, so the two columns of a line cannot come from
    // different fields. before is dereferenced just when it is not null.
    auto line = [&](const QString &name, auto get) {
        const QString now = get(after);
        out << (before ? QStringLiteral("  %1: %2 -> %3").arg(name, get(*before), now)
                       : QStringLiteral("  %1: %2").arg(name, now));
    };
    // These helpers take pointers to qint64 members. The int fields have another pointer type,
    // hence the lambdas written out for them below.
    auto count = [](qint64 Figures::*m) { return [m](const Figures &f) { return QString::number(f.*m); }; };
    auto ratio = [](qint64 Figures::*part, qint64 Figures::*whole) {
        // The member pointers are captured by value because ratio has returned by the time the
        // getter runs.
        return [part, whole](const Figures &f) {
            return QStringLiteral("%1 of %2%3").arg(f.*part).arg(f.*whole).arg(percent(f.*part, f.*whole));
        };
    };
    out << QStringLiteral("Content figures%1:").arg(before ? QStringLiteral(" (replaced database -> new)") : QString());
    out << QStringLiteral(" definitions");
    line(QStringLiteral("lemmas with a definition"), ratio(&Figures::lemmasWithDefinition, &Figures::lemmas));
    line(QStringLiteral("lemmas whose definition has sense text"),
         ratio(&Figures::lemmasWithSenseText, &Figures::lemmas));
    line(QStringLiteral("commonest lemmas whose definition has sense text"), [](const Figures &f) {
        return QStringLiteral("%1 of %2%3")
            .arg(f.commonLemmasWithSenseText)
            .arg(f.commonLemmas)
            .arg(percent(f.commonLemmasWithSenseText, f.commonLemmas));
    });
    line(QStringLiteral("lemmas whose senses are only a cross-reference"), count(&Figures::crossReferenceOnly));
    line(QStringLiteral("one-letter rows with an article"), count(&Figures::oneLetterRowsWithDefinition));
    line(QStringLiteral("rows whose header is cut before its class"), count(&Figures::clippedHeaders));
    line(QStringLiteral("rows with stray markup"), count(&Figures::strayMarkup));
    out << QStringLiteral(" words");
    line(QStringLiteral("title nouns present"),
         [](const Figures &f) { return QStringLiteral("%1 of %2").arg(f.titleNouns).arg(f.titleNounsKnown); });
    line(QStringLiteral("symbols and vowel-less abbreviations"), count(&Figures::symbolForms));
    out << QStringLiteral(" pronunciations");
    line(QStringLiteral("singular/plural pairs that differ"),
         ratio(&Figures::pluralPairsDiffering, &Figures::pluralPairs));
    line(QStringLiteral("pairs that differ by o/O alone"), count(&Figures::pluralPairsOpenO));
    line(QStringLiteral("-oue/-ouent forms ending in w"), count(&Figures::oueRows));
    line(QStringLiteral("nouns and adjectives in -ents without the nasal"), count(&Figures::entsRows));
    line(QStringLiteral("rows with i and no glide after a consonant and r or l"), count(&Figures::glidelessRows));
    line(QStringLiteral("rows with w between consonants"), count(&Figures::semiVowelBeforeConsonantRows));
    line(QStringLiteral("rows with a doubled j"), count(&Figures::doubledSemiVowelRows));
    line(QStringLiteral("rows with a final mute e sounded"), count(&Figures::finalMuteERows));
    line(QStringLiteral("rows ending in an open eu"), count(&Figures::finalOpenEuRows));
    line(QStringLiteral("homophone sets agreeing"), [](const Figures &f) {
        return QStringLiteral("%1 of %2%3")
            .arg(f.homophoneSetsAgreeing)
            .arg(f.homophoneSets)
            .arg(percent(f.homophoneSetsAgreeing, f.homophoneSets));
    });
    line(QStringLiteral("spellings with several readings"), count(&Figures::spellingsWithSeveralReadings));
    line(QStringLiteral("known readings right"),
         [](const Figures &f) { return QStringLiteral("%1 of %2").arg(f.knownReadingsRight).arg(f.knownReadings); });
    out << QStringLiteral(" frequencies");
    line(QStringLiteral("accented forms with a frequency"),
         ratio(&Figures::accentedFormsWithFrequency, &Figures::accentedForms));
    line(QStringLiteral("letter names with a frequency"), count(&Figures::oneLetterNounsWithFrequency));
    line(QStringLiteral("commonest ranked words found, with a frequency"),
         [](const Figures &f) { return QStringLiteral("%1, %2").arg(f.commonForms).arg(f.commonFormsWithFrequency); });
    line(QStringLiteral("homograph spellings whose rows carry their own frequency"),
         ratio(&Figures::homographSpellingsShared, &Figures::homographSpellings));
    out << QStringLiteral(" relations");
    line(QStringLiteral("synonyms of the row's class (frequent lemmas)"),
         ratio(&Figures::synonymItemsOfClass, &Figures::synonymItems));
    line(QStringLiteral("rows with antonyms"), count(&Figures::antonymRows));
    line(QStringLiteral("rows with an antonym of another class"), count(&Figures::antonymRowsNotOfClass));
    line(QStringLiteral("first near words of the row's class (frequent rows)"),
         ratio(&Figures::nearItemsOfClass, &Figures::nearItems));
    line(QStringLiteral("rows with quote marks in a relation item"), count(&Figures::quotedItems));
    return out;
}

std::vector<QStringList> readHomophoneSets(const QString &path)
{
    std::vector<QStringList> sets;
    QFile file(path);
    // An unreadable file gives no sets, and measure then reports zero homophone sets instead of
    // failing.
    if (!file.open(QIODevice::ReadOnly))
        return sets;
    // Excluding brackets from the content makes this match the inner lists and step over the outer
    // bracket: "[['a', 'ah'], ['b']]" yields "'a', 'ah'" and then "'b'".
    static const QRegularExpression setPattern(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    static const QRegularExpression wordPattern(QStringLiteral("'([^']*)'"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        // The table has to stand on a single line that begins with this name, since lines are read
        // one at a time and nothing is carried over.
        if (!line.startsWith(QLatin1String("lSet")))
            continue;
        auto it = setPattern.globalMatch(line);
        while (it.hasNext()) {
            QStringList set;
            auto w = wordPattern.globalMatch(it.next().captured(1));
            while (w.hasNext())
                set << w.next().captured(1);
            // A set of one word has no partner to sound like.
            if (set.size() > 1)
                sets.push_back(set);
        }
    }
    return sets;
}

} // namespace contentfigures
