#include "searchkeys.h"

#include "codepage.h"

#include <algorithm>
#include <array>

namespace db::searchkeys {

namespace {

// The letter each Windows-1252 byte equals under the dictionary's default
// collation (latin1_swedish_ci): case folded, and the accented letters that
// collation sorts with a plain letter. Its own letters (ä, å, æ, ö) and
// Ø, Þ, ß, œ, š and the like equal no letter a to z; ü equals y.
std::array<char16_t, 256> letterTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 'a'; b <= 'z'; ++b) {
        table[size_t(b)] = char16_t(b);
        table[size_t(b - 32)] = char16_t(b);
    }
    const char *const upper = "AAAA...CEEEEIIIIDNOOOO...UUUYY..";
    // 0xC0 to 0xDF, and the same for the small letters at 0xE0 to 0xFF.
    for (int i = 0; i < 32; ++i) {
        const char c = upper[i];
        if (c >= 'A' && c <= 'Z') {
            table[size_t(0xC0 + i)] = char16_t(c + 32);
            table[size_t(0xE0 + i)] = char16_t(c + 32);
        }
    }
    return table;
}

} // namespace

QString reversed(const QString &text)
{
    QString out = text;
    std::reverse(out.begin(), out.end());
    return out;
}

char16_t letterOf(QChar c)
{
    static const std::array<char16_t, 256> table = letterTable();
    const QByteArray byte = codepage::toWindows1252(QString(c));
    if (byte.size() != 1)
        return 0;
    return table[size_t(uchar(byte[0]))];
}

QString sortedLetters(const QString &word)
{
    QString letters;
    for (QChar c : word) {
        if (const char16_t l = letterOf(c))
            letters += QChar(l);
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

const QString &soundexColumn()
{
    // A code holds one character per letter of the word at most, and four
    // at least.
    static const QString column = QStringLiteral("sndx VARCHAR(40) AS (SOUNDEX(ortho)) VIRTUAL");
    return column;
}

const QString &soundexIndex()
{
    static const QString index = QStringLiteral("KEY sndx (sndx)");
    return index;
}

const QString &quotationNumberColumn()
{
    static const QString column = QStringLiteral("id INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY");
    return column;
}

} // namespace db::searchkeys
