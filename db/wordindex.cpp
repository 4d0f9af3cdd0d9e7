/*
 * Answers searches from a file of precomputed tables mapped into memory, giving row ids in the
 * order the server's own statement would give them. open() checks the whole file before it is used
 * and then points the members into the mapping, where they stay valid until close(). answer()
 * turns a request into a pattern or key and has one method per kind of search find the rows,
 * numbered from 0; finish() then filters them, groups them and turns them into ids, numbered from
 * 1. Spellings are compared as collation weights, so that equal bytes mean equal letters. Where
 * the order or the kind of search cannot be settled here, answer() returns nothing.
 */
#include "wordindex.h"

#include "tiles.h"

#include "codepage.h"
#include "likepattern.h"

#include <textutils.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace db::wordindex {

namespace {

constexpr uchar kSpace = 0x20;

// A statement whose LIKE pattern begins with plain characters reads the rows
// through the `ortho` index, in its order, while the share of the table
// that the index range covers stays small, and the whole table, in id
// order, when it is large (the server's choice on its estimate of the
// range: measured on the full dictionary, a range of 19 % of the rows is
// read through the index and one of 34 % by the whole table; on the 259 rows
// of the tests' fixture, 15 % and 33 %). Between the two the index cannot
// tell the order.
constexpr double kRangeShareSure = 0.18;
constexpr double kScanShareSure = 0.40;

// Copying the bytes avoids any demand on the pointer's alignment. The number is taken in the
// machine's own byte order.
quint32 readU32(const uchar *p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return v;
}
quint64 readU64(const uchar *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return v;
}

// The escaped size of a typed value in a double-quoted literal: backslashes,
// double quotes and at-signs each gain one backslash.
qsizetype escapedSize(const QString &typed)
{
    // For example, a typed value of three characters with one double quote among them counts 4.
    // rackRows() uses this size as its bound on word length.
    return typed.size() + typed.count(u'\\') + typed.count(u'"') + typed.count(u'@');
}

} // namespace

const std::array<const char *, ColumnCount> &columnNames()
{
    static const std::array<const char *, ColumnCount> names = {
        "id", "ortho", "lemme", "cgram", "genre", "nbsyll", "nbanag", "freq", "PH", "nblettre", "nbrime", "mot",
    };
    return names;
}

QString identityTable()
{
    return QStringLiteral("empreinte_index");
}

// The row count comes first and the checksum second, the order in which identityFrom() takes them.
QString identityStatement()
{
    return QStringLiteral("SELECT lignes, somme FROM ") + identityTable();
}

std::optional<Identity> identityFrom(const QByteArray &rows, const QByteArray &checksum)
{
    bool rowsOk = false;
    bool sumOk = false;
    const Identity identity{rows.toUInt(&rowsOk), checksum.toULongLong(&sumOk, 16)};
    // The length test refuses a checksum that reads as a number but lacks digits: "1f" reads as
    // 31, yet only 16 hexadecimal digits are accepted.
    if (!rowsOk || !sumOk || checksum.size() != 16)
        return std::nullopt;
    return identity;
}

QString fileName()
{
    return QStringLiteral("mots.index");
}

QString statusMessage(OpenStatus status, const QString &path)
{
    QString cause;
    switch (status) {
    case OpenStatus::Ok: return {};
    case OpenStatus::Missing: cause = QStringLiteral("il n'existe pas"); break;
    case OpenStatus::Unreadable: cause = QStringLiteral("il ne peut pas être lu"); break;
    case OpenStatus::Malformed: cause = QStringLiteral("il n'est pas un index de cette version"); break;
    case OpenStatus::Damaged: cause = QStringLiteral("il est endommagé"); break;
    case OpenStatus::Stale:
        cause = QStringLiteral("il a été fait pour d'autres tables que celles du dictionnaire");
        break;
    }
    return QStringLiteral("L'index des mots « %1 » n'est pas utilisable : %2. Les recherches passent par le serveur "
                          "du dictionnaire ; pour refaire l'index, reconstruisez le dictionnaire avec "
                          "« ./dictionary/build-dictionary.sh build ».")
        .arg(path, cause);
}

// ---- collation ----

bool Collation::likeEqual(QByteArrayView a, QByteArrayView b) const
{
    // There is no padding here: "mot" and "mot" followed by a space differ, while compare() finds
    // them equal.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (weight[uchar(a[i])] != weight[uchar(b[i])])
            return false;
    }
    return true;
}

int Collation::compare(QByteArrayView a, QByteArrayView b) const
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uchar x = weight[uchar(a[i])];
        const uchar y = weight[uchar(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    // The shorter one compares as if padded with spaces.
    const uchar space = weight[kSpace];
    // The first byte of the longer text's tail that does not weigh as a space decides. If it is
    // lighter than a space, the longer text sorts first; if the tail holds only spaces, the two
    // are equal.
    for (qsizetype i = n; i < a.size(); ++i) {
        const uchar x = weight[uchar(a[i])];
        if (x != space)
            return x < space ? -1 : 1;
    }
    for (qsizetype i = n; i < b.size(); ++i) {
        const uchar y = weight[uchar(b[i])];
        if (y != space)
            return space < y ? -1 : 1;
    }
    return 0;
}

// One weight is written per byte, so the folded text has the length of the original and the same
// offsets serve for both.
QByteArray Collation::fold(QByteArrayView text) const
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(weight[uchar(text[i])]);
    return out;
}

// ---- LIKE ----

LikePattern LikePattern::read(QByteArrayView pattern, const Collation &collation)
{
    // The pattern's bytes as characters one to one, read by the shared
    // reader of LIKE patterns, then back to bytes.
    const QString text = codepage::fromWindows1252(pattern.data(), pattern.size());
    LikePattern p;
    for (const likepattern::Token &t : likepattern::tokens(text)) {
        Token token;
        // The reader's flag decides, not the character itself, so a "%" it returns as plain text
        // is compared like any other character.
        if (t.wildcard) {
            token.kind = t.c == u'%' ? Token::Any : Token::One;
        } else {
            // A character that yields no byte still takes one token, so the pattern keeps its
            // length.
            const QByteArray byte = codepage::toWindows1252(QStringView(&t.c, 1));
            token.weight = collation.weight[uchar(byte.isEmpty() ? codepage::kUnmappable : byte[0])];
        }
        p.tokens.push_back(token);
    }
    return p;
}

