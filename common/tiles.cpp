/*
 * Reduces words to the plain letters they are laid with, and builds SQL expressions and LIKE
 * patterns that apply the same reduction on the server. The C++ path splits ligatures, folds
 * accents, then keeps only letters; the SQL path nests REPLACE calls around a column name. Both
 * must agree on which characters count as which letters, or a word found by the server would be
 * laid differently here.
 */
#include "tiles.h"

#include "textutils.h"

namespace tiles {

namespace {

QString splitLigatures(const QString &word)
{
    QString out;
    out.reserve(word.size() + 2);
    for (QChar c : word) {
        switch (c.unicode()) {
        case 0x0153: out += QStringLiteral("oe"); break; // œ
        case 0x0152: out += QStringLiteral("OE"); break; // Œ
        case 0x00E6: out += QStringLiteral("ae"); break; // æ
        case 0x00C6: out += QStringLiteral("AE"); break; // Æ
        default: out += c;
        }
    }
    return out;
}

bool isMark(QChar c)
{
    return c == u'-' || c == u'\'' || c == u' ';
}

} // namespace

QString tileLetters(const QString &word)
{
    // Ligatures are split first because the folding leaves them unchanged, and the loop below
    // would then drop them.
    const QString folded = TextUtils::FoldAccents(splitLigatures(word));
    QString letters;
    letters.reserve(folded.size());
    for (QChar c : folded) {
        if (c >= u'A' && c <= u'Z')
            letters += QChar(c.unicode() + 32);
        else if (c >= u'a' && c <= u'z')
            letters += c;
    }
    return letters;
}

bool hasMarks(const QString &word)
{
    for (QChar c : word) {
        if (isMark(c))
            return true;
    }
    return false;
}

QString blankLetters(const QString &rack, const QString &word)
{
    if (!rack.contains(u'?'))
        return {};
    int held[26] = {};
    for (QChar c : tileLetters(rack))
        ++held[c.unicode() - u'a'];
    QString blanks;
    for (QChar c : tileLetters(word)) {
        // The index stays within 0 to 25 because both words have been reduced to a to z. Each
        // letter held is used up once: rack "ab?" and word "abb" leave "b" for the blank. The
        // number of blanks is not compared with the number of letters returned.
        int &count = held[c.unicode() - u'a'];
        if (count > 0)
            --count;
        else
            blanks += c;
    }
    return blanks;
}

QString laidSpellingSql(const QString &column)
{
    // The collation takes æ for ä, ü for y, and ä, å, ö for no plain
    // letter; REPLACE compares characters exactly.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(") + column
        + QStringLiteral(",'œ','oe'),'æ','ae'),'ä','a'),'å','a'),'ö','o'),'ü','u')");
}

QString cellSpellingSql(const QString &column)
{
    // Marks are removed outside the inner expression, after ligatures have become two letters. The
    // apostrophe is doubled inside its quotes, as SQL requires. The column text is inserted as it
    // is, so it must be a column name or expression and not user input.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(") + laidSpellingSql(column)
        + QStringLiteral(",'-',''),'''',''),' ','')");
}

QString rackLetterSql(QChar letter, const QString &column)
{
    static const QString laidLetters = QStringLiteral("aeouy");
    return laidLetters.contains(letter) ? laidSpellingSql(column) : column;
}

QString cellPattern(const QString &cells)
{
    // Ligatures are not split here, as that would add a cell: folding keeps the length, and a
    // ligature becomes an open cell. "É.t" gives "e_t".
    const QString folded = TextUtils::FoldAccents(cells);
    QString pattern;
    pattern.reserve(folded.size());
    for (QChar c : folded) {
        if (c >= u'A' && c <= u'Z')
            pattern += QChar(c.unicode() + 32);
        else if (c >= u'a' && c <= u'z')
            pattern += c;
        else
            pattern += u'_';
    }
    return pattern;
}

QString writtenPatternFor(const QString &cellPattern)
{
    static const QString uncertain = QStringLiteral("aeou");
    QString written = QStringLiteral("%");
    for (QChar c : cellPattern) {
        // Skipping a letter only widens the pattern: "c_eur" gives "%c%r%", and a pattern with no
        // certain letter gives "%", which lets all spellings through. The result can narrow a
        // search but does not check length or position, so the exact cell pattern is still needed.
        if (c >= u'a' && c <= u'z' && !uncertain.contains(c))
            written += c + QStringLiteral("%");
    }
    return written;
}

} // namespace tiles
