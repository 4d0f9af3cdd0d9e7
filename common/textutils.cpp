/*
 * Cleans, splits and pads strings, and reads a version number out of an ELF program file. The
 * string functions work on their arguments alone and share no state. The version lookup goes from
 * the file to its section table, from there to the section with the wanted name, and then to a
 * fixed record checked by its signature. A file that fails at some step ends in the same
 * placeholder text and raises no error.
 */
#include "textutils.h"
#include "fileversionrecord.h"

#include <QFile>

#include <cstring>

namespace TextUtils {

QString DigitsOnly(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

namespace {

// Returns the plain letter, or 0 when the character must stay as it is. Plain ASCII letters also
// give 0, so callers must read 0 as "unchanged" and not as a character.
char16_t foldedLetter(char16_t c)
{
    if (c >= 0xC0 && c <= 0xFF) {
        // Latin-1 letters from À to ÿ; 0 marks the characters left alone.
        static constexpr char16_t kLatin1[64] = {
            u'A', u'A', u'A', u'A', u'A', u'A', 0,    u'C', // C0-C7 (Æ kept)
            u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I', // C8-CF
            0,    u'N', u'O', u'O', u'O', u'O', u'O', 0, // D0-D7 (Ð, × kept)
            0,    u'U', u'U', u'U', u'U', u'Y', 0,    0, // D8-DF (Ø, Þ, ß kept)
            u'a', u'a', u'a', u'a', u'a', u'a', 0,    u'c', // E0-E7 (æ kept)
            u'e', u'e', u'e', u'e', u'i', u'i', u'i', u'i', // E8-EF
            0,    u'n', u'o', u'o', u'o', u'o', u'o', 0, // F0-F7 (ð, ÷ kept)
            0,    u'u', u'u', u'u', u'u', u'y', 0,    u'y', // F8-FF (ø, þ kept)
        };
        return kLatin1[c - 0xC0];
    }
    switch (c) {
    case 0x0178: return u'Y'; // Ÿ
    case 0x0160: return u'S'; // Š
    case 0x017D: return u'Z'; // Ž
    case 0x0161: return u's'; // š
    case 0x017E: return u'z'; // ž
    default: return 0;
    }
}

} // namespace

QString FoldAccents(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        if (char16_t plain = foldedLetter(c.unicode()))
            c = QChar(plain);
    }
    return folded;
}

void SplitByChars(const QString &text, QStringList &list, bool clearFirst, const CharSet &separators)
{
    // Without clearing, the new items follow those already in the list, which lets several texts
    // be gathered into one.
    if (clearFirst)
        list.clear();
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        while (i < length && separators.contains(text.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < length && !separators.contains(text.at(i)))
            ++i;
        // After trailing separators the start is already the end of the text, and this test keeps
        // an empty item out.
        if (i > start)
            list.append(text.mid(start, i - start));
    }
}

void ReplaceAllNoCase(QString &text, const QString &what, const QString &with)
{
    // An empty search text would be found at every position without moving forward, and the loop
    // below would not end.
    if (what.isEmpty())
        return;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(what, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += with;
        // The search goes on in the original text after the match, so inserted text is not
        // searched again: replacing "a" by "aa" ends normally.
        from = at + what.size();
    }
    // A match moves this position by at least one character, so 0 means nothing was found and the
    // text is left untouched.
    if (from == 0)
        return;
    result += QStringView(text).mid(from);
    text = result;
}

QString PadZeroLeft(int width, const QString &text)
{
    if (text.size() >= width)
        return text;
    // Width 4 and "7" give "0007". The test above keeps the count of zeros positive.
    return QString(width - text.size(), u'0') + text;
}

namespace {

// Reads the contents of the named section of an ELF file (32 or 64 bits,
// little endian). Returns an empty array when there is no such section.
QByteArray elfSection(QFile &file, const char *wanted)
{
    const qint64 fileSize = file.size();
    auto readAt = [&](qint64 offset, qint64 size) -> QByteArray {
        // The size is compared with what is left after the offset, because adding the two could
        // overflow with values taken from a damaged file.
        if (offset < 0 || size < 0 || offset > fileSize || size > fileSize - offset)
            return {};
        if (!file.seek(offset))
            return {};
        QByteArray bytes = file.read(size);
        return bytes.size() == size ? bytes : QByteArray();
    };
    // Numbers are put together byte by byte, so the result does not depend on the machine's byte
    // order or on alignment. Reading past the end gives 0.
    auto u16 = [](const QByteArray &b, qsizetype at) -> quint64 {
        if (at + 2 > b.size())
            return 0;
        return quint8(b[at]) | quint64(quint8(b[at + 1])) << 8;
    };
    auto u32 = [&](const QByteArray &b, qsizetype at) -> quint64 { return u16(b, at) | u16(b, at + 2) << 16; };
    auto u64 = [&](const QByteArray &b, qsizetype at) -> quint64 { return u32(b, at) | u32(b, at + 4) << 32; };

    // 64 bytes is the length of the 64-bit header; the 32-bit one takes 52. A file shorter than 64
    // bytes gives an empty array and is refused by the next test.
    const QByteArray header = readAt(0, 64);
    // The signature is written as two literals because the E after \x7f would be read as another
    // hexadecimal digit. Byte 5 equal to 1 means little endian, the only order the readers handle.
    if (header.size() < 52
        || !header.startsWith("\x7f"
                              "ELF")
        || header[5] != 1)
        return {};
    const bool is64 = header[4] == 2;
    const quint64 shoff = is64 ? u64(header, 0x28) : u32(header, 0x20);
    const quint64 shentsize = u16(header, is64 ? 0x3A : 0x2E);
    const quint64 shnum = u16(header, is64 ? 0x3C : 0x30);
    const quint64 shstrndx = u16(header, is64 ? 0x3E : 0x32);
    // Entries must be at least as long as the standard ones, 64 or 40 bytes, so that the fields
    // read below lie inside their own entry. Longer entries are accepted, as the file's own size
    // is used as the step.
    if (shentsize < (is64 ? 64u : 40u) || shnum == 0 || shstrndx >= shnum || shnum > 65535)
        return {};
    const QByteArray sections = readAt(qint64(shoff), qint64(shentsize * shnum));
    if (sections.isEmpty())
        return {};
    auto sectionAt = [&](quint64 index, quint64 &nameOffset, quint64 &offset, quint64 &size) {
        const qsizetype base = qsizetype(index * shentsize);
        nameOffset = u32(sections, base);
        offset = is64 ? u64(sections, base + 0x18) : u32(sections, base + 0x10);
        size = is64 ? u64(sections, base + 0x20) : u32(sections, base + 0x14);
    };
    quint64 nameOffset, offset, size;
    // The section that holds the names is looked up first, as the other entries give only an
    // offset into it. The loop below reuses these variables, so the names must be read before it
    // starts.
    sectionAt(shstrndx, nameOffset, offset, size);
    // An offset or size too large for a signed number turns negative in the conversion, and the
    // reader refuses it.
    const QByteArray names = readAt(qint64(offset), qint64(size));
    if (names.isEmpty())
        return {};
    const qsizetype wantedLength = qsizetype(std::strlen(wanted));
    for (quint64 i = 0; i < shnum; ++i) {
        sectionAt(i, nameOffset, offset, size);
        // The added 1 counts the terminating zero, which is compared as well: a section whose name
        // merely begins with the wanted one does not match.
        if (nameOffset + wantedLength + 1 > quint64(names.size()))
            continue;
        if (std::memcmp(names.constData() + nameOffset, wanted, size_t(wantedLength + 1)) == 0)
            return readAt(qint64(offset), qint64(size));
    }
    return {};
}

} // namespace

QString FileVersionString(const QString &fileName)
{
    const QString unknown = QStringLiteral("?.?.?.?");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return unknown;
    const QByteArray section = elfSection(file, kFileVersionSection);
    // A longer section is accepted and only its beginning is used; a shorter one would make the
    // copy read past its end.
    if (section.size() < qsizetype(sizeof(FileVersionRecord)))
        return unknown;
    FileVersionRecord record;
    // Copied and not cast, since the bytes of the array need not be aligned for the structure.
    std::memcpy(&record, section.constData(), sizeof record);
    if (record.signature != kFileVersionSignature)
        return unknown;
    return QStringLiteral("%1.%2.%3.%4")
        .arg(record.fileVersionMS >> 16)
        .arg(record.fileVersionMS & 0xFFFF)
        .arg(record.fileVersionLS >> 16)
        .arg(record.fileVersionLS & 0xFFFF);
}

} // namespace TextUtils