bool LikePattern::matches(QByteArrayView folded) const
{
    // The wildcard matching with one point of return to the last "%".
    size_t t = 0;
    qsizetype s = 0;
    size_t starT = size_t(-1);
    qsizetype starS = 0;
    const size_t n = tokens.size();
    while (s < folded.size()) {
        // The return point moves to each new "%" met, which first tries to match nothing. An
        // earlier "%" need not be tried again, since the latest one can absorb whatever more is
        // needed.
        if (t < n && tokens[t].kind == Token::Any) {
            starT = t++;
            starS = s;
            continue;
        }
        if (t < n && (tokens[t].kind == Token::One || tokens[t].weight == uchar(folded[s]))) {
            ++t;
            ++s;
            continue;
        }
        // Without a "%" behind, a mismatch is final.
        if (starT == size_t(-1))
            return false;
        // The last "%" takes one more byte and the tokens after it start again. With "%ab" on
        // "aab", the first "a" matches, the second is not "b", so the "%" takes the first "a" and
        // "ab" then matches.
        t = starT + 1;
        s = ++starS;
    }
    // A "%" left at the end matches nothing; any other token left over means the text was too
    // short.
    while (t < n && tokens[t].kind == Token::Any)
        ++t;
    return t == n;
}

// ---- SOUNDEX ----

QByteArray soundex(QByteArrayView text, const std::array<uchar, 256> &alpha)
{
    static const char kCodes[] = "01230120022455012623010202";
    auto upper = [](uchar c) { return c >= 'a' && c <= 'z' ? uchar(c - 'a' + 'A') : c; };
    // Only the ASCII letters have a code; any other letter codes as "0".
    auto code = [&](uchar c) {
        const uchar u = upper(c);
        return u >= 'A' && u <= 'Z' ? kCodes[u - 'A'] : '0';
    };
    QByteArray out;
    qsizetype i = 0;
    // Whatever precedes the first letter is skipped. A text without letters gives an empty code,
    // which is not padded with zeros.
    while (i < text.size() && !alpha[uchar(text[i])])
        ++i;
    if (i == text.size())
        return out;
    const uchar first = uchar(text[i++]);
    out += char(upper(first));
    // The first letter's code counts as the last one written, so a second letter with the same
    // code adds no digit.
    char last = code(first);
    int chars = 1;
    for (; i < text.size(); ++i) {
        const uchar c = uchar(text[i]);
        if (!alpha[c])
            continue;
        const char ch = code(c);
        // A letter coded "0" writes nothing and leaves last as it was, so two letters of equal
        // code count once even when such a letter stands between them.
        if (ch != '0' && ch != last) {
            out += ch;
            ++chars;
            last = ch;
        }
    }
    // Short codes are filled with zeros up to four characters; longer ones are kept whole. A
    // letter and one digit, for instance, gain two zeros.
    while (chars++ < 4)
        out += '0';
    return out;
}

// Gives the letters as they fill the cells of a grid, without hyphens, apostrophes or spaces. The
// length can change either way: "chef-d'œuvre" goes from 12 bytes to the 11 of "chefdoeuvre".
QByteArray crosswordSpelling(QByteArrayView ortho)
{
    QByteArray out;
    out.reserve(ortho.size() + 2);
    for (const char ch : ortho) {
        const uchar c = uchar(ch);
        switch (c) {
        case 0x9C: out += "oe"; break; // œ
        case 0x8C: out += "OE"; break; // Œ
        case 0xE6: out += "ae"; break; // æ
        case 0xC6: out += "AE"; break; // Æ
        case '-':
        case '\'':
        case ' ': break;
        default: out += ch; break;
        }
    }
    return out;
}

// ---- checksum ----

quint64 format::checksum(const uchar *data, qsizetype size, quint64 seed)
{
    // Eight bytes at a time, each word mixed by a multiplication and a
    // rotation; the tail byte by byte.
    quint64 h = seed ^ 0x9E3779B97F4A7C15ull;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        h ^= readU64(data + i);
        h *= 0xFF51AFD7ED558CCDull;
        h = std::rotl(h, 31);
    }
    // i stands at the last multiple of eight: for 20 bytes, two words have been mixed and four
    // bytes remain.
    for (; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001B3ull;
    }
    // The size is mixed in as well, so the result depends on the length and not only on the bytes.
    h ^= quint64(size);
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

// ---- the file ----

WordIndex::~WordIndex()
{
    close();
}

// May be called on an index that is already closed. With m_rows at 0, isolated reads such as
// value() and letters() refuse every id. Views taken by folded() point into the mapping and end
// with it, as do the section pointers, which are not reset here.
void WordIndex::close()
{
    if (m_base)
        m_file.unmap(m_base);
    m_base = nullptr;
    m_file.close();
    m_rows = 0;
}

