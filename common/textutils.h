#pragma once

#include <QString>
#include <QStringList>

#include <bitset>
#include <initializer_list>

// Small stateless text and file helpers shared by the program and the
// print-preview plug-in. Lengths and positions count UTF-16 code units.
namespace TextUtils {

// A set of separator characters with codes 0 to 255. A character above 255
// is never a separator.
class CharSet
{
public:
    CharSet() = default;
    CharSet(std::initializer_list<char16_t> chars)
    {
        for (char16_t c : chars)
            add(c);
    }
    void add(char16_t c)
    {
        if (c < 256)
            m_bits.set(c);
    }
    bool contains(QChar c) const { return c.unicode() < 256 && m_bits.test(c.unicode()); }

private:
    std::bitset<256> m_bits;
};

// Keeps the characters "0" to "9" of the text, in order.
QString DigitsOnly(const QString &text);

// Replaces the accented Latin letters of the folding table by their plain
// letter, keeping the case; the result has the length of the text.
QString FoldAccents(const QString &text);

// Appends to the list the maximal runs of non-separator characters of the
// text; the list is emptied first when clearFirst is set. Never adds an
// empty item.
void SplitByChars(const QString &text, QStringList &list, bool clearFirst, const CharSet &separators);

// Replaces every occurrence of what, compared without regard to case, by
// with; occurrences are found left to right and do not overlap.
void ReplaceAllNoCase(QString &text, const QString &what, const QString &with);

// Puts "0" characters before the text until it is width characters long; a
// longer text is returned unchanged.
QString PadZeroLeft(int width, const QString &text);

// The file version recorded in the program file, as four numbers joined by
// dots, or "?.?.?.?" when the file is missing or holds no version record.
QString FileVersionString(const QString &fileName);

} // namespace TextUtils
