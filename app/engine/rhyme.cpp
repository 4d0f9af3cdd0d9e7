/*
 * Compares pronunciations from their last character backwards and grades how well they rhyme.
 * LastVowelTail finds the least that two words must share, and both RhymeLength and RhymeQuality
 * build on it. RhymeGender and EyeRhyme look at the spelling as well. FilterConditions puts those
 * two tests into SQL for the table dico, so a rule changed in one form must be changed in the
 * other.
 */
#include "rhyme.h"

namespace rhyme {

bool IsVowel(QChar c)
{
    switch (c.unicode()) {
    case u'a':
    case u'e':
    case u'E':
    case u'i':
    case u'o':
    case u'O':
    case u'u':
    case u'y':
    case u'2':
    case u'9':
    case u'@':
    case u'5':
    case u'1':
    case 0x00B0: // °
    case 0x00A7: // §
        return true;
    default: return false;
    }
}

int LastVowelTail(const QString &pronunciation)
{
    for (qsizetype i = pronunciation.size() - 1; i >= 0; --i) {
        if (IsVowel(pronunciation[i]))
            return int(pronunciation.size() - i);
    }
    // Without a vowel the whole text counts as the tail; an empty one gives 0.
    return int(pronunciation.size());
}

int RhymeLength(const QString &pronunciation, int richness)
{
    return std::max(richness, LastVowelTail(pronunciation));
}

// Counts the equal characters at the end, then asks that they reach back to the last vowel. "S@"
// and "m@" share 1, which is Poor; "vj5" and "bj5" share 2, which is Sufficient; "aRm" and "laRm"
// share 3, which is Rich.
Quality RhymeQuality(const QString &pronunciation, const QString &other)
{
    if (pronunciation.isEmpty() || other.isEmpty())
        return Quality::None;
    int shared = 0;
    while (shared < pronunciation.size() && shared < other.size()
           && pronunciation[pronunciation.size() - 1 - shared] == other[other.size() - 1 - shared])
        ++shared;
    const int tail = LastVowelTail(pronunciation);
    // The second test rejects a pronunciation without a vowel, where the tail starts on a
    // consonant. The empty check above keeps this index in range.
    if (shared < tail || !IsVowel(pronunciation[pronunciation.size() - tail]))
        return Quality::None;
    // Sounds shared beyond the vowel, before it or after it.
    if (shared >= 3)
        return Quality::Rich;
    return shared == 2 ? Quality::Sufficient : Quality::Poor;
}

QString QualityText(Quality quality)
{
    switch (quality) {
    case Quality::Poor: return QStringLiteral("pauvre");
    case Quality::Sufficient: return QStringLiteral("suffisante");
    case Quality::Rich: return QStringLiteral("riche");
    default: return {};
    }
}

Gender RhymeGender(const QString &word, const QString &cgram, const QString &pronunciation)
{
    const QString w = word.trimmed().toLower();
    // Comes before the "-e" test, which would call every "-ent" word masculine. A noun such as
    // "vent" is not a verb, so it goes on to that test and is masculine.
    if (w.endsWith(QLatin1String("ent")) && cgram.startsWith(QLatin1String("VER"))) {
        // "chantent" S@t: mute; "il ment" m@, "il vient" vj5: sounded.
        const QChar last = pronunciation.isEmpty() ? QChar() : pronunciation.back();
        return last == u'@' || last == u'5' ? Gender::Masculine : Gender::Feminine;
    }
    // An accented final letter is no mute e: "thé" ends in é and is masculine.
    if (!w.endsWith(u'e') && !w.endsWith(QLatin1String("es")))
        return Gender::Masculine;
    // The e of "le", "je", "que" is sounded (°), and so is the e of "les",
    // "des", "mes", "es": their pronunciation ends on that vowel.
    const QChar last = pronunciation.isEmpty() ? QChar() : pronunciation.back();
    if (last == QChar(0x00B0))
        return Gender::Masculine;
    // The length limit keeps this to words such as "les" and "es"; longer words in "-es" stay
    // feminine whatever vowel they end on. An empty pronunciation matches none of these vowels, so
    // the word counts as feminine.
    if (w.endsWith(QLatin1String("es")) && (last == u'e' || last == u'E') && w.size() <= 3)
        return Gender::Masculine;
    return Gender::Feminine;
}

QChar GenderLetter(Gender gender)
{
    return gender == Gender::Feminine ? u'f' : u'm';
}

namespace {

// 's' for a word ending in s, x or z, 't' for one ending in t or d, 0 else.
QChar finalClass(const QString &word)
{
    const QString w = word.trimmed().toLower();
    if (w.isEmpty())
        return {};
    const QChar last = w.back();
    if (last == u's' || last == u'x' || last == u'z')
        return u's';
    if (last == u't' || last == u'd')
        return u't';
    return {};
}

} // namespace

bool EyeRhyme(const QString &word, const QString &other)
{
    // Two words outside both classes agree, since both give the null character: "roi" and "loup"
    // match, "roi" and "chat" do not.
    return finalClass(word) == finalClass(other);
}

// The word only selects among fixed texts and is never put into the SQL, so it needs no escaping
// here.
QString FilterConditions(const QString &word, const QString &pronunciation, bool sameGender, bool eye)
{
    QString conditions;
    if (sameGender) {
        // A typed "-ent" ending is read as the verb's when the
        // pronunciation does not sound it.
        const Gender gender = RhymeGender(word, QStringLiteral("VER"), pronunciation);
        // The three alternatives follow the feminine cases of RhymeGender: "-e", "-es" and the
        // verb's "-ent". BINARY compares bytes, so that a final "é" is not taken for "e". The
        // outer parentheses let the NOT used for masculine rhymes cover all three.
        const QString feminine = QStringLiteral("((BINARY ortho LIKE \"%e\" AND RIGHT(PH,1) <> \"\u00B0\") OR (BINARY "
                                                "ortho LIKE \"%es\" AND RIGHT(PH,1) <> "
                                                "\"\u00B0\" AND NOT (CHAR_LENGTH(ortho) <= 3 AND RIGHT(PH,1) IN "
                                                "(\"e\",\"E\"))) OR (cgram LIKE \"VER%\" AND "
                                                "BINARY ortho LIKE \"%ent\" AND RIGHT(PH,1) NOT IN (\"@\",\"5\")))");
        conditions
            += gender == Gender::Feminine ? QStringLiteral(" AND ") + feminine : QStringLiteral(" AND NOT ") + feminine;
    }
    if (eye) {
        const QChar own = finalClass(word);
        if (own == u's')
            conditions += QStringLiteral(" AND RIGHT(ortho,1) IN (\"s\",\"x\",\"z\")");
        else if (own == u't')
            conditions += QStringLiteral(" AND RIGHT(ortho,1) IN (\"t\",\"d\")");
        else
            conditions += QStringLiteral(" AND RIGHT(ortho,1) NOT IN (\"s\",\"x\",\"z\",\"t\",\"d\")");
    }
    return conditions;
}

} // namespace rhyme
