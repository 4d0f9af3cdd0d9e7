// Each search mode's statement, built as the program builds it with the
// default filters, run through the result query on a program folder's
// dictionary, next to its reference in the same run: grep over the same
// written forms (or pronunciations, or SOUNDEX codes) exported once to a
// temporary file, and the anagram tool `an` on the same Scrabble racks.
// Rounds are interleaved; the medians and the ratio are printed.
//
// The same run compares the rows the result query gives with the rows of the
// statement sent unchanged to the server (same rows, same order, same
// values), so that a faster statement never shows another result.
//
//   bench_modes --dir PROGRAM_FOLDER [--rounds N] [--scale 1|2|4] [--only LABEL]
//
// --scale 2 or 4 works on a temporary copy of the dictionary whose table
// `dico` (and the search table beside it) is doubled once or twice (every
// row again, new row numbers); the reference files are exported from that
// table.
#include "codepage.h"
#include "connection.h"
#include "postings.h"
#include "query.h"
#include "queryfields.h"
#include "searchtable.h"
#include "statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace search;

namespace {

struct Case
{
    QString label;
    search::Statement search; // a search, or a lookup's text alone
    QString program; // reference: "grep", "an" or "" (none)
    QStringList arguments; // reference arguments, without the file
    QString file; // "words", "ph" or "soundex"
    QString quotedWord; // the word of a quotation lookup
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the references from a small shell started once, which times each run
// itself: started from this process, a reference would also pay for
// copying this process's memory map, which grows with the results read
// before it (from 12 to 21 ms for the same grep in one run).
class ReferenceShell
{
public:
    ~ReferenceShell()
    {
        m_shell.closeWriteChannel();
        m_shell.waitForFinished(5000);
    }

    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_shell.setProcessEnvironment(env);
        m_shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_shell.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("--noprofile")});
        return m_shell.waitForStarted();
    }

    bool run(const QString &program, const QStringList &arguments, double *ms)
    {
        QString command = quoted(program);
        for (const QString &a : arguments)
            command += u' ' + quoted(a);
        const QString line
            = QStringLiteral("s=$EPOCHREALTIME; %1 > /dev/null; e=$EPOCHREALTIME; echo \"$s $e\"\n").arg(command);
        m_shell.write(line.toUtf8());
        while (!m_shell.canReadLine()) {
            if (!m_shell.waitForReadyRead(120000))
                return false;
        }
        const QStringList times = QString::fromUtf8(m_shell.readLine()).trimmed().split(u' ');
        if (times.size() != 2)
            return false;
        *ms = (times[1].toDouble() - times[0].toDouble()) * 1000.0;
        return true;
    }

private:
    static QString quoted(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }

    QProcess m_shell;
};