OpenStatus WordIndex::open(const QString &path, const std::optional<Identity> &expected)
{
    // Opening again drops the earlier mapping first, so a failure leaves the index closed rather
    // than on its former file.
    close();
    m_file.setFileName(path);
    if (!m_file.exists())
        return OpenStatus::Missing;
    if (!m_file.open(QIODevice::ReadOnly))
        return OpenStatus::Unreadable;
    m_size = m_file.size();
    // Tested before mapping, because the header's fields are then read at fixed positions without
    // further checks.
    if (m_size < format::kHeaderSize) {
        m_file.close();
        return OpenStatus::Malformed;
    }
    uchar *base = m_file.map(0, m_size);
    if (!base) {
        m_file.close();
        return OpenStatus::Unreadable;
    }
    // Used until m_base is set: close() would not know of this mapping yet.
    auto refuse = [&](OpenStatus status) {
        m_file.unmap(base);
        m_file.close();
        return status;
    };
    // The format is tested before the checksum, so a file of another version is reported as
    // malformed and not as damaged.
    if (std::memcmp(base, format::kMagic, 8) != 0 || readU32(base + 8) != format::kVersion
        || readU32(base + 40) != format::SectionCount)
        return refuse(OpenStatus::Malformed);
    const quint32 rows = readU32(base + 12);
    const Identity identity{rows, readU64(base + 16)};
    // The sum covers all that follows the header, so each opening reads the file once from end to
    // end.
    if (format::checksum(base + format::kHeaderSize, m_size - format::kHeaderSize) != readU64(base + 24))
        return refuse(OpenStatus::Damaged);
    // Without an expected identity the file is accepted for whatever tables it was made from.
    if (expected && *expected != identity)
        return refuse(OpenStatus::Stale);

    // The sections: each inside the file, of the size its content needs.
    const uchar *sections[format::SectionCount];
    quint64 sizes[format::SectionCount];
    for (quint32 s = 0; s < format::SectionCount; ++s) {
        // The list of sections starts at byte 48, with 16 bytes each: the offset, then the size.
        // Section 2 has its offset at byte 80 and its size at byte 88.
        const quint64 offset = readU64(base + 48 + 16 * s);
        sizes[s] = readU64(base + 56 + 16 * s);
        // The offset is compared with the file's size first, so the subtraction cannot wrap, and
        // no sum of offset and size is formed that could overflow. Offsets are multiples of 8
        // because the sections are read in place as arrays of 16-bit and 32-bit numbers.
        if (offset < quint64(format::kHeaderSize) || offset % 8 != 0 || offset > quint64(m_size)
            || sizes[s] > quint64(m_size) - offset)
            return refuse(OpenStatus::Malformed);
        sections[s] = base + offset;
    }
    const quint64 r = rows;
    auto sized = [&](int s, quint64 bytes) { return sizes[s] == bytes; };
    const quint64 others = sizes[format::CrosswordRows] / 4;
    // Sections with one entry a row must hold exactly that many. PhOrder and PhPadded share the
    // rows between them. The 66 starts delimit 65 lengths, 0 to 64. The text stays below 2^31
    // bytes because suffix positions are signed 32-bit numbers, and an index without rows is
    // refused, since the last row is read further down.
    bool fits = sized(format::Weights, 256) && sized(format::SoundexLetters, 256) && sized(format::Letters, 2 * r)
        && sized(format::Syllables, 2 * r) && sized(format::Flags, 2 * r)
        && sized(format::Suffixes, 4 * sizes[format::Text]) && sized(format::Order, 4 * r)
        && sized(format::Group, 4 * r) && sized(format::SoundexOrder, 4 * r) && sizes[format::CrosswordRows] % 4 == 0
        && sized(format::CrosswordOffsets, 4 * (others + 1)) && sized(format::CrosswordByLength, 4 * r)
        && sized(format::CrosswordStarts, 4 * 66) && sized(format::RackMask, 4 * r) && sizes[format::PhOrder] % 4 == 0
        && sizes[format::PhPadded] % 4 == 0 && sizes[format::PhOrder] / 4 + sizes[format::PhPadded] / 4 == r
        && sizes[format::Text] < 0x7FFFFFFFull && rows > 0;
    auto stringsFit = [&](int offsets, quint64 count) {
        if (!sized(offsets, 4 * (count + 1)))
            return false;
        // A list of count strings has count + 1 offsets. They never decrease and the last one
        // equals the size of the next section, which holds the bytes, so each string lies inside
        // it.
        const quint32 *o = reinterpret_cast<const quint32 *>(sections[offsets]);
        for (quint64 i = 0; i < count; ++i) {
            if (o[i] > o[i + 1])
                return false;
        }
        return o[count] == sizes[offsets + 1];
    };
    fits = fits && stringsFit(format::CrosswordOffsets, others);
    for (int c = 0; fits && c < ColumnCount; ++c) {
        const int codes = format::ColumnCodes0 + 3 * c;
        Values &v = m_columns[c];
        v = Values();
        // With neither codes nor offsets, a column repeats the spelling and takes no room. Ortho
        // cannot do so, being the column the others refer to.
        if (sizes[codes] == 0 && sizes[codes + 1] == 0 && c != Ortho) {
            v.sameAsOrtho = true;
            continue;
        }
        // Without codes there is one string a row; with codes, the offsets tell how many distinct
        // strings there are: 404 bytes are 101 offsets, hence 100 strings.
        const quint64 table = sizes[codes] == 0 ? r : sizes[codes + 1] / 4 - 1;
        // The test for at least 4 bytes stands before stringsFit(): an empty offsets section makes
        // the count above wrap around, and it must not be used then.
        fits = (sizes[codes] == 0 || sizes[codes] == 2 * r || sizes[codes] == 4 * r) && sizes[codes + 1] >= 4
            && stringsFit(codes + 1, table) && (c != Ortho || sizes[codes] == 0);
        if (!fits)
            break;
        v.table.offsets = reinterpret_cast<const quint32 *>(sections[codes + 1]);
        v.table.bytes = reinterpret_cast<const char *>(sections[codes + 2]);
        if (sizes[codes] == 2 * r)
            v.codes16 = reinterpret_cast<const quint16 *>(sections[codes]);
        else if (sizes[codes] == 4 * r)
            v.codes32 = reinterpret_cast<const quint32 *>(sections[codes]);
        // Each code is checked once here, so that columnValue() can index the table without a
        // test.
        for (quint64 i = 0; fits && (v.codes16 || v.codes32) && i < r; ++i)
            fits = (v.codes16 ? v.codes16[i] : v.codes32[i]) < table;
    }
    // The text holds every spelling with a separator before each and one more at the end: "ab" and
    // "c" make 3 bytes of spelling and 3 separators, 6 in all. folded() and likeRows() compute
    // positions from this layout.
    fits = fits && sizes[format::ColumnCodes0 + 3 * Ortho + 2] + r + 1 == sizes[format::Text];
    if (!fits)
        return refuse(OpenStatus::Malformed);

    // From here on the members are filled, so a refusal goes through close().
    m_base = base;
    m_identity = identity;
    m_rows = rows;
    m_separator = base[32];
    // The two small tables are copied; the other sections are read where they lie in the mapping.
    std::memcpy(m_collation.weight.data(), sections[format::Weights], 256);
    std::memcpy(m_alpha.data(), sections[format::SoundexLetters], 256);
    m_letters = reinterpret_cast<const qint16 *>(sections[format::Letters]);
    m_syllables = reinterpret_cast<const qint16 *>(sections[format::Syllables]);
    m_flags = reinterpret_cast<const quint16 *>(sections[format::Flags]);
    m_text = reinterpret_cast<const char *>(sections[format::Text]);
    m_textSize = quint32(sizes[format::Text]);
    m_suffixes = reinterpret_cast<const qint32 *>(sections[format::Suffixes]);
    m_order = reinterpret_cast<const quint32 *>(sections[format::Order]);
    m_group = reinterpret_cast<const quint32 *>(sections[format::Group]);
    m_phOrder = reinterpret_cast<const quint32 *>(sections[format::PhOrder]);
    m_phPadded = reinterpret_cast<const quint32 *>(sections[format::PhPadded]);
    m_phPaddedCount = quint32(sizes[format::PhPadded] / 4);
    m_soundexOrder = reinterpret_cast<const quint32 *>(sections[format::SoundexOrder]);
    m_crosswordRows = reinterpret_cast<const quint32 *>(sections[format::CrosswordRows]);
    m_crosswordOthers = quint32(others);
    m_crossword.offsets = reinterpret_cast<const quint32 *>(sections[format::CrosswordOffsets]);
    m_crossword.bytes = reinterpret_cast<const char *>(sections[format::CrosswordBytes]);
    m_crosswordByLength = reinterpret_cast<const quint32 *>(sections[format::CrosswordByLength]);
    m_crosswordStarts = reinterpret_cast<const quint32 *>(sections[format::CrosswordStarts]);
    m_rackMask = reinterpret_cast<const quint32 *>(sections[format::RackMask]);
    // The row numbers the sections hold stay inside the table, and the
    // positions inside the text.
    bool inside = m_crosswordStarts[65] == rows;
    for (quint32 i = 0; inside && i < 65; ++i)
        inside = m_crosswordStarts[i] <= m_crosswordStarts[i + 1];
    for (quint32 i = 0; inside && i < rows; ++i) {
        // One counter runs through both pronunciation lists: with 100 rows, 3 of them padded, i =
        // 97 reads m_phPadded[0].
        inside = m_order[i] < rows && m_group[i] < rows && m_soundexOrder[i] < rows && m_crosswordByLength[i] < rows
            && (i < rows - m_phPaddedCount ? m_phOrder[i] : m_phPadded[i - (rows - m_phPaddedCount)]) < rows;
    }
    // The rows must also ascend strictly, because crosswordRows() finds them by binary search.
    for (quint32 i = 0; inside && i < others; ++i)
        inside = m_crosswordRows[i] < rows && (i == 0 || m_crosswordRows[i - 1] < m_crosswordRows[i]);
    // The cast turns a negative position into a number above any text size allowed, so one
    // comparison covers both ends.
    for (quint32 i = 0; inside && i < m_textSize; ++i)
        inside = quint32(m_suffixes[i]) < m_textSize;
    if (!inside) {
        close();
        return OpenStatus::Malformed;
    }
    // Groups are numbered from 0 in the order of m_order, so its last row has the highest number.
    // finish() sizes its tables by this count.
    m_groups = m_group[m_order[rows - 1]] + 1;
    return OpenStatus::Ok;
}

