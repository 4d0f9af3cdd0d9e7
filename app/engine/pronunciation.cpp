/*
 * Walks a pronunciation code one character at a time, either to spell it in phonetic signs or to
 * count its vowels. The two uses have separate tables, so a vowel added to ipaOf must also be
 * added to isVowel, or it would be shown but not counted.
 */
#include "pronunciation.h"

namespace pronunciation {

namespace {

// The phoneme of each code character. Nasal vowels are the oral vowel with
// a combining tilde; "g" is the phonetic alphabet's own g.
const char16_t *ipaOf(QChar c)
{
    switch (c.unicode()) {
    case u'a': return u"a";
    case u'e': return u"e";
    case u'E': return u"ɛ";
    case u'i': return u"i";
    case u'o': return u"o";
    case u'O': return u"ɔ";
    case u'u': return u"u";
    case u'y': return u"y";
    case u'2': return u"ø";
    case u'9': return u"œ";
    case u'\u00B0': return u"ə";
    case u'@': return u"ɑ\u0303";
    case u'\u00A7': return u"ɔ\u0303";
    case u'5': return u"ɛ\u0303";
    case u'1': return u"œ\u0303";
    case u'j': return u"j";
    case u'w': return u"w";
    case u'8': return u"ɥ";
    case u'p': return u"p";
    case u'b': return u"b";
    case u't': return u"t";
    case u'd': return u"d";
    case u'k': return u"k";
    case u'g': return u"\u0261";
    case u'f': return u"f";
    case u'v': return u"v";
    case u's': return u"s";
    case u'z': return u"z";
    case u'S': return u"ʃ";
    case u'Z': return u"ʒ";
    case u'm': return u"m";
    case u'n': return u"n";
    case u'N': return u"ɲ";
    case u'G': return u"ŋ";
    case u'l': return u"l";
    case u'R': return u"ʁ";
    case u'x': return u"x";
    // Null tells ToIpa to copy the character unchanged.
    default: return nullptr;
    }
}

bool isVowel(QChar c)
{
    // Case matters here, as "o" and "O" are different vowels. The semi-vowels j, w and 8 are left
    // out, so "8i" is one syllable.
    static const QString vowels = QStringLiteral("aeEioOuy29@51") + QChar(0xB0) + QChar(0xA7);
    return vowels.contains(c);
}

} // namespace

QString ToIpa(const QString &code)
{
    QString ipa;
    // A nasal vowel takes two units, the longest result for one character, so twice the length is
    // enough.
    ipa.reserve(code.size() * 2);
    for (QChar c : code) {
        if (const char16_t *phoneme = ipaOf(c))
            ipa += QString::fromUtf16(phoneme);
        else
            ipa += c;
    }
    return ipa;
}

int SyllableCount(const QString &code)
{
    int count = 0;
    for (QChar c : code)
        if (isVowel(c))
            ++count;
    return count;
}

} // namespace pronunciation