// Writes one column of dico, one value a line in UTF-8.
void exportColumn(db::Connection &connection, const QString &expression, const QString &path)
{
    std::unique_ptr<db::ResultSet> rs = connection.select(QStringLiteral("SELECT %1 FROM dico").arg(expression));
    QByteArray bytes;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const char *c = rs->cell(r, 0);
        bytes += db::codepage::fromWindows1252(c, qsizetype(std::strlen(c))).toUtf8();
        bytes += '\n';
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Copies the program folder's data into `to` (share linked) and doubles the
// table dico until it holds `scale` times its rows.
bool makeScaledCopy(const QString &from, const QString &to, int scale)
{
    QDir().mkpath(to);
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from + QStringLiteral("/data"), to}) != 0)
        return false;
    QFile::link(QDir(from).absoluteFilePath(QStringLiteral("share")), to + QStringLiteral("/share"));
    QDir::setCurrent(to);
    db::Connection connection;
    connection.setShowHourglass(false);
    connection.open();
    // dico and the search table beside it, doubled alike: the same rows under
    // the same new numbers. A packed dico is unpacked first (a packed table
    // takes no rows).
    QStringList tables{QStringLiteral("dico")};
    if (connection.select(QStringLiteral("SHOW TABLES LIKE \"%1\"").arg(db::searchtable::name()))->rowCount() > 0)
        tables << db::searchtable::name();
    std::unique_ptr<db::ResultSet> format = connection.select(QStringLiteral(
        "SELECT ROW_FORMAT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = \"dico\""));
    if (scale > 1 && format->rowCount() > 0 && QByteArray(format->cell(0, 0)) == "Compressed")
        connection.execute(QStringLiteral("ALTER TABLE dico ROW_FORMAT=DYNAMIC"));
    bool numbered = false;
    QStringList inserts;
    for (const QString &table : std::as_const(tables)) {
        std::unique_ptr<db::ResultSet> columns = connection.select(QStringLiteral("SHOW COLUMNS FROM ") + table);
        QStringList names, values;
        for (int r = 0; r < columns->rowCount(); ++r) {
            const QString name = QString::fromLatin1(columns->cell(r, 0));
            const QString extra = QString::fromLatin1(columns->cell(r, 5));
            if (extra.contains(QLatin1String("GENERATED"), Qt::CaseInsensitive)
                || extra.contains(QLatin1String("PERSISTENT"), Qt::CaseInsensitive)
                || extra.contains(QLatin1String("VIRTUAL"), Qt::CaseInsensitive))
                continue;
            names << name;
            if (name == QLatin1String("id")) {
                numbered = true;
                values << QStringLiteral("id + @shift");
            } else {
                values << name;
            }
        }
        inserts
            << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1").arg(table, names.join(u','), values.join(u','));
    }
    for (int s = 1; s < scale; s *= 2) {
        if (numbered)
            connection.execute(QStringLiteral("SET @shift = (SELECT MAX(id) FROM dico)"));
        for (const QString &insert : std::as_const(inserts))
            connection.execute(insert);
    }
    // The server copies the rows through a temporary table that does not
    // keep their order: stored again in id order, the copy keeps the
    // dictionary's rule that a whole-table read goes in id order.
    if (numbered && scale > 1) {
        for (const QString &table : std::as_const(tables))
            connection.execute(QStringLiteral("ALTER TABLE %1 ORDER BY id").arg(table));
    }
    // The lists of rows by piece of spelling, written again for every row.
    std::unique_ptr<db::ResultSet> lists
        = connection.select(QStringLiteral("SHOW TABLES LIKE \"%1\"").arg(db::postings::tableName()));
    if (numbered && lists->rowCount() > 0) {
        std::unique_ptr<db::ResultSet> rows = connection.select(QStringLiteral("SELECT ortho FROM dico ORDER BY id"));
        QStringList orthoById;
        for (int r = 0; r < rows->rowCount(); ++r)
            orthoById << db::codepage::fromWindows1252(QByteArray(rows->cell(r, 0)));
        connection.execute(QStringLiteral("DROP TABLE ") + db::postings::tableName());
        connection.execute(db::postings::createTable());
        for (const QString &sql : db::postings::insertStatements(orthoById))
            connection.execute(sql);
    }
    connection.close();
    return true;
}

// The rows of a result, every declared column, as text.
QStringList rowsOfQuery(db::Query &query)
{
    QStringList rows;
    for (int r = 0; r < query.recordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < query.fieldCount(); ++f) {
            if (query.field(f).kind != db::FieldKind::Calculated)
                cells << query.text(r, f);
        }
        rows << cells.join(u'\t');
    }
    return rows;
}

