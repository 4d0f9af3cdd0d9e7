/*
 * Builds the word index in memory from the rows of `dico`, saves it as one file, then records the
 * row count and checksum of those rows in the database. write() first asks the server how it
 * weighs bytes and which ones SOUNDEX counts, then derives folded texts, flags, masks and sorted
 * orders from the answers. These arrays name a word by its row number, the id less one, which is
 * why the ids are checked early. Each array becomes a section of the file, found through offsets
 * in the header.
 */
#include "wordindexwriter.h"

#include <connection.h>
#include <databaseerror.h>
#include <wordindex.h>

#include <QFile>
#include <QSaveFile>

#include <divsufsort.h>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace wordindexwriter {

namespace {

using namespace db::wordindex;

QByteArray hexOfBytes(int from, int to)
{
    // The upper bound is excluded and each byte takes two digits, so 9 to 12 gives "090A0B".
    QByteArray hex;
    for (int b = from; b < to; ++b)
        hex += QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    return hex;
}

// The weight of each byte under the spellings' collation, from the server:
// the weights of the 256 bytes in a row, then "a" so that no trailing space
// is dropped.
std::array<uchar, 256> serverWeights(db::Connection &connection)
{
    const std::unique_ptr<db::ResultSet> rs = connection.select(
        QStringLiteral("SELECT HEX(WEIGHT_STRING(CONVERT(UNHEX('%1') USING latin1) COLLATE latin1_swedish_ci))")
            .arg(QString::fromLatin1(hexOfBytes(0, 256) + "61")));
    const QByteArray weights = QByteArray::fromHex(QByteArray(rs->cell(0, 0)));
    // The 257 are the 256 bytes and the final "a". The loop below takes the weight at position b
    // as that of byte b, which holds only if each character gives exactly one weight.
    if (weights.size() != 257)
        throw db::DatabaseError(
            QStringLiteral("the server's collation gives %1 weights for 257 characters").arg(weights.size()));
    std::array<uchar, 256> out{};
    for (int b = 0; b < 256; ++b)
        out[size_t(b)] = uchar(weights[b]);
    return out;
}

// The bytes the server's SOUNDEX takes as letters: those whose code alone
// is not empty.
std::array<uchar, 256> serverSoundexLetters(db::Connection &connection)
{
    QStringList codes;
    // All 256 codes are asked for in one query. HEX keeps commas out of the codes, so the split
    // below cuts only between them.
    for (int b = 0; b < 256; ++b)
        codes << QStringLiteral("HEX(SOUNDEX(CONVERT(UNHEX('%1') USING latin1)))")
                     .arg(QString::fromLatin1(hexOfBytes(b, b + 1)));
    const std::unique_ptr<db::ResultSet> rs
        = connection.select(QStringLiteral("SELECT CONCAT_WS(',', ") + codes.join(u',') + u')');
    // CONCAT_WS keeps empty strings, so a byte that is no letter leaves an empty part and position
    // still tells the byte. It drops NULLs, which would shift the positions; the count reveals
    // that.
    const QList<QByteArray> parts = QByteArray(rs->cell(0, 0)).split(',');
    if (parts.size() != 256)
        throw db::DatabaseError(QStringLiteral("the server's SOUNDEX gives %1 codes for 256 bytes").arg(parts.size()));
    std::array<uchar, 256> out{};
    for (int b = 0; b < 256; ++b)
        out[size_t(b)] = parts[b].isEmpty() ? 0 : 1;
    return out;
}

// Comparison of folded texts (weights), shorter padded with the space's
// weight: the order of the index on ortho.
int comparePadded(QByteArrayView a, QByteArrayView b, uchar space)
{
    // The shorter text reads as if it went on with spaces, so "AB" and "AB " compare equal.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uchar x = i < a.size() ? uchar(a[i]) : space;
        const uchar y = i < b.size() ? uchar(b[i]) : space;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

struct Section
{
    QByteArray bytes;
};

template <typename T> QByteArray bytesOf(const std::vector<T> &values)
{
    // Copies the values as they lie in memory, so the file takes the machine's byte order and T
    // must be a plain number type.
    return QByteArray(reinterpret_cast<const char *>(values.data()), qsizetype(values.size() * sizeof(T)));
}

// Offsets (rows + 1) and the bytes of a column of texts.
std::pair<QByteArray, QByteArray> stringsOf(const std::vector<QByteArray> &values)
{
    // Value i runs from offsets[i] to offsets[i + 1]: "ab", "" and "c" give 0, 2, 2, 3. The
    // offsets are 32 bits wide, so the bytes of one column must stay below 4 GiB.
    std::vector<quint32> offsets{0};
    QByteArray bytes;
    for (const QByteArray &v : values) {
        bytes += v;
        offsets.push_back(quint32(bytes.size()));
    }
    return {bytesOf(offsets), bytes};
}

} // namespace

bool write(db::Connection &connection, const QString &path, QString *error)
{
    // A DatabaseError from the helpers or from a query here ends in the catch below, which turns
    // it into false and a message. `error` may be null.
    try {
        Collation collation;
        collation.weight = serverWeights(connection);
        const std::array<uchar, 256> alpha = serverSoundexLetters(connection);

        QStringList names;
        for (const char *name : columnNames())
            names << QLatin1String(name);
        // Cells are read by position, so the order of columnNames() must match the column
        // constants used as indexes below.
        const std::unique_ptr<db::ResultSet> rs = connection.select(
            QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM dico ORDER BY id"));
        const quint32 rows = quint32(rs->rowCount());
        std::vector<QByteArray> columns[ColumnCount];
        QByteArray identityBytes;
        for (quint32 r = 0; r < rows; ++r) {
            for (int c = 0; c < ColumnCount; ++c) {
                const char *cell = rs->cell(int(r), c);
                // A NULL cell becomes an empty text, so from here on the two can't be told apart.
                const QByteArray v = cell ? QByteArray(cell) : QByteArray();
                columns[c].push_back(v);
                identityBytes += v;
                // The zero after each cell and the newline after each row keep the limits in the
                // checksum: "ab", "c" and "a", "bc" give different bytes.
                identityBytes += '\0';
            }
            identityBytes += '\n';
            // Row r must hold id r + 1, as the index stores r in place of the id. Ids 1, 2, 4 stop
            // at the third row; a text that is no number reads as 0 and stops too.
            if (columns[Id].back().toUInt() != r + 1) {
                if (error)
                    *error = QStringLiteral("the rows of dico are not numbered 1 to %1 (row %2 has id %3)")
                                 .arg(rows)
                                 .arg(r + 1)
                                 .arg(QString::fromLatin1(columns[Id].back()));
                return false;
            }
        }
        const Identity identity{rows,
                                format::checksum(reinterpret_cast<const uchar *>(identityBytes.constData()),
                                                 identityBytes.size())};

        // The separator: a weight no byte has.
        std::array<bool, 256> used{};
        for (uchar w : collation.weight)
            used[w] = true;
        int separator = 0;
        // Takes the lowest free value. As no folded byte can equal it, a match inside one word
        // can't run over into the next.
        while (separator < 256 && used[size_t(separator)])
            ++separator;
        if (separator == 256) {
            if (error)
                *error = QStringLiteral("the collation leaves no byte free to separate the words");
            return false;
        }

        const uchar space = collation.weight[0x20];
        std::vector<QByteArray> folded(rows);
        // The text opens with a separator and each word is followed by one, so "ab" and "c" make
        // |ab|c|. Every word thus has a mark on both sides, which lets a search tie a pattern to
        // its start or its end.
        QByteArray text(1, char(separator));
        for (quint32 r = 0; r < rows; ++r) {
            folded[r] = collation.fold(columns[Ortho][r]);
            text += folded[r];
            text += char(separator);
        }
        // Receives the start positions of all suffixes of the text, sorted by their bytes, so that
        // suffixes with a common beginning lie side by side.
        std::vector<qint32> suffixes(size_t(text.size()));
        if (divsufsort(reinterpret_cast<const sauchar_t *>(text.constData()), suffixes.data(), text.size()) != 0) {
            if (error)
                *error = QStringLiteral("the suffix array could not be built");
            return false;
        }

        std::vector<qint16> letters(rows);
        std::vector<qint16> syllables(rows);
        std::vector<quint16> flags(rows);
        std::vector<quint32> rackMask(rows);
        std::vector<QByteArray> codes(rows);
        std::vector<QByteArray> crossword(rows);
        std::vector<quint32> crosswordRows;
        std::vector<QByteArray> crosswordOthers;
        auto likePrefix = [&](const QByteArray &v, const char *prefix) {
            const QByteArrayView p(prefix);
            // The length is tested first because first() must not ask for more bytes than there
            // are.
            return v.size() >= p.size() && collation.likeEqual(QByteArrayView(v).first(p.size()), p);
        };
        for (quint32 r = 0; r < rows; ++r) {
            letters[r] = qint16(columns[Nblettre][r].toInt());
            syllables[r] = qint16(columns[Nbsyll][r].toInt());
            quint16 f = 0;
            const QByteArray &genre = columns[Genre][r];
            // Letters are compared by weight, so a capital counts as the small letter when the
            // collation treats them alike. "mf" sets both flags.
            for (const char ch : genre) {
                if (collation.weight[uchar(ch)] == collation.weight[uchar('m')])
                    f |= GenreM;
                if (collation.weight[uchar(ch)] == collation.weight[uchar('f')])
                    f |= GenreF;
            }
            if (genre.isEmpty())
                f |= GenreEmpty;
            const QByteArray &cgram = columns[Cgram][r];
            const struct
            {
                const char *code;
                quint16 flag;
            } classes[]
                = {{"NOM", ClassNom}, {"ADV", ClassAdv}, {"AUX", ClassAux}, {"VER", ClassVer}, {"ONO", ClassOno}};
            bool named = false;
            // The flag and `named` come from two different comparisons. A code that only compare()
            // finds equal gets neither a flag of its own nor ClassOther.
            for (const auto &c : classes) {
                if (collation.likeEqual(cgram, c.code))
                    f |= c.flag;
                if (collation.compare(cgram, c.code) == 0)
                    named = true;
            }
            // Only the adjective is matched by its beginning, so that "ADJ:num" counts as one as
            // well.
            const bool adjective = likePrefix(cgram, "ADJ");
            if (adjective)
                f |= ClassAdj;
            if (!adjective && !named)
                f |= ClassOther;
            if (collation.compare(columns[Ortho][r], columns[Lemme][r]) == 0)
                f |= RootForm;
            flags[r] = f;

            // Bits 0 to 25 stand for A to Z and bit 31 for a hyphen, apostrophe or space: "cab"
            // gives 7. A repeated letter sets the same bit again, so the mask tells which letters
            // occur, not how many.
            quint32 mask = 0;
            for (const char ch : columns[Ortho][r]) {
                // The ligatures are tested before the weights because each must set two letters:
                // byte 0x9C sets bit 14 for o and bit 4 for e. Other bytes go by weight, which
                // brings accented letters to their base letter where the collation does.
                const uchar c = uchar(ch);
                if (c == '-' || c == '\'' || c == ' ')
                    mask |= 0x80000000u;
                else if (c == 0x9C || c == 0x8C)
                    mask |= (1u << ('o' - 'a')) | (1u << ('e' - 'a'));
                else if (c == 0xE6 || c == 0xC6)
                    mask |= (1u << ('a' - 'a')) | (1u << ('e' - 'a'));
                else if (collation.weight[c] >= 'A' && collation.weight[c] <= 'Z')
                    mask |= 1u << (collation.weight[c] - 'A');
            }
            rackMask[r] = mask;
            codes[r] = collation.fold(soundex(columns[Ortho][r], alpha));
            crossword[r] = collation.fold(crosswordSpelling(columns[Ortho][r]));
            // Only spellings that differ from the folded word are kept. The two lists grow
            // together, so entry i of one belongs to entry i of the other.
            if (crossword[r] != folded[r]) {
                crosswordRows.push_back(r);
                crosswordOthers.push_back(crossword[r]);
            }
        }

        std::vector<quint32> order(rows);
        std::iota(order.begin(), order.end(), 0u);
        // Being stable, the sort leaves words that compare equal in id order.
        std::stable_sort(order.begin(), order.end(),
                         [&](quint32 a, quint32 b) { return comparePadded(folded[a], folded[b], space) < 0; });
        std::vector<quint32> group(rows);
        quint32 g = 0;
        // Equal words are neighbours in `order`, so comparing each with the one before is enough
        // to number the groups: a, a, b get 0, 0, 1. The number is stored by row, not by sorted
        // position.
        for (quint32 i = 0; i < rows; ++i) {
            if (i > 0 && comparePadded(folded[order[i - 1]], folded[order[i]], space) != 0)
                ++g;
            group[order[i]] = g;
        }

        std::vector<quint32> phOrder;
        std::vector<quint32> phPadded;
        for (quint32 r = 0; r < rows; ++r) {
            // A value ending in a space goes to a list of its own, which stays in id order and
            // takes no part in the sort below.
            const QByteArray &ph = columns[Ph][r];
            (ph.endsWith(' ') ? phPadded : phOrder).push_back(r);
        }
        // Reversing the text turns a common ending into a common beginning, so sorting brings rows
        // with the same ending together. This order compares raw bytes, not weights.
        std::vector<QByteArray> reversedPh(rows);
        for (quint32 r = 0; r < rows; ++r) {
            reversedPh[r] = columns[Ph][r];
            std::reverse(reversedPh[r].begin(), reversedPh[r].end());
        }
        std::stable_sort(phOrder.begin(), phOrder.end(),
                         [&](quint32 a, quint32 b) { return reversedPh[a] < reversedPh[b]; });

        std::vector<quint32> soundexOrder(rows);
        std::iota(soundexOrder.begin(), soundexOrder.end(), 0u);
        std::stable_sort(soundexOrder.begin(), soundexOrder.end(),
                         [&](quint32 a, quint32 b) { return codes[a] < codes[b]; });

        std::vector<quint32> byLength(rows);
        std::iota(byLength.begin(), byLength.end(), 0u);
        // Lengths of 64 and more share the last bucket, which leaves 65 buckets, 0 to 64.
        auto bucket = [&](quint32 r) { return std::min<qsizetype>(crossword[r].size(), 64); };
        std::stable_sort(byLength.begin(), byLength.end(), [&](quint32 a, quint32 b) { return bucket(a) < bucket(b); });
        // One entry for each bucket and one for the end of the last. Counts go in one place
        // higher, so that the running sum turns them into start positions: lengths 2, 3, 3 give
        // starts[2] = 0, starts[3] = 1 and starts[4] = 3, so length 3 fills positions 1 and 2.
        std::vector<quint32> starts(66, 0);
        for (quint32 r = 0; r < rows; ++r)
            ++starts[size_t(bucket(r)) + 1];
        for (size_t i = 1; i < starts.size(); ++i)
            starts[i] += starts[i - 1];

        QByteArray sections[format::SectionCount];
        sections[format::Weights] = QByteArray(reinterpret_cast<const char *>(collation.weight.data()), 256);
        sections[format::SoundexLetters] = QByteArray(reinterpret_cast<const char *>(alpha.data()), 256);
        for (int c = 0; c < ColumnCount; ++c) {
            // Each column has three sections in a row: codes, offsets and bytes. A column equal to
            // ortho leaves all three empty.
            const int at = format::ColumnCodes0 + 3 * c;
            if (c != Ortho && columns[c] == columns[Ortho])
                continue; // the values of ortho
            // A code a row into the distinct values, when that is smaller.
            std::vector<QByteArray> distinct = columns[c];
            // Once sorted and without duplicates, the position of a value in this list is its
            // code.
            std::sort(distinct.begin(), distinct.end());
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            // Both sums leave out the one extra offset that each layout has. With 1000 rows and 3
            // distinct values of 3 bytes, plain takes 4000 + 3000 = 7000 and the table 12 + 9 +
            // 2000 = 2021, so the table is used.
            qsizetype plainSize = 4 * qsizetype(rows);
            qsizetype tableSize = 4 * qsizetype(distinct.size());
            for (const QByteArray &v : columns[c])
                plainSize += v.size();
            for (const QByteArray &v : distinct)
                tableSize += v.size();
            // The highest code is one less than the number of distinct values, so it fits in 16
            // bits here.
            const bool narrow = distinct.size() <= 0xFFFF;
            tableSize += (narrow ? 2 : 4) * qsizetype(rows);
            // ortho stays plain whatever the sizes, since columns equal to it rely on its values.
            // The plain layout leaves the codes section empty.
            if (c == Ortho || plainSize <= tableSize) {
                auto [offsets, bytes] = stringsOf(columns[c]);
                sections[at + 1] = offsets;
                sections[at + 2] = bytes;
                continue;
            }
            std::vector<quint16> codes16;
            std::vector<quint32> codes32;
            for (const QByteArray &v : columns[c]) {
                // The search always lands on v itself, because `distinct` was made from this same
                // column.
                const auto code = quint32(std::lower_bound(distinct.begin(), distinct.end(), v) - distinct.begin());
                if (narrow)
                    codes16.push_back(quint16(code));
                else
                    codes32.push_back(code);
            }
            sections[at] = narrow ? bytesOf(codes16) : bytesOf(codes32);
            auto [offsets, bytes] = stringsOf(distinct);
            sections[at + 1] = offsets;
            sections[at + 2] = bytes;
        }
        sections[format::Letters] = bytesOf(letters);
        sections[format::Syllables] = bytesOf(syllables);
        sections[format::Flags] = bytesOf(flags);
        sections[format::Text] = text;
        sections[format::Suffixes] = bytesOf(suffixes);
        sections[format::Order] = bytesOf(order);
        sections[format::Group] = bytesOf(group);
        sections[format::PhOrder] = bytesOf(phOrder);
        sections[format::PhPadded] = bytesOf(phPadded);
        sections[format::SoundexOrder] = bytesOf(soundexOrder);
        sections[format::CrosswordRows] = bytesOf(crosswordRows);
        {
            auto [offsets, bytes] = stringsOf(crosswordOthers);
            sections[format::CrosswordOffsets] = offsets;
            sections[format::CrosswordBytes] = bytes;
        }
        sections[format::CrosswordByLength] = bytesOf(byLength);
        sections[format::CrosswordStarts] = bytesOf(starts);
        sections[format::RackMask] = bytesOf(rackMask);

        // Fields have fixed places: magic at 0, version 8, rows 12, checksum of the rows 16,
        // checksum of the content 24, separator 32, section count 40, then 16 bytes a section from
        // 48. Bytes not set stay zero.
        QByteArray header(format::kHeaderSize, '\0');
        QByteArray content;
        auto put = [&](qsizetype at, const void *value, size_t size) { std::memcpy(header.data() + at, value, size); };
        for (quint32 s = 0; s < format::SectionCount; ++s) {
            // Offsets count from the start of the file, so they include the header. Section 2 has
            // its offset at 80 and its size at 88.
            const quint64 offset = quint64(format::kHeaderSize + content.size());
            const quint64 size = quint64(sections[s].size());
            put(48 + 16 * s, &offset, 8);
            put(56 + 16 * s, &size, 8);
            content += sections[s];
            // Zeros fill the content up to a multiple of 8: after 13 bytes 3 are added, after 16
            // none. The recorded size leaves them out.
            content += QByteArray((8 - content.size() % 8) % 8, '\0');
        }
        std::memcpy(header.data(), format::kMagic, 8);
        const quint32 version = format::kVersion;
        put(8, &version, 4);
        put(12, &identity.rows, 4);
        put(16, &identity.checksum, 8);
        // Covers the sections with their padding but not the header.
        const quint64 sum = format::checksum(reinterpret_cast<const uchar *>(content.constData()), content.size());
        put(24, &sum, 8);
        header[32] = char(separator);
        const quint32 count = format::SectionCount;
        put(40, &count, 4);

        QSaveFile file(path);
        // The tests stop at the first failure, and without a successful commit() a file already at
        // `path` stays as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size()
            || file.write(content) != content.size() || !file.commit()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return false;
        }

        // The table is made anew so that it holds a single row. The new file is already in place
        // by now, so an error from here on returns false with the file replaced.
        const QString table = identityTable();
        connection.execute(QStringLiteral("DROP TABLE IF EXISTS ") + table);
        connection.execute(QStringLiteral("CREATE TABLE ") + table
                           + QStringLiteral(" (lignes INT UNSIGNED NOT NULL, somme CHAR(16) NOT NULL) "
                                            "ENGINE=MyISAM DEFAULT CHARSET=latin1"));
        // The checksum is written as 16 hexadecimal digits with leading zeros to fill the CHAR(16)
        // column: 255 becomes "00000000000000ff".
        connection.execute(QStringLiteral("INSERT INTO %1 VALUES (%2, '%3')")
                               .arg(table)
                               .arg(identity.rows)
                               .arg(identity.checksum, 16, 16, QChar(u'0')));
    } catch (const db::DatabaseError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

} // namespace wordindexwriter
