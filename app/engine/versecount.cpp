/*
 * Counts the syllables of a French verse as a range, since some vowel pairs may be read as one
 * syllable or two. CountVerse cuts the line with Words, gets a reading of each word from the
 * caller's reader, or from the spelling when the reader finds none, and lets soundsOf turn
 * spelling and code into sounded vowels, optional pairs and a final mute e. Whether that e counts
 * depends on the next word, so it is settled only once the pieces are all known. WordEnds then
 * takes the finished Count and spreads a chosen total over its words.
 */
#include "versecount.h"

#include "rhyme.h"

namespace verse {

namespace {

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

bool isVowelLetter(QChar c)
{
    static const QString vowels = QStringLiteral("aeiouyàâäéèêëîïôöùûüœæ");
    return vowels.contains(c.toLower());
}

// Words whose apostrophe is inside them, not an elision.
bool wholeWithApostrophe(const QString &lower)
{
    static const QStringList words{QStringLiteral("aujourd'hui"), QStringLiteral("prud'homme"),
                                   QStringLiteral("prud'hommes"), QStringLiteral("presqu'île"),
                                   QStringLiteral("presqu'îles"), QStringLiteral("entr'ouvert")};
    QString w = lower;
    w.replace(QChar(0x2019), u'\'');
    return words.contains(w);
}

// The semi-vowels of the code: j (yod), w, 8 (as in "nuit").
bool isSemiVowel(QChar c)
{
    return c == u'j' || c == u'w' || c == u'8';
}

bool isLiquid(QChar c)
{
    return c == u'l' || c == u'R';
}

// What a mute e at the end of a word does.
enum class MuteE {
    None,
    Elidable, // "-e": counts before a consonant, elides before a vowel
    Sounded, // "-es", "-ent" of a verb: counts before any word of the verse
};

// The sounds of one word taken alone, before its neighbour is known. Here optional leaves out the
// preferred pairs; CountVerse adds the two, since CountedWord::optional includes them.
struct WordSounds
{
    int vowels = 0; // vowels sounded in every reading
    int preferred = 0; // pairs classical verse reads apart (-ion)
    int optional = 0; // other pairs that may be read apart
    MuteE muteE = MuteE::None;
};

// The e's inside a word between two consonants that the pronunciation
// leaves out and verse sounds ("fol-le-ment", "sa-me-di"): as many as the
// spelling has vowel groups more than the code has vowels, at most one an
// e between consonants.
int innerMuteE(const QString &lower, int codeVowels, bool verbPlural)
{
    QString w = lower;
    if (verbPlural)
        w.chop(3);
    else if (w.endsWith(QLatin1String("es")))
        w.chop(2);
    else if (w.endsWith(u'e'))
        w.chop(1);
    // "samedi" with a code of two vowels: the groups a, e, i make 3 and one e stands between
    // consonants, so min(1, 3 - 2) gives 1. "follement", also two vowels, has 3 groups and two
    // such e's, yet gets 1, because the e of "-ment" is already a vowel of the code. When the code
    // has more vowels than the spelling has groups, the difference is negative and the result is
    // 0.
    int groups = 0;
    int inner = 0;
    bool inVowels = false;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const bool vowel = isVowelLetter(w[i]);
        if (vowel && !inVowels)
            ++groups;
        inVowels = vowel;
        if (w[i] == u'e' && i > 0 && i + 1 < w.size() && !isVowelLetter(w[i - 1]) && !isVowelLetter(w[i + 1])
            && w[i - 1].isLetter() && w[i + 1].isLetter())
            ++inner;
    }
    return std::max(0, std::min(inner, groups - codeVowels));
}

WordSounds soundsOf(const QString &word, const WordReading &reading)
{
    WordSounds s;
    const QString &ph = reading.pronunciation;
    for (QChar c : ph)
        if (rhyme::IsVowel(c))
            ++s.vowels;
    // Kept apart from s.vowels, which changes below: the one-syllable test and innerMuteE need the
    // vowels as the code has them. The "ie" of a pair read apart is one group of the spelling, so
    // counting it twice here would hide an inner mute e.
    const int vowelsInWord = s.vowels;
    for (qsizetype i = 1; i + 1 < ph.size(); ++i) {
        const QChar c = ph[i];
        if (!isSemiVowel(c) || !rhyme::IsVowel(ph[i + 1]) || rhyme::IsVowel(ph[i - 1]) || isSemiVowel(ph[i - 1]))
            continue;
        const QChar next = ph[i + 1];
        // A consonant and a liquid before it: always read apart (ou-vri-er).
        if (i >= 2 && isLiquid(ph[i - 1]) && !rhyme::IsVowel(ph[i - 2]) && !isLiquid(ph[i - 2])) {
            ++s.vowels;
            continue;
        }
        if (c == u'w' && (next == u'a' || next == u'5'))
            continue; // "oi", "oin": one sound
        if (c == u'8' && next == u'i')
            continue; // "lui", "nuit"
        // "nation", coded "nasj§", has 2 vowels and this pair, so its count runs from 2 to 3. The
        // test must come before the one-vowel test below, which would otherwise fix "lion" at a
        // single syllable.
        if (c == u'j' && next == QChar(0x00A7)) {
            ++s.preferred; // li-on, na-ti-on
            continue;
        }
        if (c == u'j' && vowelsInWord == 1)
            continue; // bien, rien, Dieu, ciel: one syllable
        ++s.optional;
    }

    const QString w = word.toLower();
    const QChar last = ph.isEmpty() ? QChar() : ph.back();
    const bool endsOnVowel = rhyme::IsVowel(last);
    // After "@" or "5" the written "ent" is itself the sounded vowel ("ment", "vient"), so those
    // endings are not mute.
    if (w.endsWith(QLatin1String("ent")) && reading.cgram.startsWith(QLatin1String("VER")) && last != u'@'
        && last != u'5') {
        // "ils chantaient", "ils voient": the ending is not counted.
        if (!w.endsWith(QLatin1String("aient")) && !w.endsWith(QLatin1String("oient")))
            s.muteE = MuteE::Sounded;
    } else if (w.endsWith(u'e') && w.size() > 1) {
        // "le" has no other vowel, so its e stays in vowels and cannot elide. "entre" goes from 2
        // vowels to 1, and CountVerse adds its e back or not according to the next word.
        if (last == QChar(0x00B0)) {
            // The code writes the final e itself: mute after another vowel
            // (entre), sounded in "le", "que", "je".
            if (s.vowels >= 2) {
                --s.vowels;
                s.muteE = MuteE::Elidable;
            }
        } else if (!endsOnVowel || w.endsWith(QLatin1String("ée")) || w.endsWith(QLatin1String("ie"))
                   || w.endsWith(QLatin1String("ue")) || w.endsWith(QLatin1String("aie"))) {
            s.muteE = MuteE::Elidable;
        }
    } else if (w.endsWith(QLatin1String("es")) && w.size() > 3) {
        // Words of three letters such as "les" or "des" do not get here, as their e is a full
        // vowel. An e written at the end of the code is taken out, then comes back through muteE.
        if (last == QChar(0x00B0) && s.vowels >= 2)
            --s.vowels;
        if (!endsOnVowel || last == QChar(0x00B0) || w.endsWith(QLatin1String("ées"))
            || w.endsWith(QLatin1String("ies")) || w.endsWith(QLatin1String("ues")))
            s.muteE = MuteE::Sounded;
    }
    // The flag is true only for a verb's silent "-ent"; in a word like "souvent" that e is sounded
    // and must stay among the groups.
    s.vowels += innerMuteE(w, vowelsInWord, s.muteE == MuteE::Sounded && w.endsWith(QLatin1String("ent")));
    return s;
}

// Whether a word lets a mute e before it elide.
bool beginsWithVowelSound(const QString &word)
{
    if (word.isEmpty())
        return false;
    const QChar first = word[0].toLower();
    if (first == u'h')
        return !AspiratedH(word);
    return isVowelLetter(first);
}

struct Piece
{
    QString text;
    WordReading reading;
};

} // namespace

