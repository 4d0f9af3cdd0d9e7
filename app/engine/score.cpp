/*
 * Works out the score and length texts of words. The overloads that take a reader first collect
 * the 26 letter values and then call their LetterValues twin, so a caller with many words does
 * better to read the values once. ScoreText chooses between the plain score and the rack score,
 * and twoDigits pads the result for both it and LengthText.
 */
#include "score.h"

#include "textutils.h"

#include <array>

namespace grid {

namespace {

// A score with leading zeros to two digits; the usual ones are made once.
QString twoDigits(int score)
{
    // Filled on the first call and shared by later ones, which spares the padding work for each
    // row of a long list.
    static const std::array<QString, 100> texts = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i)
            t[size_t(i)] = TextUtils::PadZeroLeft(2, QString::number(i));
        return t;
    }();
    if (score >= 0 && score < 100)
        return texts[size_t(score)];
    // Scores of 100 or more and negative ones fall outside the table and are made on the spot.
    return TextUtils::PadZeroLeft(2, QString::number(score));
}

} // namespace

LetterValues ReadLetterValues(const LetterValueReader &letterValue)
{
    LetterValues values;
    for (int i = 0; i < 26; ++i) {
        bool ok = false;
        // toInt gives ok = false for an empty text or ".", and the letter then counts 0.
        const int value = letterValue(QChar(u'a' + i)).trimmed().toInt(&ok);
        values.value[i] = ok ? value : 0;
    }
    return values;
}

int WordScore(const QString &word, const LetterValueReader &letterValue)
{
    return WordScore(word, ReadLetterValues(letterValue));
}

// With a = 1 and b = 3, "abba" scores 2 * 1 + 2 * 3 = 8. Accented letters such as "é" add nothing
// here, which is why ScoreText folds the accents first.
int WordScore(const QString &word, const LetterValues &values)
{
    // Each letter of the alphabet counts as often as it occurs (in either
    // case).
    int counts[26] = {};
    for (QChar c : word) {
        char16_t u = c.unicode();
        if (u >= 0x80)
            u = c.toUpper().unicode(); // a few other letters upper-case to A-Z
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - 32);
        if (u >= u'A' && u <= u'Z')
            ++counts[u - u'A'];
    }
    int sum = 0;
    for (int i = 0; i < 26; ++i)
        sum += values.value[i] * counts[i];
    return sum;
}

QString LengthText(const QString &word)
{
    return twoDigits(int(word.size()));
}

QString ScoreText(const QString &word, const LetterValueReader &letterValue, const QString &rack)
{
    return ScoreText(word, ReadLetterValues(letterValue), rack);
}

QString ScoreText(const QString &word, const LetterValues &values, const QString &rack)
{
    // Only a "?" in the rack leads to the rack score; with any other rack every letter of the word
    // scores in full.
    if (rack.contains(u'?'))
        return twoDigits(WordScoreOnRack(word, rack, values));
    return twoDigits(WordScore(TextUtils::FoldAccents(word).toLower(), values));
}

int WordScoreOnRack(const QString &word, const QString &rack, const LetterValueReader &letterValue)
{
    return WordScoreOnRack(word, rack, ReadLetterValues(letterValue));
}

// With a = 1 and b = 3, "abba" on the rack "ab?" scores 1 + 3 = 4, as the second b and the second
// a are no longer held. The number of blanks is not checked against the letters missing.
int WordScoreOnRack(const QString &word, const QString &rack, const LetterValues &values)
{
    int held[26] = {};
    for (QChar c : TextUtils::FoldAccents(rack).toLower()) {
        if (c >= u'a' && c <= u'z')
            ++held[c.unicode() - u'a'];
    }
    int sum = 0;
    for (QChar c : TextUtils::FoldAccents(word).toLower()) {
        if (c < u'a' || c > u'z')
            continue;
        // A reference, so that the decrement below uses up the letter for the rest of the word.
        int &left = held[c.unicode() - u'a'];
        if (left == 0)
            continue; // a blank
        --left;
        sum += values.value[c.unicode() - u'a'];
    }
    return sum;
}

} // namespace grid