QByteArrayView WordIndex::value(quint32 id, Column column) const
{
    // Ids run from 1 to m_rows, rows from 0. An id outside that range gives an empty view.
    if (id == 0 || id > m_rows || column < 0 || column >= ColumnCount)
        return {};
    return columnValue(id - 1, column);
}

QByteArrayView WordIndex::columnValue(quint32 row, Column column) const
{
    const Values &v = m_columns[column];
    // Tested first, because such a column has no table of its own.
    if (v.sameAsOrtho)
        return m_columns[Ortho].table.at(row);
    if (v.codes16)
        return v.table.at(v.codes16[row]);
    if (v.codes32)
        return v.table.at(v.codes32[row]);
    return v.table.at(row);
}

QString WordIndex::text(quint32 id, Column column) const
{
    const QByteArrayView v = value(id, column);
    return codepage::fromWindows1252(v.data(), v.size());
}

int WordIndex::letters(quint32 id) const
{
    return id == 0 || id > m_rows ? 0 : m_letters[id - 1];
}

int WordIndex::syllables(quint32 id) const
{
    return id == 0 || id > m_rows ? 0 : m_syllables[id - 1];
}

QByteArrayView WordIndex::folded(quint32 row) const
{
    // Before a row's spelling stand the earlier spellings and row + 1 separators. With "ab" and
    // "c", row 1 starts at 2 + 1 + 1 = 4. No copy is made.
    const quint32 *off = m_columns[Ortho].table.offsets;
    return QByteArrayView(m_text + off[row] + row + 1, qsizetype(off[row + 1] - off[row]));
}

// ---- answering ----