QStringList Words(const QString &line)
{
    QStringList words;
    QString current;
    auto flush = [&] {
        while (!current.isEmpty() && current.back() == u'-')
            current.chop(1);
        while (!current.isEmpty() && current.front() == u'-')
            current.remove(0, 1);
        if (!current.isEmpty())
            words << current;
        current.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c.isLetter()) {
            current += c;
        } else if (c == u'-' && !current.isEmpty()) {
            current += c;
        } else if (isApostrophe(c) && !current.isEmpty()) {
            // "l'", "qu'", "jusqu'": an elided word of its own, unless the
            // apostrophe belongs to the word (aujourd'hui).
            qsizetype end = i + 1;
            // The letters after the apostrophe are read ahead to test the whole: "aujourd" and
            // "hui" make a listed word, and i jumps to its last letter. "l'ami" is not listed, so
            // "l'" is stored and "ami" starts a new word.
            while (end < line.size() && line[end].isLetter())
                ++end;
            if (wholeWithApostrophe((current + u'\'' + line.mid(i + 1, end - i - 1)).toLower())) {
                current += u'\'' + line.mid(i + 1, end - i - 1);
                i = end - 1;
                continue;
            }
            // A typographic apostrophe becomes a straight one, because the later tests for an
            // elided word look for that one alone.
            current += u'\'';
            flush();
        } else {
            flush();
        }
    }
    flush();
    return words;
}