QStringList rowsOfResult(db::ResultSet &rs, const db::Query &query)
{
    QList<int> columns;
    for (int f = 0; f < query.fieldCount(); ++f) {
        if (query.field(f).kind == db::FieldKind::Calculated)
            continue;
        for (int c = 0; c < rs.columnCount(); ++c) {
            if (rs.column(c).name.compare(query.field(f).name, Qt::CaseInsensitive) == 0) {
                columns << c;
                break;
            }
        }
    }
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c : columns) {
            const char *cell = rs.cell(r, c);
            cells << (cell ? db::codepage::fromWindows1252(cell, qsizetype(std::strlen(cell))) : QString());
        }
        rows << cells.join(u'\t');
    }
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int rounds = 5;
    int scale = 1;
    QString dir, only;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir"))
            dir = QDir(args[++i]).absolutePath();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--scale"))
            scale = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--only"))
            only = args[++i];
    }
    if (dir.isEmpty() || !QDir(dir).exists(QStringLiteral("data/dictionnaire"))) {
        std::fprintf(stderr, "usage: bench_modes --dir PROGRAM_FOLDER [--rounds N] [--scale 1|2|4] [--only LABEL]\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QString words = temporary.filePath(QStringLiteral("words.txt"));
    const QString ph = temporary.filePath(QStringLiteral("ph.txt"));
    const QString soundex = temporary.filePath(QStringLiteral("soundex.txt"));
    ReferenceShell references; // started while this process is small
    if (!references.start()) {
        std::fprintf(stderr, "cannot start bash\n");
        return 1;
    }
    try {
        if (scale > 1) {
            std::printf("doubling dico to %dx rows in %s ...\n", scale, qPrintable(temporary.path()));
            std::fflush(stdout);
            if (!makeScaledCopy(dir, temporary.filePath(QStringLiteral("program")), scale)) {
                std::fprintf(stderr, "cannot copy %s\n", qPrintable(dir));
                return 1;
            }
        } else {
            QDir::setCurrent(dir);
        }
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    db::Connection connection;
    connection.setShowHourglass(false);
    connection.setAfterConnect([](db::Connection &c) {
        for (const QString &sql : CharacterSetStatements())
            c.execute(sql);
    });
    try {
        connection.open();
        // The reference files hold the same rows as the (doubled) table.
        exportColumn(connection, QStringLiteral("ortho"), words);
        exportColumn(connection, QStringLiteral("PH"), ph);
        exportColumn(connection, QStringLiteral("SOUNDEX(ortho)"), soundex);
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    const QString an
        = QFile::exists(QStringLiteral("/usr/games/an")) ? QStringLiteral("/usr/games/an") : QStringLiteral("an");

    // The searches as the window makes them, on the settings of a first
    // start; "grouped": one row per spelling.
    auto find = [](Mode mode, const QString &word, int richness = 2, bool grouped = false) {
        Request r;
        r.mode = mode;
        r.word = word;
        r.richness = richness;
        r.filters.oneRowPerForm = grouped;
        WorkingTexts t;
        return StatementOf(r, t);
    };
    auto rhyme = [](const QString &pronunciation, int richness, bool grouped = false) {
        Request r;
        r.pronunciation = pronunciation;
        r.richness = richness;
        r.filters.oneRowPerForm = grouped;
        WorkingTexts t;
        return StatementOf(r, t);
    };
    auto scrabble = [&](const QString &rack) { return find(Scrabble, rack); };
    auto scrabbleGrouped = [&](const QString &rack) { return find(Scrabble, rack, 2, true); };
    auto crossword = [](const QString &cells) {
        Request r;
        r.mode = Crossword;
        r.cells = cells;
        WorkingTexts t;
        return StatementOf(r, t);
    };
    auto text = [](const QString &sql) {
        Statement statement;
        statement.sql = sql;
        return statement;
    };
    auto grep = [](const QString &pattern) { return QStringList{QStringLiteral("-ic"), pattern}; };
    const QList<Case> cases = {
        {"0 sound rhyme \"Et\" R2", rhyme("Et", 2), "grep", {"-c", "Et$"}, "ph"},
        {"0 sound rhyme \"mEz§\" R3", rhyme("mEz§", 3), "grep", {"-c", "z§$"}, "ph"},
        {"1 written rhyme \"tte\"", find(WrittenRhyme, "chaussette", 3), "grep", grep("tte$"), "words"},
        {"2 ending \"ette\"", find(EndingWith, "ette", 2), "grep", grep("ette$"), "words"},
        {"2 ending \"ette\" grouped", find(EndingWith, "ette", 2, true), "grep", grep("ette$"), "words"},
        {"2 ending \"tion\"", find(EndingWith, "tion", 2), "grep", grep("tion$"), "words"},
        {"3 beginning \"cha\"", find(StartingWith, "cha", 2), "grep", grep("^cha"), "words"},
        {"4 containing \"ouill\"", find(Containing, "ouill", 2), "grep", grep("ouill"), "words"},
        {"4 containing \"ach\"", find(Containing, "ach", 2), "grep", grep("ach"), "words"},
        {"4 containing \"tr\"", find(Containing, "tr", 2), "grep", grep("tr"), "words"},
        {"4 containing \"ment\"", find(Containing, "ment", 2), "grep", grep("ment"), "words"},
        {"5 scrabble \"chateau\"", scrabble("chateau"), "an", {"-w", "chateau"}, "words"},
        {"5 scrabble \"aeinrst\"", scrabble("aeinrst"), "an", {"-w", "aeinrst"}, "words"},
        {"5 scrabble \"maison\"", scrabble("maison"), "an", {"-w", "maison"}, "words"},
        {"6 crossword \"C__A_\"", crossword("C__A_"), "grep", grep("^c..a.$"), "words"},
        {"6 crossword \"__A_E\"", crossword("__A_E"), "grep", grep("^..a.e$"), "words"},
        {"6 crossword \"_A_SO_\"", crossword("_A_SO_"), "grep", grep("^.a.so.$"), "words"},
        {"6 crossword \"___E___\"", crossword("___E___"), "grep", grep("^...e...$"), "words"},
        {"6 crossword \"_a_son\"", crossword("_a_son"), "grep", grep("^.a.son$"), "words"},
        {"7 definition \"canal\"", find(Definition, "canal", 2), "grep", grep("^canal$"), "words"},
        {"8 sounds like \"chat\"", find(SoundsLike, "chat", 2), "grep", {"-c", "^C300$"}, "soundex"},
        {"8 sounds like \"maison\"", find(SoundsLike, "maison", 2), "grep", {"-c", "^M250$"}, "soundex"},
        // One row per spelling: the same references, which give every row.
        {"8 sounds like \"chat\" grouped", find(SoundsLike, "chat", 2, true), "grep", {"-c", "^C300$"}, "soundex"},
        {"0 sound rhyme \"Et\" R2 grouped", rhyme("Et", 2, true), "grep", {"-c", "Et$"}, "ph"},
        {"1 written rhyme \"tte\" grouped", find(WrittenRhyme, "chaussette", 3, true), "grep", grep("tte$"), "words"},
        {"5 scrabble \"aeinrst\" grouped", scrabbleGrouped("aeinrst"), "an", {"-w", "aeinrst"}, "words"},
        {"lookup pronunciation", text(PronunciationLookup("maison")), "", {}, ""},
        {"lookup anagrams", text(AnagramLookup("chien")), "", {}, ""},
        // The word page's quotation lookup on a cursor move: the reference is
        // the statement as written (column "written").
        {"quotations \"renard\"", text(QuotationLookup("renard")), "", {}, "", "renard"},
        {"quotations \"maison\"", text(QuotationLookup("maison")), "", {}, "", "maison"},
        {"quotations \"chat\"", text(QuotationLookup("chat")), "", {}, "", "chat"},
        {"quotations \"amour\"", text(QuotationLookup("amour")), "", {}, "", "amour"},
        {"quotations \"aujourd'hui\"", text(QuotationLookup(EscapeLiteral("aujourd'hui"))), "", {}, "", "aujourd'hui"},
        {"quotations \"le\" (no list)", text(QuotationLookup("le")), "", {}, "", "le"},
        {"4 containing \"e\" (largest)", find(Containing, "e", 2), "grep", grep("e"), "words"},
    };

    db::Query query(&connection);
    for (const db::FieldDef &field : queryfields::gridFields())
        query.declareField(field.name, field.kind, field.size);
    db::Query lookup(&connection);
    struct Times
    {
        std::vector<double> query, written, reference;
        int rows = 0;
        QString check;
    };
    std::vector<Times> times(size_t(cases.size()));
    for (int round = 0; round <= rounds; ++round) {
        for (qsizetype i = 0; i < cases.size(); ++i) {
            const Case &c = cases[i];
            if (!only.isEmpty() && !c.label.contains(only))
                continue;
            Times &t = times[size_t(i)];
            const QString &sql = c.search.sql;
            const bool grid = sql.startsWith(QLatin1String("SELECT * FROM dico"));
            db::Query &q = grid ? query : lookup;
            try {
                if (!c.search.condition.isEmpty())
                    q.setSearch(c.search);
                else if (!c.quotedWord.isEmpty())
                    q.setQuotationLookup(c.quotedWord, sql);
                else
                    q.setSql(sql);
                QElapsedTimer timer;
                timer.start();
                q.open();
                t.rows = q.recordCount();
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                timer.restart();
                std::unique_ptr<db::ResultSet> rs = connection.select(sql);
                const double written = double(timer.nsecsElapsed()) / 1e6;
                if (round > 0) { // the first round warms the caches
                    t.query.push_back(ms);
                    t.written.push_back(written);
                }
                if (round == 0 && (grid || sql.startsWith(QLatin1String("SELECT * FROM citations")))) {
                    const QStringList mine = rowsOfQuery(q), theirs = rowsOfResult(*rs, q);
                    if (mine == theirs) {
                        t.check = QStringLiteral("same");
                    } else {
                        qsizetype first = 0;
                        while (first < mine.size() && first < theirs.size() && mine[first] == theirs[first])
                            ++first;
                        t.check = QStringLiteral("DIFFERENT (%1 vs %2 rows, first at %3)")
                                      .arg(mine.size())
                                      .arg(theirs.size())
                                      .arg(first);
                    }
                }
            } catch (const db::DatabaseError &e) {
                std::printf("%s failed: %s\n", qPrintable(c.label), qPrintable(e.message()));
                return 1;
            }
            if (!c.program.isEmpty()) {
                const QString file = c.file == QLatin1String("ph") ? ph
                    : c.file == QLatin1String("soundex")           ? soundex
                                                                   : words;
                QStringList arguments = c.arguments;
                QString program = c.program;
                if (program == QLatin1String("an"))
                    arguments = QStringList{QStringLiteral("-d"), file} + arguments;
                else
                    arguments << file;
                if (program == QLatin1String("an"))
                    program = an;
                double ms = 0;
                if (!references.run(program, arguments, &ms)) {
                    std::printf("%s: cannot run %s\n", qPrintable(c.label), qPrintable(program));
                    return 1;
                }
                if (round > 0)
                    t.reference.push_back(ms);
            }
        }
    }

    std::printf("\n%d rounds, table dico at %dx rows\n", rounds, scale);
    std::printf("%-30s %8s %9s %9s %9s %7s %7s  %s\n", "search", "rows", "query ms", "written", "ref ms", "q/ref",
                "wr/ref", "rows vs statement as written");
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Times &t = times[size_t(i)];
        if (t.query.empty())
            continue;
        const double q = median(t.query), s = median(t.written), r = median(t.reference);
        if (t.reference.empty())
            std::printf("%-30s %8d %9.2f %9.2f %9s %7s %7s  %s\n", qPrintable(cases[i].label), t.rows, q, s, "-", "-",
                        "-", qPrintable(t.check));
        else
            std::printf("%-30s %8d %9.2f %9.2f %9.2f %7.2f %7.2f  %s\n", qPrintable(cases[i].label), t.rows, q, s, r,
                        q / r, s / r, qPrintable(t.check));
    }
    std::printf("references: grep -c/-ic over the exported forms (PH, SOUNDEX codes for modes 0, 8); "
                "an -w -d over the forms for Scrabble\n");
    return 0;
}
