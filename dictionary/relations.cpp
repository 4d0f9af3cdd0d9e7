/*
 * Links each row of the word table to related rows by comparing sounds, letters or prefixes. No
 * pass reads what another one writes, so they can run in any order, but each needs the whole
 * table, since a row's result rests on the other rows. The sound and anagram passes group rows in
 * hash tables and read the groups back; the antonym pass looks prefixed words up in sets. Groups
 * by sound hold pointers into the vector, so its rows must not be added, removed or moved while a
 * pass runs.
 */
#include "relations.h"

#include "relationlist.h"

#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace relations {

namespace {

// Lets the std::unordered_map tables take QString keys through Qt's own hash. Their traversal
// order is not fixed, so the order of an output list must come from a sort, not from the map.
struct QStringHash
{
    size_t operator()(const QString &s) const noexcept { return qHash(s); }
};

// Single letters ("s", the name of the letter) are words of the dictionary
// but only clutter lists of related words.
bool listable(const WordRow &r)
{
    return r.ortho.size() >= 2;
}

// Classes whose words stand for one another in a list of near words.
QString classGroup(const QString &cgram)
{
    // Auxiliaries rank with verbs, and below, a subclass such as "ADJ:num" ranks with plain "ADJ".
    if (cgram == QLatin1String("AUX"))
        return QStringLiteral("VER");
    if (cgram.startsWith(QLatin1String("ADJ")))
        return QStringLiteral("ADJ");
    return cgram;
}

} // namespace

// Lengthens the compared ending one phoneme at a time, with two sweeps per length: the first finds
// the endings that several lemmas share, the second marks their rows. If "paRti" and "soRti" are
// the only rows, of two lemmas, "i", "ti" and "Rti" are shared but "aRti" and "oRti" are not, so
// both end at 3.
void rhymeBounds(std::vector<WordRow> &rows)
{
    for (WordRow &r : rows)
        r.nbrime = 1;
    // R must rise: each hit overwrites a smaller one, so the last value written is the largest.
    for (int R = 1; R <= 10; ++R) {
        // ending -> the first lemma seen, or -2 once two lemmas share it
        std::unordered_map<QString, int, QStringHash> owner;
        owner.reserve(rows.size());
        for (const WordRow &r : rows) {
            // right() gives the whole string when R exceeds its length, so two lemmas that both
            // sound "o" still match at R = 10.
            const QString key = r.ph.right(R);
            auto [it, inserted] = owner.try_emplace(key, r.lemmaId);
            // Forms of one lemma that sound alike do not make an ending shared. The mark -2 works
            // only while no lemma has that id.
            if (!inserted && it->second != r.lemmaId)
                it->second = -2;
        }
        for (WordRow &r : rows)
            if (owner[r.ph.right(R)] == -2)
                r.nbrime = R;
    }
}

void homonyms(std::vector<WordRow> &rows, int limit)
{
    std::unordered_map<QString, std::vector<const WordRow *>, QStringHash> byPh;
    for (const WordRow &r : rows)
        if (!r.ph.isEmpty())
            byPh[r.ph].push_back(&r);
    // Per pronunciation, the most frequent forms; each row then drops its
    // own lemma. Keep a margin so that the row's own forms can go.
    std::unordered_map<QString, std::vector<const WordRow *>, QStringHash> best;
    for (auto &[ph, list] : byPh) {
        std::vector<const WordRow *> sorted = list;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const WordRow *a, const WordRow *b) { return a->freq > b->freq; });
        best[ph] = std::move(sorted);
    }
    for (WordRow &r : rows) {
        if (r.ph.isEmpty())
            continue;
        const auto &list = best[r.ph];
        QStringList out;
        QSet<QString> seen;
        for (const WordRow *o : list) {
            // A spelling can have several rows: `seen` keeps it from being listed twice, and the
            // test on ortho keeps a row from naming its own spelling under another lemma.
            if (o->lemmaId == r.lemmaId || o->ortho == r.ortho || seen.contains(o->ortho) || !listable(*o))
                continue;
            seen.insert(o->ortho);
            out << o->ortho;
            if (out.size() >= limit)
                break;
        }
        r.homonyme = relationlist::join(out);
    }
}

