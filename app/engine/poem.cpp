/*
 * Splits a text into trimmed verses and has each one counted, then works through them stanza by
 * stanza. The fitted counts come first, because the metre names and the caesura check read them;
 * rhyme letters follow, each found by looking back inside the stanza. A last pass over the whole
 * poem compares neighbouring verses, also across a stanza break, and adds its warnings to the
 * later verse.
 */
#include "poem.h"

#include <map>

namespace verse {

// Zero and negative counts give an empty string; 14 gives "vers de 14 syllabes".
QString MetreName(int syllables)
{
    switch (syllables) {
    case 1: return QStringLiteral("monosyllabe");
    case 2: return QStringLiteral("dissyllabe");
    case 3: return QStringLiteral("trisyllabe");
    case 4: return QStringLiteral("tétrasyllabe");
    case 5: return QStringLiteral("pentasyllabe");
    case 6: return QStringLiteral("hexasyllabe");
    case 7: return QStringLiteral("heptasyllabe");
    case 8: return QStringLiteral("octosyllabe");
    case 9: return QStringLiteral("ennéasyllabe");
    case 10: return QStringLiteral("décasyllabe");
    case 11: return QStringLiteral("hendécasyllabe");
    case 12: return QStringLiteral("alexandrin");
    default: return syllables > 12 ? QStringLiteral("vers de %1 syllabes").arg(syllables) : QString();
    }
}

QString VerseLine::countText() const
{
    // A count settled by the stanza hides the verse's own range: 11 to 12 fitted to 12 shows "12",
    // and shows "11-12" while fitted is 0.
    if (fitted > 0)
        return QString::number(fitted);
    if (count.min == count.max)
        return QString::number(count.min);
    return QStringLiteral("%1-%2").arg(count.min).arg(count.max);
}

namespace {

// The caesura of an alexandrin after its sixth syllable.
void checkCaesura(VerseLine &line)
{
    const QList<int> ends = WordEnds(line.count, 12);
    for (qsizetype i = 0; i < ends.size(); ++i) {
        // The entries of ends are matched with the words by index. Ends of 3, 6, 9, 12 stop at the
        // second word without a warning; 3, 7, 12 step over 6, so the second word is reported as
        // cut.
        if (ends[i] == 6) {
            const CountedWord &word = line.count.words[i];
            if (word.muteECounted)
                line.warnings << QStringLiteral("la sixième syllabe est un e muet compté (%1)").arg(word.text);
            return;
        }
        if (ends[i] > 6) {
            line.warnings << QStringLiteral("la césure tombe dans le mot « %1 »").arg(line.count.words[i].text);
            return;
        }
    }
}

// The count of each verse of a stanza: the counts most of its verses can
// have win.
int fitStanza(QList<VerseLine> &lines, int first, int size)
{
    // Each verse votes once for every count in its range: 12, 11-12 and 12-13 give one vote to 11,
    // three to 12 and one to 13, so the metre is 12.
    std::map<int, int> reach; // count -> verses that can have it
    for (int i = first; i < first + size; ++i) {
        for (int c = lines[i].count.min; c <= lines[i].count.max; ++c)
            ++reach[c];
    }
    int metre = 0;
    int best = 0;
    for (const auto &[c, n] : reach) {
        // The map runs in ascending order and only a larger vote replaces the best, so the smaller
        // of two equal counts becomes the metre.
        if (c > 0 && n > best) {
            best = n;
            metre = c;
        }
    }
    for (int i = first; i < first + size; ++i) {
        VerseLine &line = lines[i];
        // A verse with a single possible count keeps it, even when it differs from the stanza's
        // metre.
        if (line.count.min == line.count.max) {
            line.fitted = line.count.min;
            continue;
        }
        // The count of the range the most verses reach; none on a tie.
        int chosen = 0;
        int most = 0;
        bool tie = false;
        // Only counts in the verse's own range compete. With two votes each for 11 and 12, a verse
        // of 11-12 gets 0; a later count with more votes clears the tie.
        for (int c = line.count.min; c <= line.count.max; ++c) {
            const int n = reach[c];
            if (n > most) {
                most = n;
                chosen = c;
                tie = false;
            } else if (n == most) {
                tie = true;
            }
        }
        line.fitted = tie ? 0 : chosen;
    }
    return metre;
}

bool rhymesWith(const VerseLine &a, const VerseLine &b, rhyme::Quality *quality)
{
    if (a.gender != b.gender || a.count.words.isEmpty() || b.count.words.isEmpty())
        return false;
    const rhyme::Quality q
        = rhyme::RhymeQuality(a.count.words.back().pronunciation, b.count.words.back().pronunciation);
    // Written only once both verses have words and the same gender; callers set their own starting
    // value.
    if (quality)
        *quality = q;
    return q != rhyme::Quality::None;
}

} // namespace

Poem ReadPoem(const QString &text, const Reader &reader)
{
    Poem poem;
    int stanza = 0;
    bool inStanza = false;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &raw : normalized.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            // The number moves on only when a stanza ends, so leading or repeated empty lines do
            // not skip a number.
            if (inStanza)
                ++stanza;
            inStanza = false;
            continue;
        }
        inStanza = true;
        VerseLine verse;
        verse.text = line;
        verse.stanza = stanza;
        verse.count = CountVerse(line, reader);
        // A verse without words keeps the default gender, and rhymesWith refuses it, so it always
        // takes a new letter.
        if (!verse.count.words.isEmpty()) {
            const CountedWord &last = verse.count.words.back();
            verse.lastWord = last.text;
            verse.gender = rhyme::RhymeGender(last.text, last.cgram, last.pronunciation);
        }
        poem.lines.append(verse);
    }

    for (int first = 0; first < poem.lines.size();) {
        Stanza s;
        s.firstLine = first;
        while (first + s.lineCount < poem.lines.size()
               && poem.lines[first + s.lineCount].stanza == poem.lines[first].stanza)
            ++s.lineCount;
        s.metre = fitStanza(poem.lines, first, s.lineCount);
        // Letters start again at A in each stanza.
        char16_t nextLetter = u'A';
        for (int i = first; i < first + s.lineCount; ++i) {
            VerseLine &line = poem.lines[i];
            line.metre = line.fitted > 0 ? MetreName(line.fitted) : QString();
            if (line.fitted == 12)
                checkCaesura(line);
            // The nearest earlier verse that rhymes gives both letter and quality. In ABAB the
            // third verse passes over the second and takes A from the first.
            for (int j = i - 1; j >= first; --j) {
                rhyme::Quality q = rhyme::Quality::None;
                if (rhymesWith(line, poem.lines[j], &q)) {
                    line.letter = poem.lines[j].letter;
                    line.quality = q;
                    break;
                }
            }
            if (line.letter.isNull())
                line.letter = QChar(nextLetter++);
            s.scheme += line.letter;
        }
        poem.stanzas.append(s);
        first += s.lineCount;
    }

    // Two different rhymes that follow each other have different genders.
    for (int i = 1; i < poem.lines.size(); ++i) {
        VerseLine &line = poem.lines[i];
        const VerseLine &previous = poem.lines[i - 1];
        if (line.count.words.isEmpty() || previous.count.words.isEmpty() || line.gender != previous.gender)
            continue;
        // The same rhyme may follow itself, as in AABB; only its change to another rhyme of the
        // same gender is reported.
        if (rhymesWith(line, previous, nullptr))
            continue;
        line.warnings << (line.gender == rhyme::Gender::Feminine
                              ? QStringLiteral("deux rimes féminines différentes se suivent")
                              : QStringLiteral("deux rimes masculines différentes se suivent"));
    }
    return poem;
}

} // namespace verse
