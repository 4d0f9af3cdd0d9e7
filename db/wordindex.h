#pragma once

#include "searchrequest.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The word index: the dictionary's short columns and search structures in
// one file beside the tables (data/dictionnaire/mots.index), mapped into
// memory, which answers a search without the database server.
//
// The file holds, for the rows of `dico` (ids 1 to N, in id order):
// - the server's collation of the spellings (latin1_swedish_ci: one weight
//   a byte, read from the server when the file was made) and the table of
//   the bytes its SOUNDEX takes as letters;
// - the short columns as the server gives them (Windows-1252 text);
// - the spellings folded by that collation, one buffer with a separator
//   byte around each, and a suffix array over it (any piece of spelling);
// - the rows in the order of the `ortho` index (collation, then id) and
//   each row's group (spellings equal under the collation) in that order;
// - the rows by reversed pronunciation, by folded SOUNDEX code, by the
//   length of the crossword spelling (kept apart for the rows where it is
//   not the spelling); letter masks for racks; one word of filter flags a
//   row. Columns with few distinct values are kept as a code a row.
// Its header carries the identity of the tables it was made from (row count
// and a checksum of the rows' short columns, also stored in the table
// `empreinte_index` of the dictionary) and a checksum of its own content.
namespace db::wordindex {

// The columns the file holds, in their order.
enum Column {
    Id,
    Ortho,
    Lemme,
    Cgram,
    Genre,
    Nbsyll,
    Nbanag,
    Freq,
    Ph,
    Nblettre,
    Nbrime,
    Mot,
    ColumnCount,
};
// Their names in `dico`.
const std::array<const char *, ColumnCount> &columnNames();

// What identifies the tables a file was made from.
struct Identity
{
    quint32 rows = 0;
    quint64 checksum = 0;
    bool operator==(const Identity &) const = default;
};

// The statement that reads the identity of the tables from the dictionary
// (one row: lignes, somme), and the table the file's writer fills.
QString identityStatement();
QString identityTable();
// The identity from that row's two values (the count, the checksum in 16
// hexadecimal digits); nothing when they do not read.
std::optional<Identity> identityFrom(const QByteArray &rows, const QByteArray &checksum);

// Why a file was refused.
enum class OpenStatus {
    Ok,
    Missing, // no file
    Unreadable, // cannot be opened or mapped
    Malformed, // not an index file of this version, or its parts do not fit
    Damaged, // the content checksum differs
    Stale, // made from other tables than the dictionary's
};

// One French sentence for a refusal, with the way to rebuild.
QString statusMessage(OpenStatus status, const QString &path);

// The file name beside the tables.
QString fileName();

// The flags of a row, computed when the file is made (under the collation).
enum RowFlag : quint16 {
    GenreM = 1 << 0, // genre LIKE "%m%"
    GenreF = 1 << 1, // genre LIKE "%f%"
    GenreEmpty = 1 << 2, // genre LIKE ""
    ClassNom = 1 << 3, // cgram LIKE "NOM"
    ClassAdj = 1 << 4, // cgram LIKE "ADJ%"
    ClassAdv = 1 << 5,
    ClassAux = 1 << 6,
    ClassVer = 1 << 7,
    ClassOno = 1 << 8,
    ClassOther = 1 << 9, // not LIKE "ADJ%" and not IN ("NOM", "ADV", "AUX", "VER", "ONO")
    RootForm = 1 << 10, // ortho = lemme
};

// The collation's comparisons on Windows-1252 bytes, given its weights.
struct Collation
{
    std::array<uchar, 256> weight{};

    // Equal under LIKE without wildcards: same length, same weights.
    bool likeEqual(QByteArrayView a, QByteArrayView b) const;
    // The comparison of "=" and ORDER BY: weights, trailing spaces ignored.
    int compare(QByteArrayView a, QByteArrayView b) const;
    QByteArray fold(QByteArrayView text) const;
};

// One LIKE pattern (backslash escapes), read into weights.
struct LikePattern
{
    struct Token
    {
        uchar weight = 0;
        enum Kind : uchar { Char, One, Any } kind = Char;
    };
    std::vector<Token> tokens;

    static LikePattern read(QByteArrayView pattern, const Collation &collation);
    // Whether folded text (already weights) matches.
    bool matches(QByteArrayView folded) const;
};

// The server's SOUNDEX of a Windows-1252 text: letters are the bytes that
// `alpha` marks, the first is kept as it is (a to z in capitals), the
// others coded by their English sound, ASCII only; no length limit, padded
// with "0" to four characters; empty without a letter.
QByteArray soundex(QByteArrayView text, const std::array<uchar, 256> &alpha);

// The spelling a crossword grid matches: "œ" and "æ" as two letters,
// hyphens, apostrophes and spaces left out (Windows-1252 bytes).
QByteArray crosswordSpelling(QByteArrayView ortho);

class WordIndex
{
public:
    WordIndex() = default;
    WordIndex(const WordIndex &) = delete;
    WordIndex &operator=(const WordIndex &) = delete;
    ~WordIndex();

    // Maps the file and checks it: format, content checksum and, when
    // given, the identity of the tables it must have been made from.
    OpenStatus open(const QString &path, const std::optional<Identity> &expected = std::nullopt);
    void close();
    bool isOpen() const { return m_base != nullptr; }