bool WordIndex::rowPasses(quint32 row, const search::Filters &f) const
{
    const quint16 flags = m_flags[row];
    if (f.rootsOnly && !(flags & RootForm))
        return false;
    // Within a set of choices one match is enough, and a set with nothing chosen tests nothing;
    // the sets add up. With noun, verb and feminine chosen, a row must be a noun or a verb, and
    // feminine.
    const quint16 genders = (f.masculine ? GenreM : 0) | (f.feminine ? GenreF : 0) | (f.noGender ? GenreEmpty : 0);
    if (genders && !(flags & genders))
        return false;
    const quint16 classes = (f.noun ? ClassNom : 0) | (f.adjective ? ClassAdj : 0) | (f.adverb ? ClassAdv : 0)
        | (f.auxiliary ? ClassAux : 0) | (f.verb ? ClassVer : 0) | (f.onomatopoeia ? ClassOno : 0)
        | (f.noClass ? ClassOther : 0);
    if (classes && !(flags & classes))
        return false;
    const int letters = m_letters[row];
    // Both bounds are inclusive and apply at every call, unlike the syllable bounds below, where 0
    // means no bound.
    if (!(letters > f.minLetters - 1 && letters < f.maxLetters + 1))
        return false;
    const int syllables = m_syllables[row];
    if (f.minSyllables > 0 && syllables < f.minSyllables)
        return false;
    if (f.maxSyllables > 0 && syllables > f.maxSyllables)
        return false;
    return true;
}

std::vector<quint32> WordIndex::finish(std::vector<quint32> rows, const search::Request &request, bool filtered,
                                       bool indexOrder) const
{
    const bool definition = request.mode == search::Definition;
    // A definition lookup is neither filtered nor grouped: the word asked for is shown whatever
    // the filters say. Filtering has to come before grouping, or a group could be represented by a
    // row that the filters then remove.
    if (!filtered && !definition) {
        std::erase_if(rows, [&](quint32 row) { return !rowPasses(row, request.filters); });
    }
    if (request.grouped() && !definition) {
        // One row a group, the first the scan meets (the smallest id: in the
        // index's order too, equal spellings come by id), groups in the
        // collation's order.
        std::vector<quint32> kept;
        // With 160000 groups, more than 10000 rows take this way: it walks through all the groups
        // once but sorts nothing.
        if (!indexOrder && rows.size() > m_groups / 16) {
            // Many rows: the first row of each group in a table by group,
            // read in group order.
            constexpr quint32 kNone = 0xFFFFFFFFu;
            // The table keeps its memory from one search to the next of the thread; assign()
            // clears what the last one left.
            thread_local std::vector<quint32> first;
            first.assign(m_groups, kNone);
            for (quint32 row : rows) {
                quint32 &f = first[m_group[row]];
                if (f == kNone)
                    f = row;
            }
            kept.reserve(rows.size());
            for (quint32 f : first) {
                if (f != kNone)
                    kept.push_back(f);
            }
        } else {
            std::vector<bool> seen(m_groups);
            for (quint32 row : rows) {
                const quint32 g = m_group[row];
                if (seen[g])
                    continue;
                seen[g] = true;
                kept.push_back(row);
            }
            // Rows in the index's order already come by group. Otherwise they are sorted; each
            // group is present once, so no ties arise.
            if (!indexOrder)
                std::sort(kept.begin(), kept.end(), [&](quint32 a, quint32 b) { return m_group[a] < m_group[b]; });
        }
        rows = std::move(kept);
    }
    for (quint32 &row : rows)
        ++row; // ids
    return rows;
}