QString SpellingPronunciation(const QString &word)
{
    // One vowel a group of vowel letters: enough to count syllables.
    QString w = word.toLower();
    if (w.endsWith(QLatin1String("ent")) && w.size() > 4)
        w.chop(3);
    else if (w.endsWith(QLatin1String("es")) && w.size() > 3)
        w.chop(2);
    else if (w.endsWith(u'e') && w.size() > 2)
        w.chop(1);
    // "a" stands for a vowel group and "t" for any consonant: "porte" loses its e and gives
    // "tatt". As the code holds no semi-vowel, soundsOf finds no optional pair, and such a word
    // adds the same to min and max.
    QString code;
    bool inVowels = false;
    for (QChar c : w) {
        const bool vowel = isVowelLetter(c);
        if (vowel && !inVowels)
            code += u'a';
        else if (!vowel && c.isLetter())
            code += u't';
        inVowels = vowel;
    }
    return code;
}

bool AspiratedH(const QString &word)
{
    // The beginnings of the common words whose h is aspirated.
    static const QStringList beginnings{
        QStringLiteral("hache"),  QStringLiteral("hagard"),   QStringLiteral("haie"),       QStringLiteral("haill"),
        QStringLiteral("hain"),   QStringLiteral("haine"),    QStringLiteral("haïr"),       QStringLiteral("hais"),
        QStringLiteral("hait"),   QStringLiteral("haï"),      QStringLiteral("hâl"),        QStringLiteral("halet"),
        QStringLiteral("hall"),   QStringLiteral("halte"),    QStringLiteral("hamac"),      QStringLiteral("hameau"),
        QStringLiteral("hampe"),  QStringLiteral("hanche"),   QStringLiteral("hangar"),     QStringLiteral("hant"),
        QStringLiteral("happ"),   QStringLiteral("harangu"),  QStringLiteral("harass"),     QStringLiteral("harcel"),
        QStringLiteral("hard"),   QStringLiteral("hareng"),   QStringLiteral("hargn"),      QStringLiteral("haricot"),
        QStringLiteral("harn"),   QStringLiteral("harp"),     QStringLiteral("hasard"),     QStringLiteral("hâte"),
        QStringLiteral("hâti"),   QStringLiteral("hauss"),    QStringLiteral("haut"),       QStringLiteral("havre"),
        QStringLiteral("hennir"), QStringLiteral("hérisson"), QStringLiteral("hernie"),     QStringLiteral("héron"),
        QStringLiteral("héros"),  QStringLiteral("herse"),    QStringLiteral("hêtre"),      QStringLiteral("heurt"),
        QStringLiteral("hibou"),  QStringLiteral("hideu"),    QStringLiteral("hiérarch"),   QStringLiteral("hiss"),
        QStringLiteral("hochet"), QStringLiteral("hocher"),   QStringLiteral("hollandais"), QStringLiteral("homard"),
        QStringLiteral("hongr"),  QStringLiteral("honni"),    QStringLiteral("honte"),      QStringLiteral("honteu"),
        QStringLiteral("hoquet"), QStringLiteral("horde"),    QStringLiteral("hors"),       QStringLiteral("houblon"),
        QStringLiteral("houe"),   QStringLiteral("houill"),   QStringLiteral("houle"),      QStringLiteral("houppe"),
        QStringLiteral("housse"), QStringLiteral("houx"),     QStringLiteral("hublot"),     QStringLiteral("huche"),
        QStringLiteral("hué"),    QStringLiteral("huer"),     QStringLiteral("huit"),       QStringLiteral("hulott"),
        QStringLiteral("hum"),    QStringLiteral("hune"),     QStringLiteral("huppe"),      QStringLiteral("hurl"),
        QStringLiteral("hutte"),  QStringLiteral("hyène"),
    };
    // The list holds the short beginning "hum", so the families with a mute h ("humain", "humble",
    // "humeur") have to be turned away before the search; "hum" itself still gives true.
    const QString w = word.toLower();
    if (w == u"hum" || w.startsWith(QLatin1String("humain")) || w.startsWith(QLatin1String("humb"))
        || w.startsWith(QLatin1String("humid")) || w.startsWith(QLatin1String("humili"))
        || w.startsWith(QLatin1String("humeur")) || w.startsWith(QLatin1String("humour")))
        return w == u"hum";
    if (w.startsWith(QLatin1String("héroï")) || w.startsWith(QLatin1String("héroin")))
        return false; // l'héroïne, l'héroïsme
    for (const QString &b : beginnings)
        if (w.startsWith(b))
            return true;
    return false;
}