    Identity identity() const { return m_identity; }
    quint32 rowCount() const { return m_rows; }
    const Collation &collation() const { return m_collation; }
    const std::array<uchar, 256> &soundexLetters() const { return m_alpha; }

    // The ids of the rows the search's statement gives, in the order it
    // gives them; nothing when the index cannot tell that order or those
    // rows exactly (the caller then asks the server).
    std::optional<std::vector<quint32>> answer(const search::Request &request) const;

    // A column of row id (1 to rowCount()) as the server gives it
    // (Windows-1252 bytes), and as text.
    QByteArrayView value(quint32 id, Column column) const;
    QString text(quint32 id, Column column) const;
    int letters(quint32 id) const; // nblettre
    int syllables(quint32 id) const; // nbsyll

private:
    struct Strings
    {
        const quint32 *offsets = nullptr; // count + 1
        const char *bytes = nullptr;
        QByteArrayView at(quint32 index) const
        {
            return QByteArrayView(bytes + offsets[index], qsizetype(offsets[index + 1] - offsets[index]));
        }
    };

    // A column: its values one a row (offsets and bytes), or a code a row
    // into a table of its distinct values, or the values of ortho.
    struct Values
    {
        Strings table;
        const quint16 *codes16 = nullptr;
        const quint32 *codes32 = nullptr;
        bool sameAsOrtho = false;
    };
    QByteArrayView columnValue(quint32 row, Column column) const;

    bool rowPasses(quint32 row, const search::Filters &filters) const;
    std::vector<quint32> likeRows(const LikePattern &pattern) const;
    std::vector<quint32> rhymeRows(const QByteArray &pronunciation, int richness) const;
    std::vector<quint32> soundsLikeRows(const QByteArray &word) const;
    std::optional<std::vector<quint32>> rackRows(const search::Request &request) const;
    std::vector<quint32> crosswordRows(const LikePattern &pattern, int cells) const;
    // The rows of the `ortho` index whose spelling begins with folded.
    std::pair<quint32, quint32> orderRange(QByteArrayView folded) const;
    QByteArrayView folded(quint32 row) const;
    std::vector<quint32> finish(std::vector<quint32> rows, const search::Request &request, bool filtered,
                                bool indexOrder) const;

    QFile m_file;
    uchar *m_base = nullptr;
    qint64 m_size = 0;
    Identity m_identity;
    quint32 m_rows = 0;
    Collation m_collation;
    std::array<uchar, 256> m_alpha{};
    uchar m_separator = 0;
    Values m_columns[ColumnCount];
    const qint16 *m_letters = nullptr;
    const qint16 *m_syllables = nullptr;
    const quint16 *m_flags = nullptr;
    const char *m_text = nullptr; // folded spellings, separator around each
    quint32 m_textSize = 0;
    const qint32 *m_suffixes = nullptr;
    const quint32 *m_order = nullptr; // rows in index order
    const quint32 *m_group = nullptr; // row -> group number, in that order
    quint32 m_groups = 0;
    const quint32 *m_phOrder = nullptr; // rows by reversed pronunciation (trailing spaces left out)
    const quint32 *m_phPadded = nullptr; // rows whose pronunciation ends with spaces
    quint32 m_phPaddedCount = 0;
    const quint32 *m_soundexOrder = nullptr;
    const quint32 *m_crosswordRows = nullptr; // rows whose crossword spelling is not their spelling
    quint32 m_crosswordOthers = 0;
    Strings m_crossword; // those spellings, folded, in that order
    const quint32 *m_crosswordByLength = nullptr; // rows by length of that spelling, then id
    const quint32 *m_crosswordStarts = nullptr; // 65 starts into it, by length 0 to 63 (64: longer)
    const quint32 *m_rackMask = nullptr; // letters a to z present (bit 31: never offered)
};

// Section numbers of the file, in their order.
namespace format {
inline constexpr char kMagic[8] = {'L', 'X', 'W', 'I', 'D', 'X', '0', '1'};
inline constexpr quint32 kVersion = 1;
// Header: magic (8), version (4), rows (4), identity checksum (8), content
// checksum (8), separator (1), padding (7), section count (4), padding (4),
// then the sections' offsets and sizes (8 + 8 each). Sections are aligned
// on 8 bytes; the content checksum covers every byte after the header.
enum Section : quint32 {
    Weights, // 256 bytes
    SoundexLetters, // 256 bytes
    // ColumnCount triples: codes (none, u16 or u32 a row), offsets (u32,
    // one more than the values), bytes. No codes: a value a row; no
    // offsets either: the values of ortho.
    ColumnCodes0,
    Letters = ColumnCodes0 + 3 * ColumnCount, // i16 a row
    Syllables, // i16 a row
    Flags, // u16 a row
    Text, // folded spellings
    Suffixes, // i32 a byte of Text
    Order, // u32 a row
    Group, // u32 a row
    PhOrder,
    PhPadded,
    SoundexOrder,
    CrosswordRows,
    CrosswordOffsets,
    CrosswordBytes,
    CrosswordByLength,
    CrosswordStarts,
    RackMask,
    SectionCount,
};
inline constexpr qsizetype kHeaderSize = 48 + 16 * SectionCount;
// The checksum used for the identity and the content.
quint64 checksum(const uchar *data, qsizetype size, quint64 seed = 0);
} // namespace format

} // namespace db::wordindex
