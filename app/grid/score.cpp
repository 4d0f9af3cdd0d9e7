/*
 * Adds up letter values supplied by a callback and formats scores and lengths as padded text.
 * WordScore ignores case but not accents, so ScoreText folds them first; otherwise an "é" would
 * add nothing.
 */
#include "score.h"

#include "textutils.h"

namespace grid {

int WordScore(const QString &word, const LetterValueReader &letterValue)
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    int sum = 0;
    // Going letter by letter, not along the word, limits the callback to one call per distinct
    // letter: "aab" with a=1 and b=3 makes two calls and gives 1+1+3 = 5.
    for (QChar letter : alphabet) {
        const QChar upper = letter.toUpper();
        bool read = false;
        int value = 0;
        for (QChar c : word) {
            if (c.toUpper() != upper)
                continue;
            if (!read) {
                // Read once per letter; the edit does not change meanwhile.
                bool ok = false;
                value = letterValue(letter).trimmed().toInt(&ok);
                // Text that is not an integer, empty included, counts as 0.
                if (!ok)
                    value = 0;
                read = true;
            }
            sum += value;
        }
    }
    return sum;
}

QString LengthText(const QString &word)
{
    return TextUtils::PadZeroLeft(2, QString::number(word.size()));
}

QString ScoreText(const QString &word, const LetterValueReader &letterValue)
{
    return TextUtils::PadZeroLeft(2, QString::number(WordScore(TextUtils::FoldAccents(word).toLower(), letterValue)));
}

} // namespace grid