Count CountVerse(const QString &line, const Reader &reader)
{
    // The pieces: a hyphenated word the dictionary lacks is read part by
    // part (dit-il, a-t-il).
    QList<Piece> pieces;
    for (const QString &word : Words(line)) {
        // An elided word has no vowel of its own. It is kept as a piece with an empty code and
        // adds 0, so it still appears in the result and still stands between a mute e and the word
        // after it.
        if (word.endsWith(u'\'')) {
            pieces.append({word, WordReading{QString(), QString(), true, false}});
            continue;
        }
        WordReading reading = reader(word);
        if (!reading.found && word.contains(u'-')) {
            for (const QString &part : word.split(u'-', Qt::SkipEmptyParts)) {
                WordReading partReading = reader(part);
                if (!partReading.found)
                    partReading = {SpellingPronunciation(part), QString(), false, true};
                pieces.append({part, partReading});
            }
            continue;
        }
        if (!reading.found)
            reading = {SpellingPronunciation(word), QString(), false, true};
        pieces.append({word, reading});
    }

    Count count;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece &piece = pieces[i];
        CountedWord counted;
        counted.text = piece.text;
        counted.guessed = piece.reading.guessed;
        counted.pronunciation = piece.reading.pronunciation;
        counted.cgram = piece.reading.cgram;
        if (!piece.text.endsWith(u'\'')) {
            const WordSounds s = soundsOf(piece.text, piece.reading);
            counted.fixed = s.vowels;
            counted.preferred = s.preferred;
            counted.optional = s.preferred + s.optional;
            counted.muteE = s.muteE != MuteE::None;
            // In "une belle rose", with one vowel in each code, "une" and "belle" gain their e
            // before a consonant and "rose" ends the verse: 2 + 2 + 1 = 5.
            if (counted.muteE && i + 1 < pieces.size()) {
                counted.muteECounted = s.muteE == MuteE::Sounded || !beginsWithVowelSound(pieces[i + 1].text);
                if (counted.muteECounted)
                    ++counted.fixed;
            }
        }
        count.min += counted.fixed;
        count.max += counted.fixed + counted.optional;
        count.words.append(counted);
    }
    return count;
}

QList<int> WordEnds(const Count &count, int total)
{
    // A total outside the range is brought to the nearest bound. The Count must have max - min
    // equal to the sum of its optional pairs, as CountVerse makes it; the last end is then the
    // clamped total.
    int extra = std::clamp(total - count.min, 0, count.max - count.min);
    QList<int> apart(count.words.size(), 0);
    for (qsizetype i = 0; i < count.words.size() && extra > 0; ++i) {
        const int take = std::min(extra, count.words[i].preferred);
        apart[i] += take;
        extra -= take;
    }
    // Subtracting apart[i] keeps the pairs of the first pass from being used twice. Take two words
    // of 2 fixed syllables and 1 optional pair each, only the second one preferred, and a total of
    // 5: the first pass gives the extra syllable to the second word, nothing is left here, and the
    // ends are 2 and 5.
    for (qsizetype i = 0; i < count.words.size() && extra > 0; ++i) {
        const int take = std::min(extra, count.words[i].optional - apart[i]);
        apart[i] += take;
        extra -= take;
    }
    QList<int> ends;
    int syllable = 0;
    for (qsizetype i = 0; i < count.words.size(); ++i) {
        syllable += count.words[i].fixed + apart[i];
        ends.append(syllable);
    }
    return ends;
}

} // namespace verse
