// The word index on a program folder's dictionary (data/dictionnaire/mots.index,
// made by `lexiscan-dictionary --index-only`): each search answered as ids,
// next to its reference in the same run (grep over the same written forms,
// pronunciations or SOUNDEX codes, writing its matches to a file; the
// anagram tool `an` for racks), run from a small shell started once; the
// medians and the ratio are printed, with the resident memory of the mapped
// file.
//
// With --check N, N random searches (every mode, random filters and
// grouping, words with accents, capitals, hyphens, apostrophes, "œ", typed
// wildcards and quotes) are compared row for row with the statement as
// written run on the server; the differences are counted and the first
// ones printed.
//
//   bench_index --dir PROGRAM_FOLDER [--rounds N] [--only LABEL] [--check N] [--seed S]
#include "codepage.h"
#include "connection.h"
#include "hugepageheap.h"
#include "statements.h"
#include "wordindex.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

using namespace search;
using db::wordindex::WordIndex;

namespace {

// Starts a helper shell and the server, then opens the word index against the identity read from
// that server. From there the run takes one of two ways. With --check, seeded random requests go
// to both the index and the SQL statement, and the two id lists must agree in content and order.
// Otherwise dictionary columns are exported to text files and fixed cases are timed in rounds,
// index first and outside tool second, before the medians and memory figures are printed.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    // Sorts its own copy, so the caller's times keep their order. An even count gives the upper
    // middle value: four times give v[2].
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the references from a shell started once, which times each run
// itself (a process started from this one would pay for copying its memory
// map).
class ReferenceShell
{
public:
    ~ReferenceShell()
    {
        // End of input makes bash exit by itself; the wait gives it up to five seconds before the
        // QProcess is destroyed.
        m_shell.closeWriteChannel();
        m_shell.waitForFinished(5000);
    }
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_shell.setProcessEnvironment(env);
        // Errors of the commands go to this program's stderr, so the pipe read in run() carries
        // only the lines with the times.
        m_shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_shell.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("--noprofile")});
        return m_shell.waitForStarted();
    }
    bool run(const QStringList &command, const QString &output, double *ms)
    {
        QString line;
        for (const QString &a : command)
            line += quoted(a) + u' ';
        // Bash expands the clock itself, just before and just after the command, so no extra
        // process is timed. The command's own output goes to the file, leaving one line "start
        // end" to read back. Both texts are filled in by a single arg() call, so a "%" inside the
        // command is not taken for a place marker.
        m_shell.write(QStringLiteral("s=$EPOCHREALTIME; %1> %2; e=$EPOCHREALTIME; echo \"$s $e\"\n")
                          .arg(line, quoted(output))
                          .toUtf8());
        while (!m_shell.canReadLine()) {
            // Each wait lasts at most two minutes; a timeout or a shell that has ended makes the
            // run fail.
            if (!m_shell.waitForReadyRead(120000))
                return false;
        }
        const QStringList times = QString::fromUtf8(m_shell.readLine()).trimmed().split(u' ');
        // Both values are seconds with a fraction: 100.250000 after 100.200000 gives 0.05 s, or 50
        // ms.
        if (times.size() != 2)
            return false;
        *ms = (times[1].toDouble() - times[0].toDouble()) * 1000.0;
        return true;
    }

private:
    // Inside single quotes bash leaves "$", "^" and "\" alone; only the quote itself needs care.
    // l'eau becomes 'l'\''eau': close, an escaped quote, reopen.
    static QString quoted(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }
    QProcess m_shell;
};