// Works on distinct pronunciations rather than rows: it numbers them, finds the pairs one phoneme
// apart, and builds one ranked candidate list for each. Homophones thus share the costly search,
// and only the last loop looks at a row's own lemma and class.
void nearWords(std::vector<WordRow> &rows, int limit)
{
    // Distinct pronunciations and, for each, its rows by falling frequency.
    std::unordered_map<QString, int, QStringHash> phIndex;
    std::vector<QString> phs;
    std::vector<std::vector<const WordRow *>> phRows;
    for (const WordRow &r : rows) {
        if (r.ph.isEmpty())
            continue;
        auto [it, inserted] = phIndex.try_emplace(r.ph, int(phs.size()));
        if (inserted) {
            phs.push_back(r.ph);
            phRows.emplace_back();
        }
        phRows[size_t(it->second)].push_back(&r);
    }
    for (auto &list : phRows)
        std::stable_sort(list.begin(), list.end(),
                         [](const WordRow *a, const WordRow *b) { return a->freq > b->freq; });

    // Two pronunciations one phoneme apart share a key: the same one with
    // one position blanked (a replaced phoneme), or one is the other with a
    // phoneme removed (an added or removed phoneme). Pronunciations are
    // Latin-1, so one byte per phoneme keeps the keys small.
    std::vector<std::vector<int>> neighbours(phs.size());
    {
        std::unordered_map<QByteArray, std::vector<int>> blanked;
        std::unordered_map<QByteArray, int> byBytes;
        std::vector<QByteArray> bytes(phs.size());
        for (int i = 0; i < int(phs.size()); ++i) {
            bytes[size_t(i)] = phs[size_t(i)].toLatin1();
            byBytes.emplace(bytes[size_t(i)], i);
        }
        for (int i = 0; i < int(phs.size()); ++i) {
            const QByteArray &p = bytes[size_t(i)];
            for (qsizetype k = 0; k < p.size(); ++k) {
                QByteArray b = p;
                // The byte 1 is no phoneme of the code, so a blank matches only a blank at the
                // same position: "ku" and "ka" meet at "k" plus the blank.
                b[k] = '\x01';
                blanked[b].push_back(i);
                // Only removals are tried, since an addition is the same pair seen from the longer
                // side: "klu" without its second phoneme is "ku", and both directions are recorded
                // at once.
                QByteArray s = p;
                s.remove(k, 1);
                auto it = byBytes.find(s);
                if (it != byBytes.end() && it->second != i) {
                    neighbours[size_t(i)].push_back(it->second);
                    neighbours[size_t(it->second)].push_back(i);
                }
            }
        }
        // Pairs up all entries under a key, so the work grows with the square of the group: 4
        // entries give 6 pairs.
        for (const auto &[key, list] : blanked)
            for (size_t x = 0; x < list.size(); ++x)
                for (size_t y = x + 1; y < list.size(); ++y) {
                    neighbours[size_t(list[x])].push_back(list[y]);
                    neighbours[size_t(list[y])].push_back(list[x]);
                }
    }
    std::vector<QStringList> candidates(phs.size());
    // Spare candidates, 60 for the default limit of 20, make up for those a row later drops as its
    // own lemma or as a repeated spelling.
    const int margin = limit * 3;
    for (int i = 0; i < int(phs.size()); ++i) {
        std::vector<int> &near = neighbours[size_t(i)];
        // A pair can be found twice: "paa" without its second or its third phoneme is "pa". The
        // sort must come first, as unique() drops only adjacent repeats.
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        std::vector<const WordRow *> pool;
        for (int j : near) {
            const auto &list = phRows[size_t(j)];
            for (size_t n = 0; n < list.size() && n < size_t(margin); ++n)
                if (listable(*list[n]))
                    pool.push_back(list[n]);
        }
        std::stable_sort(pool.begin(), pool.end(), [](const WordRow *a, const WordRow *b) {
            if (a->freq != b->freq)
                return a->freq > b->freq;
            return a->ortho < b->ortho;
        });
        if (pool.size() > size_t(margin))
            pool.resize(size_t(margin));
        // Packs spelling, lemma and class group into one string. The spelling must not contain the
        // separator, since the parts are read back by position.
        for (const WordRow *w : pool)
            candidates[size_t(i)] << w->ortho + QChar(0x2) + QString::number(w->lemmaId) + QChar(0x2)
                    + classGroup(w->cgram);
    }
    for (WordRow &r : rows) {
        if (r.ph.isEmpty())
            continue;
        const QStringList &list = candidates[size_t(phIndex[r.ph])];
        QStringList out;
        const QString own = QString::number(r.lemmaId);
        const QString group = classGroup(r.cgram);
        // Words of the row's own class first ("cou": "clou", "coup" before
        // "que", "qui"), then the others, each by falling frequency.
        for (int pass = 0; pass < 2 && out.size() < limit; ++pass) {
            for (const QString &c : list) {
                const QStringList parts = c.split(QChar(0x2));
                // The last test splits the passes by class: for a NOM row, a VER candidate gives
                // false != true in pass 0 and is skipped, then false != false in pass 1 and is
                // kept.
                if (parts[1] == own || out.contains(parts[0]) || (parts[2] == group) != (pass == 0))
                    continue;
                out << parts[0];
                if (out.size() >= limit)
                    break;
            }
        }
        r.approchant = relationlist::join(out);
    }
}

