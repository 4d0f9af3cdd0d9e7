#include "score.h"

#include "textutils.h"

namespace grid {

int WordScore(const QString &word, const LetterValueReader &letterValue)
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
        if (counts[i] == 0)
            continue;
        bool ok = false;
        const int value = letterValue(QChar(u'a' + i)).trimmed().toInt(&ok);
        if (ok)
            sum += value * counts[i];
    }
    return sum;
}

QString LengthText(const QString &word)
{
    return TextUtils::PadZeroLeft(2, QString::number(word.size()));
}

QString ScoreText(const QString &word, const LetterValueReader &letterValue, const QString &rack)
{
    if (rack.contains(u'?'))
        return TextUtils::PadZeroLeft(2, QString::number(WordScoreOnRack(word, rack, letterValue)));
    return TextUtils::PadZeroLeft(2, QString::number(WordScore(TextUtils::FoldAccents(word).toLower(), letterValue)));
}

int WordScoreOnRack(const QString &word, const QString &rack, const LetterValueReader &letterValue)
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
        bool ok = false;
        const int value = letterValue(c).trimmed().toInt(&ok);
        if (ok)
            sum += value;
    }
    return sum;
}

} // namespace grid