std::pair<quint32, quint32> WordIndex::orderRange(QByteArrayView prefix) const
{
    const uchar space = m_collation.weight[kSpace];
    // The row's folded spelling cut or padded to the prefix's length,
    // compared with the prefix.
    auto compare = [&](quint32 row) {
        // For the prefix "cha", "chat" is cut to "cha" and is equal, while "ch" is compared as
        // "ch" and a space. The prefix is expected already folded.
        const QByteArrayView f = folded(row);
        for (qsizetype i = 0; i < prefix.size(); ++i) {
            const uchar x = i < f.size() ? uchar(f[i]) : space;
            const uchar y = uchar(prefix[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return 0;
    };
    const quint32 *begin = m_order;
    const quint32 *end = m_order + m_rows;
    // m_order is sorted by folded spelling, so the rows before, within and after the prefix follow
    // one another and two binary searches bound the range. It is half open, in positions of
    // m_order and not in rows; lo equals hi when nothing begins with the prefix.
    const quint32 *lo = std::partition_point(begin, end, [&](quint32 row) { return compare(row) < 0; });
    const quint32 *hi = std::partition_point(lo, end, [&](quint32 row) { return compare(row) == 0; });
    return {quint32(lo - begin), quint32(hi - begin)};
}

std::vector<quint32> WordIndex::likeRows(const LikePattern &pattern) const
{
    using Token = LikePattern::Token;
    const auto &tokens = pattern.tokens;
    // The runs of plain characters, with the separator where the pattern is
    // held at the start or the end of the word.
    std::vector<QByteArray> runs;
    bool onlyAny = true; // no "_" and one run at most
    {
        QByteArray run;
        // The separator holds a run to the edge of the word: "ab%c" gives one run of the separator
        // and "ab", and one of "c" and the separator. A pattern without wildcards gives a single
        // run with a separator on each side, hence the exact word.
        if (!tokens.empty() && tokens.front().kind == Token::Char)
            run += char(m_separator);
        for (const Token &t : tokens) {
            if (t.kind == Token::Char) {
                run += char(t.weight);
                continue;
            }
            // A "_" is not part of any run, so finding the runs does not prove the match.
            if (t.kind == Token::One)
                onlyAny = false;
            if (!run.isEmpty() && !(run.size() == 1 && uchar(run[0]) == m_separator))
                runs.push_back(run);
            run.clear();
        }
        if (tokens.empty() || tokens.back().kind == Token::Char)
            run += char(m_separator);
        // An empty pattern leaves a lone separator, which every word has and which would select
        // nothing; it is dropped.
        if (!run.isEmpty() && !(run.size() == 1 && uchar(run[0]) == m_separator))
            runs.push_back(run);
        if (runs.size() > 1)
            onlyAny = false;
    }
    std::vector<quint32> rows;
    // Patterns such as "%" or "___" offer no piece to look up, so each spelling is tested.
    if (runs.empty()) {
        for (quint32 row = 0; row < m_rows; ++row) {
            if (pattern.matches(folded(row)))
                rows.push_back(row);
        }
        return rows;
    }
    // The suffixes that begin with each run; the run with the fewest.
    auto range = [&](const QByteArray &run) {
        auto compare = [&](qint32 pos) {
            // A suffix that ends before the run does, though equal so far, sorts before it. The
            // run's own bytes are thus compared with at most what is left of the text.
            const quint32 left = m_textSize - quint32(pos);
            const int n = int(std::min<quint32>(left, quint32(run.size())));
            const int c = std::memcmp(m_text + pos, run.constData(), size_t(n));
            if (c != 0)
                return c;
            return n < run.size() ? -1 : 0;
        };
        const qint32 *begin = m_suffixes;
        const qint32 *end = m_suffixes + m_textSize;
        const qint32 *lo = std::partition_point(begin, end, [&](qint32 p) { return compare(p) < 0; });
        const qint32 *hi = std::partition_point(lo, end, [&](qint32 p) { return compare(p) == 0; });
        return std::pair(lo, hi);
    };
    // Every match contains all the runs, so the rarest one gives the fewest candidates and loses
    // none.
    auto best = range(runs[0]);
    for (size_t i = 1; i < runs.size(); ++i) {
        const auto r = range(runs[i]);
        if (r.second - r.first < best.second - best.first)
            best = r;
    }
    const quint32 *off = m_columns[Ortho].table.offsets;
    // The position of the separator just before the row's spelling, one less than where folded()
    // starts.
    auto separatorOf = [&](quint32 row) { return off[row] + row; };
    const size_t hits = size_t(best.second - best.first);
    // With 100000 rows, more than 25000 hits read all the spellings, fewer than 6250 are located
    // one by one, and those between are marked in a bitmap. All three ways give each row once, in
    // ascending order.
    if (hits > m_rows / 4) {
        // A piece found in most words: every spelling read in turn, in
        // row order, costs less than reaching the rows from the suffixes.
        QByteArrayView run(best.first == best.second ? QByteArrayView() : QByteArrayView(m_text + *best.first, 0));
        for (const QByteArray &r : runs) {
            // best holds only a range, so the run it came from is looked up again. hits is at
            // least 1 here, so the range is not empty.
            if (range(r) == best) {
                run = r;
                break;
            }
        }
        const bool atStart = uchar(run.front()) == m_separator;
        const bool atEnd = uchar(run.back()) == m_separator;
        QByteArrayView piece = run;
        // The view given by folded() has no separators, so they come off the piece and become a
        // test at the start or the end of the word.
        if (atStart)
            piece = piece.sliced(1);
        if (atEnd && !piece.isEmpty())
            piece.chop(1);
        rows.reserve(hits);
        for (quint32 row = 0; row < m_rows; ++row) {
            const QByteArrayView f = folded(row);
            const bool found = atStart && atEnd ? f == piece
                : atStart                       ? f.startsWith(piece)
                : atEnd                         ? f.endsWith(piece)
                : piece.size() == 1             ? std::memchr(f.data(), piece[0], size_t(f.size())) != nullptr
                                    : memmem(f.data(), size_t(f.size()), piece.data(), size_t(piece.size())) != nullptr;
            if (found)
                rows.push_back(row);
        }
    } else if (hits < m_rows / 16) {
        for (const qint32 *p = best.first; p != best.second; ++p) {
            // The last row whose separator is at or before the position.
            quint32 lo = 0;
            // The row sought stays in lo up to hi, hi excluded. With "ab" and "c" the separators
            // stand at 0 and 3, so position 4 belongs to row 1.
            quint32 hi = m_rows;
            while (hi - lo > 1) {
                const quint32 mid = (lo + hi) / 2;
                if (separatorOf(mid) <= quint32(*p))
                    lo = mid;
                else
                    hi = mid;
            }
            rows.push_back(lo);
        }
        // Hits come in the order of the suffixes, and a word that holds the piece twice comes
        // twice.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    } else {
        // A bit a byte of the text, kept from one search to the next of the
        // thread (its pages stay mapped).
        thread_local std::vector<quint64> marks;
        marks.assign((m_textSize + 63) / 64, 0);
        rows.reserve(std::min<size_t>(hits, m_rows));
        for (const qint32 *p = best.first; p != best.second; ++p)
            marks[size_t(*p) / 64] |= quint64(1) << (*p % 64);
        quint32 row = 0;
        bool any = false;
        for (size_t w = 0; w < marks.size(); ++w) {
            quint64 bits = marks[w];
            // Bits are read from the lowest position up, so row only moves forward and the rows
            // need no sorting.
            while (bits) {
                const quint32 pos = quint32(w * 64 + size_t(std::countr_zero(bits)));
                bits &= bits - 1;
                while (row + 1 < m_rows && separatorOf(row + 1) <= pos)
                    ++row;
                // Several hits in one spelling follow one another, so comparing with the last row
                // kept is enough.
                if (!any || rows.back() != row)
                    rows.push_back(row);
                any = true;
            }
        }
    }
    // Only the rarest run has been looked for so far; other runs, their order and each "_" still
    // need the full match.
    if (!onlyAny)
        std::erase_if(rows, [&](quint32 row) { return !pattern.matches(folded(row)); });
    return rows;
}

std::vector<quint32> WordIndex::rhymeRows(const QByteArray &pronunciation, int richness) const
{
    std::vector<quint32> rows;
    if (richness <= 0) {
        // RIGHT(x, 0) is empty on both sides.
        rows.resize(m_rows);
        for (quint32 row = 0; row < m_rows; ++row)
            rows[row] = row;
        return rows;
    }
    auto trimmed = [](QByteArrayView v) {
        while (!v.isEmpty() && uchar(v.back()) == kSpace)
            v.chop(1);
        return v;
    };
    auto right = [](QByteArrayView v, int n) { return v.size() > n ? v.last(n) : v; };
    // The compared ending, its trailing spaces ignored (binary collation,
    // spaces padded).
    const QByteArrayView target = trimmed(right(QByteArrayView(pronunciation), richness));
    auto matches = [&](quint32 row) { return trimmed(right(columnValue(row, Ph), richness)) == target; };
    // The rows whose pronunciation, read backwards, begins with the target
    // read backwards.
    const quint32 count = m_rows - m_phPaddedCount;
    auto compare = [&](quint32 row) {
        // The bytes are compared from the end. A pronunciation that ends with the target gives 0;
        // one that runs out first, equal so far, sorts before it.
        const QByteArrayView ph = columnValue(row, Ph);
        const qsizetype n = std::min(ph.size(), target.size());
        for (qsizetype i = 1; i <= n; ++i) {
            const uchar x = uchar(ph[ph.size() - i]);
            const uchar y = uchar(target[target.size() - i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return ph.size() < target.size() ? -1 : 0;
    };
    const quint32 *lo = std::partition_point(m_phOrder, m_phOrder + count, [&](quint32 r) { return compare(r) < 0; });
    const quint32 *hi = std::partition_point(lo, m_phOrder + count, [&](quint32 r) { return compare(r) == 0; });
    // A target shorter than the richness must be the whole pronunciation: with richness 3 and
    // target "to", "mato" ends in "ato" and is no rhyme, only "to" is. An empty target likewise
    // keeps only empty pronunciations.
    const bool whole = target.size() == richness;
    for (const quint32 *p = lo; p != hi; ++p) {
        if (whole || columnValue(*p, Ph).size() == target.size())
            rows.push_back(*p);
    }
    // The rows of this second list are not in m_phOrder, so the searches above cannot reach them;
    // each is cut and trimmed like the target.
    for (quint32 i = 0; i < m_phPaddedCount; ++i) {
        if (matches(m_phPadded[i]))
            rows.push_back(m_phPadded[i]);
    }
    // Brings the rows back from the order of the sounds to that of the ids.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<quint32> WordIndex::soundsLikeRows(const QByteArray &word) const
{
    // Both codes are folded, so that first letters of equal weight agree although soundex() raises
    // only ASCII letters to capitals.
    const QByteArray code = m_collation.fold(soundex(word, m_alpha));
    auto compare = [&](quint32 row) {
        // Codes are not stored: each step of the search computes that of the row it looks at,
        // which stays cheap because about 17 steps cover 100000 rows.
        const QByteArray c = m_collation.fold(soundex(m_columns[Ortho].table.at(row), m_alpha));
        const int n = int(std::min(c.size(), code.size()));
        const int d = std::memcmp(c.data(), code.constData(), size_t(n));
        if (d != 0)
            return d;
        return c.size() < code.size() ? -1 : (c.size() > code.size() ? 1 : 0);
    };
    const quint32 *end = m_soundexOrder + m_rows;
    const quint32 *lo = std::partition_point(m_soundexOrder, end, [&](quint32 r) { return compare(r) < 0; });
    const quint32 *hi = std::partition_point(lo, end, [&](quint32 r) { return compare(r) == 0; });
    // The rows keep the order of m_soundexOrder; they are not sorted again.
    return std::vector<quint32>(lo, hi);
}

std::optional<std::vector<quint32>> WordIndex::rackRows(const search::Request &request) const
{
    // The rack: "œ" and "æ" are played as two letters; the accents folded,
    // then the letters a to z counted, "?" for a blank.
    QString rack = request.word;
    rack.replace(u'œ', QStringLiteral("oe")).replace(u'Œ', QStringLiteral("OE"));
    rack.replace(u'æ', QStringLiteral("ae")).replace(u'Æ', QStringLiteral("AE"));
    const QString folded = TextUtils::FoldAccents(rack);
    int held[26] = {};
    int blanks = 0;
    quint32 rackMask = 0;
    for (QChar c : folded) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u += 32;
        // Other characters, such as a hyphen, put no letter in the rack, yet they count in the
        // length taken below.
        if (u >= u'a' && u <= u'z') {
            ++held[u - u'a'];
            rackMask |= 1u << (u - u'a');
        } else if (u == u'?') {
            ++blanks;
        }
    }
    // A word cannot be longer than the rack, blanks included: "ab?" allows three letters at most.
    // The request's own maximum may lower this further.
    const int longest = int(std::min<qsizetype>(escapedSize(rack), request.filters.maxLetters));
    const int shortest = request.filters.minLetters;
    const auto &weight = m_collation.weight;
    std::vector<quint32> rows;
    for (quint32 row = 0; row < m_rows; ++row) {
        const quint32 mask = m_rackMask[row];
        if (mask & 0x80000000u)
            continue;
        const int letters = m_letters[row];
        if (letters <= shortest - 1 || letters > longest)
            continue;
        // Each different letter that the rack lacks needs a blank at least, so this cheap test
        // drops most hopeless words before the letters are counted. With "ae?", a word that has
        // both "b" and "c" is dropped.
        if (std::popcount(mask & ~rackMask) > blanks)
            continue;
        // With no blank, the test above leaves only words whose letters are all in the rack; this
        // one drops those whose mask is empty, which would otherwise lack nothing.
        if (blanks == 0 && !(mask & rackMask))
            continue;
        int count[26] = {};
        for (const char ch : m_columns[Ortho].table.at(row)) {
            const uchar c = uchar(ch);
            // The ligatures ask for two letters, as they gave two to the rack, and are taken
            // before their weight is looked at.
            if (c == 0x9C || c == 0x8C) {
                ++count['o' - 'a'];
                ++count['e' - 'a'];
            } else if (c == 0xE6 || c == 0xC6) {
                ++count['a' - 'a'];
                // An accented letter counts as the letter it weighs as; a character that weighs as
                // no letter asks nothing of the rack.
                ++count['e' - 'a'];
            } else if (weight[c] >= 'A' && weight[c] <= 'Z') {
                ++count[weight[c] - 'A'];
            }
        }
        // Repeated letters are settled here: "elle" with the rack "elx?" lacks one "e" and one
        // "l", two letters for a single blank, though the mask found none missing.
        int lacking = 0;
        for (int l = 0; l < 26; ++l)
            lacking += std::max(0, count[l] - held[l]);
        if (lacking > blanks)
            continue;
        rows.push_back(row);
    }
    return rows;
}

std::vector<quint32> WordIndex::crosswordRows(const LikePattern &pattern, int cells) const
{
    std::vector<quint32> rows;
    if (cells < 0)
        return rows;
    // Lengths of 64 and more share the last bucket: 70 cells read it too, which is why the exact
    // size is tested again below.
    const int bucket = std::min(cells, 64);
    for (quint32 i = m_crosswordStarts[bucket]; i < m_crosswordStarts[bucket + 1]; ++i) {
        const quint32 row = m_crosswordByLength[i];
        // Only some rows have a crossword spelling of their own; for the rest, not found in this
        // list, the folded spelling serves.
        const quint32 *other = std::lower_bound(m_crosswordRows, m_crosswordRows + m_crosswordOthers, row);
        const QByteArrayView spelling = other != m_crosswordRows + m_crosswordOthers && *other == row
            ? m_crossword.at(quint32(other - m_crosswordRows))
            : folded(row);
        if (spelling.size() == cells && pattern.matches(spelling))
            rows.push_back(row);
    }
    return rows;
}

std::optional<std::vector<quint32>> WordIndex::answer(const search::Request &request) const
{
    if (!isOpen())
        return std::nullopt;
    // Grouping sorts the rows by group, so a grouped search does not depend on the order in which
    // they were found.
    const bool grouped = request.grouped() && request.mode != search::Definition;
    // A pattern beginning with plain characters is read through the index
    // on ortho when its range is a small share of the table.
    auto indexOrdered = [&](const LikePattern &pattern, std::optional<bool> *order) {
        // The prefix stops at the first wildcard; a pattern that begins with one has no range in
        // the index and is read in id order.
        QByteArray prefix;
        for (const LikePattern::Token &t : pattern.tokens) {
            if (t.kind != LikePattern::Token::Char)
                break;
            prefix += char(t.weight);
        }
        if (prefix.isEmpty()) {
            *order = false;
            return std::pair<quint32, quint32>(0, 0);
        }
        const auto range = orderRange(prefix);
        // With 100000 rows, a range of 15000 is taken in the index's order and one of 50000 in id
        // order; 25000 leaves order without a value.
        const double share = double(range.second - range.first) / m_rows;
        if (share <= kRangeShareSure)
            *order = true;
        else if (share >= kScanShareSure)
            *order = false;
        else
            order->reset();
        return range;
    };
    switch (request.mode) {
    case search::PhoneticRhyme:
        return finish(rhymeRows(codepage::toWindows1252(request.pronunciation), request.richness), request, false,
                      false);
    case search::WrittenRhyme:
    case search::EndingWith:
    case search::StartingWith:
    case search::Containing:
    case search::Definition: {
        QString value;
        const QString &typed = request.word;
        switch (request.mode) {
        case search::WrittenRhyme:
            // Only the last letters count: "maison" with richness 3 gives "%son". A word no longer
            // than the richness is taken whole, and a negative richness counts as 0.
            value = u'%' + (typed.size() > request.richness ? typed.right(std::max(request.richness, 0)) : typed);
            break;
        case search::EndingWith: value = u'%' + typed; break;
        case search::StartingWith: value = typed + u'%'; break;
        case search::Containing: value = u'%' + typed + u'%'; break;
        default: value = typed; break;
        }
        const LikePattern pattern = LikePattern::read(codepage::toWindows1252(value), m_collation);
        std::optional<bool> order;
        const auto range = indexOrdered(pattern, &order);
        // The order cannot be told: without grouping the search is left to the caller. With
        // grouping, either order keeps the smallest id of each group, so id order is taken.
        if (!order) {
            if (!grouped)
                return std::nullopt;
            order = false;
        }
        if (*order) {
            std::vector<quint32> rows;
            for (quint32 i = range.first; i < range.second; ++i) {
                const quint32 row = m_order[i];
                // The range holds every spelling with the pattern's plain beginning; what follows
                // the first wildcard still has to match.
                if (pattern.matches(folded(row)))
                    rows.push_back(row);
            }
            return finish(std::move(rows), request, false, true);
        }
        return finish(likeRows(pattern), request, false, false);
    }
    case search::SoundsLike:
        return finish(soundsLikeRows(codepage::toWindows1252(request.word)), request, false, false);
    case search::Scrabble: {
        std::optional<std::vector<quint32>> rows = rackRows(request);
        if (!rows)
            return std::nullopt;
        return finish(std::move(*rows), request, false, false);
    }
    case search::Crossword: {
        // One character a cell, as the statement compares them; the rows
        // come in the order of the statement's first condition, a looser
        // pattern on the spelling as written.
        const QString cells = tiles::cellPattern(request.cells);
        const LikePattern pattern = LikePattern::read(codepage::toWindows1252(cells), m_collation);
        const LikePattern written
            = LikePattern::read(codepage::toWindows1252(tiles::writtenPatternFor(cells)), m_collation);
        std::optional<bool> order;
        // Only the order is wanted here: the rows themselves come from crosswordRows().
        indexOrdered(written, &order);
        if (!order) {
            if (!grouped)
                return std::nullopt;
            order = false;
        }
        std::vector<quint32> rows = crosswordRows(pattern, int(cells.size()));
        if (*order && !grouped) {
            // crosswordRows() gives the rows as its length list holds them; sorting by group, then
            // by row, puts them in the index's order.
            std::sort(rows.begin(), rows.end(),
                      [&](quint32 a, quint32 b) { return m_group[a] != m_group[b] ? m_group[a] < m_group[b] : a < b; });
            return finish(std::move(rows), request, false, true);
        }
        return finish(std::move(rows), request, false, false);
    }
    }
    // A kind of search with no case above is not answered here.
    return std::nullopt;
}

} // namespace db::wordindex