// Case is lowered before the switch, so capitals need no entries of their own. Ligatures grow to
// two letters: "Œuvré" becomes "oeuvre".
QString foldAccents(const QString &word)
{
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        switch (c.toLower().unicode()) {
        case u'à':
        case u'â':
        case u'ä':
        case u'á':
        case u'ã':
        case u'å': out += QLatin1Char('a'); break;
        case u'é':
        case u'è':
        case u'ê':
        case u'ë': out += QLatin1Char('e'); break;
        case u'î':
        case u'ï':
        case u'í':
        case u'ì': out += QLatin1Char('i'); break;
        case u'ô':
        case u'ö':
        case u'ó':
        case u'ò':
        case u'õ': out += QLatin1Char('o'); break;
        case u'ù':
        case u'û':
        case u'ü':
        case u'ú': out += QLatin1Char('u'); break;
        case u'ÿ':
        case u'ý': out += QLatin1Char('y'); break;
        case u'ç': out += QLatin1Char('c'); break;
        case u'ñ': out += QLatin1Char('n'); break;
        case u'œ': out += QLatin1String("oe"); break;
        case u'æ': out += QLatin1String("ae"); break;
        default: out += c.toLower(); break;
        }
    }
    return out;
}

// "Niche" and "chien" both give "cehin". Folding comes before the sort so that œ takes part as o
// and e.
QString anagramKey(const QString &word)
{
    QString letters;
    for (QChar c : foldAccents(word))
        if (c.isLetter())
            letters += c;
    std::sort(letters.begin(), letters.end());
    return letters;
}

QHash<QString, QString> anagrams(std::vector<WordRow> &rows)
{
    std::unordered_map<QString, QStringList, QStringHash> byKey;
    QSet<QString> seen;
    for (const WordRow &r : rows) {
        // A spelling with several rows must enter its group once, or it would be listed as an
        // anagram of itself.
        if (seen.contains(r.ortho))
            continue;
        seen.insert(r.ortho);
        const QString key = anagramKey(r.ortho);
        if (key.size() >= 2)
            byKey[key] << r.ortho;
    }
    QHash<QString, QString> table;
    QHash<QString, int> counts;
    for (auto &[key, words] : byKey) {
        if (words.size() < 2)
            continue;
        // The sort fixes the order of the words in the table. Spellings that differ only in
        // accents, such as "côte" and "coté", count as anagrams here.
        words.sort();
        for (const QString &w : words) {
            QStringList others = words;
            others.removeOne(w);
            table.insert(w, others.join(QLatin1String(", ")));
            counts.insert(w, int(others.size()));
        }
    }
    for (WordRow &r : rows)
        r.nbanag = counts.value(r.ortho, 0);
    return table;
}

QHash<QString, QStringList> prefixAntonyms(const std::vector<WordRow> &rows)
{
    QSet<QString> adjectives;
    QSet<QString> verbForms;
    QSet<QString> verbLemmas;
    for (const WordRow &r : rows) {
        if (r.cgram == QLatin1String("ADJ") && r.ortho == r.lemme)
            adjectives.insert(r.lemme);
        if (r.cgram == QLatin1String("VER") || r.cgram == QLatin1String("AUX")) {
            verbForms.insert(r.ortho);
            verbLemmas.insert(r.lemme);
        }
    }
    // A word that comes from a verb of its own is no negation: "importable"
    // (importer), "indifférent" (indifférer), "interne" (interner),
    // "innovateur" (innover).
    auto fromItsOwnVerb = [&](const QString &word) {
        // Each ending is swapped for an infinitive one: "interne" without "e" is "intern", and
        // "er" makes "interner". The empty ending tries the whole word as the stem.
        static const char *const endings[] = {"able", "ible", "ateur", "atrice", "atif", "ant", "ent", "e", ""};
        for (const char *ending : endings) {
            const QLatin1String e(ending);
            if (!word.endsWith(e))
                continue;
            const QString stem = word.chopped(e.size());
            for (const char *infinitive : {"er", "ir", "re"})
                if (verbLemmas.contains(stem + QLatin1String(infinitive)))
                    return true;
        }
        return false;
    };
    QHash<QString, QStringList> out;
    auto pair = [&](const QString &base, const QString &negative) {
        if (!adjectives.contains(negative) || verbForms.contains(negative) || verbForms.contains(base)
            || fromItsOwnVerb(negative))
            return;
        if (!out[base].contains(negative))
            out[base] << negative;
        if (!out[negative].contains(base))
            out[negative] << base;
    };
    for (const QString &base : std::as_const(adjectives)) {
        // Bases under four letters form no pair, so "pur" is not linked to "impur".
        if (base.size() < 4)
            continue;
        // The first letter picks a single prefix: "lisible" gives "illisible", "réel" gives
        // "irréel", "possible" gives "impossible".
        const QChar c = base[0];
        if (c == QLatin1Char('l'))
            pair(base, QStringLiteral("il") + base);
        else if (c == QLatin1Char('r'))
            pair(base, QStringLiteral("ir") + base);
        else if (c == QLatin1Char('p') || c == QLatin1Char('b') || c == QLatin1Char('m'))
            pair(base, QStringLiteral("im") + base);
        else
            pair(base, QStringLiteral("in") + base);
        // Tried whatever the first letter, so "heureux", which has no form in "in", can still pair
        // with "malheureux".
        pair(base, QStringLiteral("mal") + base);
    }
    return out;
}

} // namespace relations
