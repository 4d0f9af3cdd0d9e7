#include "score.h"

#include "textutils.h"

#include <array>

namespace grid {

namespace {

// The value of a letter text: a whole number, or 0.
int valueOfText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// valueOf(i) gives the value of the letter 'a' + i.
template <typename ValueOf>
int scoreOf(const QString &word, ValueOf valueOf)
{
    // Each letter of the alphabet counts as often as it occurs (in either
    // case); its value is read once, when it is first needed.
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
    for (int i = 0; i < 26; ++i) {
        if (counts[i] != 0)
            sum += valueOf(i) * counts[i];
    }
    return sum;
}

template <typename ValueOf>
int scoreOnRack(const QString &word, const QString &rack, ValueOf valueOf)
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
        int &left = held[c.unicode() - u'a'];
        if (left == 0)
            continue; // a blank
        --left;
        sum += valueOf(c.unicode() - u'a');
    }
    return sum;
}

// A score with leading zeros to two digits; the usual ones are made once.
QString twoDigits(int score)
{
    static const std::array<QString, 100> texts = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i)
            t[size_t(i)] = TextUtils::PadZeroLeft(2, QString::number(i));
        return t;
    }();
    if (score >= 0 && score < 100)
        return texts[size_t(score)];
    return TextUtils::PadZeroLeft(2, QString::number(score));
}

} // namespace

LetterValues ReadLetterValues(const LetterValueReader &letterValue)
{
    LetterValues values;
    for (int i = 0; i < 26; ++i)
        values.value[i] = valueOfText(letterValue(QChar(u'a' + i)));
    return values;
}

int WordScore(const QString &word, const LetterValueReader &letterValue)
{
    return scoreOf(word, [&](int i) { return valueOfText(letterValue(QChar(u'a' + i))); });
}

int WordScore(const QString &word, const LetterValues &values)
{
    return scoreOf(word, [&](int i) { return values.value[i]; });
}

QString LengthText(const QString &word)
{
    return twoDigits(int(word.size()));
}

QString ScoreText(const QString &word, const LetterValueReader &letterValue, const QString &rack)
{
    if (rack.contains(u'?'))
        return twoDigits(WordScoreOnRack(word, rack, letterValue));
    return twoDigits(WordScore(TextUtils::FoldAccents(word).toLower(), letterValue));
}

QString ScoreText(const QString &word, const LetterValues &values, const QString &rack)
{
    if (rack.contains(u'?'))
        return twoDigits(WordScoreOnRack(word, rack, values));
    return twoDigits(WordScore(TextUtils::FoldAccents(word).toLower(), values));
}

int WordScoreOnRack(const QString &word, const QString &rack, const LetterValueReader &letterValue)
{
    return scoreOnRack(word, rack, [&](int i) { return valueOfText(letterValue(QChar(u'a' + i))); });
}

int WordScoreOnRack(const QString &word, const QString &rack, const LetterValues &values)
{
    return scoreOnRack(word, rack, [&](int i) { return values.value[i]; });
}

} // namespace grid