// Writes one UTF-8 line per dictionary row in id order, the form in which the reference tools
// search the same data as the index. The text is built in memory and written in one go.
void exportColumn(db::Connection &connection, const QString &expression, const QString &path)
{
    std::unique_ptr<db::ResultSet> rs
        = connection.select(QStringLiteral("SELECT %1 FROM dico ORDER BY id").arg(expression));
    QByteArray bytes;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const char *c = rs->cell(r, 0);
        bytes += db::codepage::fromWindows1252(c, qsizetype(std::strlen(c))).toUtf8();
        bytes += '\n';
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Resident kilobytes of the process, and of the mappings of a file.
qint64 residentKb(const QString &mappedFile = QString())
{
    // Without a file name the VmRSS line of the status gives the figure for the process. With one,
    // the Rss lines of that file's mappings are added up, as a file can be mapped in several
    // pieces. The result is -1 when the system file cannot be opened.
    QFile f(mappedFile.isEmpty() ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    qint64 kb = 0;
    bool inside = false;
    for (const QByteArray &line : lines) {
        if (mappedFile.isEmpty()) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
            continue;
        }
        // A mapping starts with an address range such as "7f00-7fff" and ends with its path. The
        // hyphen is needed as well as the hex digit, since field names like "AnonHugePages:" also
        // begin with one. The path must be absolute to match.
        if (!line.isEmpty() && std::isxdigit(uchar(line[0])) && line.contains('-'))
            inside = line.endsWith(mappedFile.toUtf8());
        else if (inside && line.startsWith("Rss:"))
            kb += line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return kb;
}

// Builds the SQL that answers the same request as WordIndex::answer(), which makes it the
// yardstick of the check.
QString statementOf(const Request &r)
{
    WorkingTexts texts;
    // A definition lookup keeps its filter texts empty, so the random filters of the request play
    // no part in its statement.
    if (r.mode != Definition)
        BuildFilters(r.filters, texts);
    switch (r.mode) {
    case PhoneticRhyme: return RhymeStatement(EscapeLiteral(r.pronunciation), r.richness, texts);
    // The letter limits are passed as numbers here, besides being among the filters given to
    // BuildFilters.
    case Scrabble: return ScrabbleStatement(EscapeLiteral(r.word), r.filters.minLetters, r.filters.maxLetters, texts);
    case Crossword: return CrosswordStatement(r.cells, texts);
    default: return WordStatement(r.mode, r.word, r.richness, texts);
    }
}

// Keeps the ids in the order the server returned them, so that comparing the lists also compares
// the sorting.
std::vector<quint32> statementIds(db::Connection &connection, const QString &sql)
{
    std::unique_ptr<db::ResultSet> rs = connection.select(sql);
    int idColumn = -1;
    // The id is found by column name, so its place in the select list does not matter.
    for (int c = 0; c < rs->columnCount(); ++c) {
        if (rs->column(c).name == QLatin1String("id"))
            idColumn = c;
    }
    std::vector<quint32> ids;
    for (int r = 0; r < rs->rowCount(); ++r)
        ids.push_back(QByteArray(rs->cell(r, idColumn)).toUInt());
    return ids;
}

// True for a written form with a ligature, hyphen, apostrophe or space. The check drops such words
// from both sides for racks and crosswords, so differences over them are not counted in those two
// modes.
bool special(const WordIndex &index, quint32 id)
{
    const QString w = index.text(id, db::wordindex::Ortho);
    return w.contains(u'œ') || w.contains(u'æ') || w.contains(u'-') || w.contains(u'\'') || w.contains(u' ');
}

// A random search built from the dictionary's own words, altered as a user
// may type them.
Request randomRequest(QRandomGenerator &rng, const WordIndex &index)
{
    // bounded(n) gives 0 to n - 1, and ids run from 1 to the row count, hence the + 1. All random
    // choices come from the one generator: adding, removing or moving a draw changes every later
    // request of a given seed.
    auto pick = [&] { return quint32(rng.bounded(index.rowCount())) + 1; };
    auto chance = [&](int percent) { return int(rng.bounded(100)) < percent; };
    Request r;
    // Gives modes 0 to 8, which must stay within the nine counters of perMode in main().
    r.mode = Mode(rng.bounded(9));
    Filters &f = r.filters;
    f.oneRowPerForm = chance(30);
    f.rootsOnly = chance(10);
    bool *boxes[] = {&f.masculine, &f.feminine,  &f.noGender, &f.noun,         &f.adjective,
                     &f.adverb,    &f.auxiliary, &f.verb,     &f.onomatopoeia, &f.noClass};
    // Each box is cleared on its own with a chance of 15 in 100, so about one request in five
    // (0.85 to the tenth power) keeps all ten set.
    for (bool *b : boxes)
        *b = !chance(15);
    if (chance(25)) {
        f.minLetters = 1 + int(rng.bounded(6));
        // The upper limit is built on the lower one, so the range is never reversed: a minimum of
        // 6 gives a maximum of 6 to 15.
        f.maxLetters = f.minLetters + int(rng.bounded(10));
    }
    if (chance(20)) {
        f.minSyllables = int(rng.bounded(3));
        f.maxSyllables = chance(50) ? f.minSyllables + int(rng.bounded(3)) : 0;
    }
    QString word = index.text(pick(), db::wordindex::Ortho);
    // A piece of the word, altered.
    if (word.size() > 2 && chance(60)) {
        const int from = int(rng.bounded(int(word.size())));
        // mid() stops at the end of the word: "maison" from 4 with length 5 gives "on". As the
        // start lies inside the word, the piece has at least one character.
        word = word.mid(from, 1 + int(rng.bounded(5)));
    }
    if (chance(20))
        word = word.toUpper();
    static const QStringList oddities = {"%", "_", "é", "È", "œ", "Œ", "-", "'", "\"", "\\", "\\%", "@", "ç", "à", " "};
    if (chance(35)) {
        // The + 1 lets the oddity land after the last character too, where a wildcard or backslash
        // meets the end of the pattern.
        const int at = int(rng.bounded(int(word.size()) + 1));
        word.insert(at, oddities[int(rng.bounded(int(oddities.size())))]);
    }
    r.word = word;
    r.richness = 1 + int(rng.bounded(5));
    switch (r.mode) {
    case PhoneticRhyme: {
        r.pronunciation = index.text(pick(), db::wordindex::Ph);
        if (chance(5))
            r.pronunciation += u' ';
        // This mode searches by pronunciation, so the written word drawn above is cleared and does
        // not show up in describe().
        r.word.clear();
        break;
    }
    case Scrabble: {
        // A rack: the letters of a word without "œ" or "æ" (whose rules
        // the statement does not have yet), shuffled, up to two blanks.
        QString rack;
        for (QChar c : index.text(pick(), db::wordindex::Ortho)) {
            if (c != u'œ' && c != u'æ' && c != u'Œ' && c != u'Æ')
                rack += c;
        }
        // Eight letters and two blanks at most make a rack of ten.
        rack = rack.left(8);
        if (chance(30))
            rack += QString(1 + int(rng.bounded(2)), u'?');
        // Shuffling with the same generator lets the seed decide the racks as well.
        std::shuffle(rack.begin(), rack.end(), rng);
        r.word = rack;
        break;
    }
    case Crossword: {
        QString cells = index.text(pick(), db::wordindex::Ortho).left(12);
        for (QChar &c : cells) {
            const int roll = int(rng.bounded(100));
            // Of 100 rolls, 45 give an underscore, the next 10 a space and the other 45 keep the
            // letter.
            if (roll < 45)
                c = u'_';
            else if (roll < 55)
                c = u' ';
        }
        r.cells = cells;
        r.word.clear();
        break;
    }
    default: break;
    }
    return r;
}

// One line that names a request in the check's messages. The three texts go in with one arg()
// call, so a "%" typed in one of them cannot be taken for the marker of another.
QString describe(const Request &r)
{
    return QStringLiteral("mode %1 word \"%2\" pron \"%3\" cells \"%4\" R%5 grouped %6")
        .arg(int(r.mode))
        .arg(r.word, r.pronunciation, r.cells)
        .arg(r.richness)
        .arg(r.filters.oneRowPerForm);
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's heap: results in memory kept from one search to the
    // next (app/main.cpp does the same).
    HugePageHeap::reserve();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int rounds = 7;
    int checks = 0;
    quint32 seed = 1;
    QString dir, only;
    // An option in last place has no value and is ignored, as are unknown arguments. The folder is
    // made absolute at once, because the working folder changes later and residentKb() compares
    // full paths.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir"))
            dir = QDir(args[++i]).absolutePath();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--check"))
            checks = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--only"))
            only = args[++i];
        else if (args[i] == QLatin1String("--seed"))
            seed = args[++i].toUInt();
    }
    const QString path = dir + QStringLiteral("/data/dictionnaire/") + db::wordindex::fileName();
    if (dir.isEmpty() || !QFile::exists(path)) {
        std::fprintf(stderr,
                     "usage: bench_index --dir PROGRAM_FOLDER [--rounds N] [--check N] [--seed S]\n"
                     "(the folder's dictionary needs its word index: lexiscan-dictionary --index-only)\n");
        return 2;
    }
    // Declared before the shell, so it is destroyed after it: bash has been told to end before the
    // folder with its files is removed.
    QTemporaryDir temporary;
    ReferenceShell references; // started while this process is small
    if (!references.start()) {
        std::fprintf(stderr, "cannot start bash\n");
        return 1;
    }
    QDir::setCurrent(dir);
    db::Connection connection;
    connection.setShowHourglass(false);
    connection.setAfterConnect([](db::Connection &c) {
        for (const QString &sql : CharacterSetStatements())
            c.execute(sql);
    });
    const QString words = temporary.filePath(QStringLiteral("words.txt"));
    const QString ph = temporary.filePath(QStringLiteral("ph.txt"));
    const QString soundex = temporary.filePath(QStringLiteral("soundex.txt"));
    std::optional<db::wordindex::Identity> identity;
    try {
        connection.open();
        std::unique_ptr<db::ResultSet> rs = connection.select(db::wordindex::identityStatement());
        // Without a row the identity stays empty, and open() is called with no identity at all.
        if (rs->rowCount() > 0)
            identity = db::wordindex::identityFrom(QByteArray(rs->cell(0, 0)), QByteArray(rs->cell(0, 1)));
        // The text files serve only the timed references, so a check run skips the export.
        if (checks == 0) {
            exportColumn(connection, QStringLiteral("ortho"), words);
            exportColumn(connection, QStringLiteral("PH"), ph);
            exportColumn(connection, QStringLiteral("SOUNDEX(ortho)"), soundex);
        }
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    WordIndex index;
    const qint64 before = residentKb();
    QElapsedTimer openTimer;
    openTimer.start();
    const db::wordindex::OpenStatus status = index.open(path, identity);
    const double openMs = double(openTimer.nsecsElapsed()) / 1e6;
    if (status != db::wordindex::OpenStatus::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(db::wordindex::statusMessage(status, path)));
        return 1;
    }
    std::printf("index %s: %.1f MB, %u rows, opened and checked in %.1f ms (process +%lld kB)\n", qPrintable(path),
                double(QFile(path).size()) / 1048576.0, index.rowCount(), openMs,
                static_cast<long long>(residentKb() - before));

    if (checks > 0) {
        QRandomGenerator rng(seed);
        int differences = 0;
        int unanswered = 0;
        int perMode[9] = {};
        for (int i = 0; i < checks; ++i) {
            if (i > 0 && i % 100 == 0) {
                std::fprintf(stderr, "%d searches checked, %d differences\n", i, differences);
                std::fflush(stderr);
            }
            // Drawn before anything can skip the round, so the sequence of requests depends on the
            // seed and the index alone, not on the answers.
            const Request r = randomRequest(rng, index);
            ++perMode[r.mode];
            const std::optional<std::vector<quint32>> answer = index.answer(r);
            // No answer means that the index leaves this search to the server. It is counted apart
            // and is not a difference.
            if (!answer) {
                ++unanswered;
                continue;
            }
            std::vector<quint32> expected;
            try {
                expected = statementIds(connection, statementOf(r));
            } catch (const db::DatabaseError &e) {
                std::printf("statement refused: %s: %s\n", qPrintable(describe(r)), qPrintable(e.message()));
                // The index did answer, so a statement the server refuses counts as a difference.
                ++differences;
                continue;
            }
            std::vector<quint32> got = *answer;
            if (r.mode == Scrabble || r.mode == Crossword) {
                std::erase_if(expected, [&](quint32 id) { return special(index, id); });
                std::erase_if(got, [&](quint32 id) { return special(index, id); });
            }
            if (got != expected) {
                // Every difference is counted, but only the first ten are printed.
                if (++differences <= 10) {
                    size_t first = 0;
                    // Stops at the first unequal id or at the end of the shorter list: 4, 7, 9
                    // against 4, 7, 9, 12 reports position 3.
                    while (first < got.size() && first < expected.size() && got[first] == expected[first])
                        ++first;
                    std::printf("DIFFERENT: %s: %zu rows vs %zu, first at %zu\n", qPrintable(describe(r)), got.size(),
                                expected.size(), first);
                }
            }
        }
        std::printf("checked %d random searches (by mode:", checks);
        for (int m = 0; m < 9; ++m)
            std::printf(" %d", perMode[m]);
        std::printf("): %d differences, %d left to the server (no answer)\n", differences, unanswered);
        // The exit code lets a script tell a clean check (0) from one with differences (1);
        // unanswered searches do not affect it.
        return differences == 0 ? 0 : 1;
    }

    struct Case
    {
        const char *label;
        Request request;
        QStringList reference; // program and arguments, without the file
        QString file;
    };
    // Puts the text in the field its mode reads: the pronunciation, the cells or the word. The
    // other filters keep their defaults.
    auto make = [](Mode mode, const QString &word, int richness = 2, bool grouped = false) {
        Request r;
        r.mode = mode;
        r.richness = richness;
        r.filters.oneRowPerForm = grouped;
        if (mode == PhoneticRhyme)
            r.pronunciation = word;
        else if (mode == Crossword)
            r.cells = word;
        else
            r.word = word;
        return r;
    };
    // Some systems install the tool in /usr/games, which may be missing from PATH; otherwise the
    // plain name is left to the shell to find.
    const QString an
        = QFile::exists(QStringLiteral("/usr/games/an")) ? QStringLiteral("/usr/games/an") : QStringLiteral("an");
    // -i lets capitals match as well. The pronunciation cases call grep without it, as "E" and "e"
    // are different codes there.
    auto grep = [](const QString &pattern) {
        return QStringList{QStringLiteral("grep"), QStringLiteral("-i"), pattern};
    };
    // Each pattern spells out what the request derives: "chaussette" with richness 3 rhymes on
    // "tte", and "sosEt" with richness 2 on "Et". SOUNDEX turns "chat" into C300 (only the t adds
    // a digit, 3) and "maison" into M250 (s is 2, n is 5). The rack with a blank is timed against
    // a full rack with "t" in its place, so its reference shows speed, not the same matches.
    const std::vector<Case> cases = {
        {"0 sound rhyme \"Et\" R2", make(PhoneticRhyme, "sosEt"), {"grep", "Et$"}, ph},
        {"0 sound rhyme \"Et\" R2 grouped", make(PhoneticRhyme, "sosEt", 2, true), {"grep", "Et$"}, ph},
        {"0 sound rhyme \"mEz§\" R3", make(PhoneticRhyme, "mEz§", 3), {"grep", "z§$"}, ph},
        {"1 written rhyme \"tte\"", make(WrittenRhyme, "chaussette", 3), grep("tte$"), words},
        {"2 ending \"ette\"", make(EndingWith, "ette"), grep("ette$"), words},
        {"2 ending \"tion\"", make(EndingWith, "tion"), grep("tion$"), words},
        {"2 ending \"ette\" grouped", make(EndingWith, "ette", 2, true), grep("ette$"), words},
        {"3 beginning \"cha\"", make(StartingWith, "cha"), grep("^cha"), words},
        {"3 beginning \"a\"", make(StartingWith, "a"), grep("^a"), words},
        {"4 containing \"ouill\"", make(Containing, "ouill"), grep("ouill"), words},
        {"4 containing \"tr\"", make(Containing, "tr"), grep("tr"), words},
        {"4 containing \"ment\"", make(Containing, "ment"), grep("ment"), words},
        {"4 containing \"e\" (largest)", make(Containing, "e"), grep("e"), words},
        {"4 containing \"e\" grouped", make(Containing, "e", 2, true), grep("e"), words},
        {"5 scrabble \"chateau\"", make(Scrabble, "chateau"), {an, "-d", words, "-w", "chateau"}, QString()},
        {"5 scrabble \"aeinrst\"", make(Scrabble, "aeinrst"), {an, "-d", words, "-w", "aeinrst"}, QString()},
        {"5 scrabble \"maison\"", make(Scrabble, "maison"), {an, "-d", words, "-w", "maison"}, QString()},
        {"5 scrabble \"aeinrs?\" (blank)", make(Scrabble, "aeinrs?"), {an, "-d", words, "-w", "aeinrst"}, QString()},
        {"6 crossword \"C__A_\"", make(Crossword, "C__A_"), grep("^c..a.$"), words},
        {"6 crossword \"___E___\"", make(Crossword, "___E___"), grep("^...e...$"), words},
        {"6 crossword \"_a_son\"", make(Crossword, "_a_son"), grep("^.a.son$"), words},
        {"7 definition \"canal\"", make(Definition, "canal"), grep("^canal$"), words},
        {"8 sounds like \"chat\"", make(SoundsLike, "chat"), {"grep", "^C300$"}, soundex},
        {"8 sounds like \"maison\" grouped", make(SoundsLike, "maison", 2, true), {"grep", "^M250$"}, soundex},
    };
    struct Times
    {
        std::vector<double> index, reference;
        size_t rows = 0;
        bool answered = true;
    };
    // Runs parallel to cases: the same position belongs to the same search in both.
    std::vector<Times> times(cases.size());
    const QString output = temporary.filePath(QStringLiteral("matches.txt"));
    // Round 0 warms the caches and is not counted, so the default of 7 makes eight passes. Going
    // through all cases in each round spreads a passing disturbance over them instead of spoiling
    // one median.
    for (int round = 0; round <= rounds; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case &c = cases[i];
            Times &t = times[i];
            if (!only.isEmpty() && !QString::fromUtf8(c.label).contains(only))
                continue;
            QElapsedTimer timer;
            timer.start();
            // The clock covers building the whole list of ids, not just finding the matches.
            const std::optional<std::vector<quint32>> ids = index.answer(c.request);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            t.answered = bool(ids);
            t.rows = ids ? ids->size() : 0;
            double reference = 0;
            // The anagram tool already has the word list among its arguments, so its cases leave
            // the file empty.
            const QStringList command = c.file.isEmpty() ? c.reference : c.reference + QStringList{c.file};
            // Ends the whole run, because a late reply from the shell would otherwise be read as
            // the time of the next command.
            if (!references.run(command, output, &reference)) {
                std::fprintf(stderr, "reference failed: %s\n", c.label);
                return 1;
            }
            if (round > 0) {
                t.index.push_back(ms);
                t.reference.push_back(reference);
            }
        }
    }
    std::printf("%-36s %9s %10s %10s %8s %10s\n", "search", "rows", "index ms", "ref ms", "ratio", "index min");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Times &t = times[i];
        // Cases left out by --only have no times, and min_element() below needs at least one.
        if (t.index.empty())
            continue;
        const double mine = median(t.index), theirs = median(t.reference);
        // A ratio under 1 means that the index was faster: 0.5 ms against 10 ms prints 0.0500.
        std::printf("%-36s %9zu %10.3f %10.2f %8.4f %10.3f%s\n", cases[i].label, t.rows, mine, theirs,
                    theirs > 0 ? mine / theirs : 0.0, *std::min_element(t.index.begin(), t.index.end()),
                    t.answered ? "" : "  (no answer)");
    }
    // Measured after the searches, so it shows how much of the mapped file they and the opening
    // have brought into memory, next to the file's full size.
    std::printf("resident: mapped index %lld kB of %.1f MB, process %lld kB\n",
                static_cast<long long>(residentKb(path)), double(QFile(path).size()) / 1048576.0,
                static_cast<long long>(residentKb()));
    return 0;
}
