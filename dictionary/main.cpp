// Builds the dictionary database `dictionnaire` into a program folder, or
// into a dictionary server (--server), from the lexical packages installed
// on this machine.
#include "contentfigures.h"
#include "databasewriter.h"
#include "dictionarybuilder.h"
#include "wordindexwriter.h"

#include <codepage.h>
#include <connection.h>
#include <datafolderlock.h>
#include <wordindex.h>

#include <QFile>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Flushes after each line, so progress shows at once even when the output goes to a pipe or a log,
// where stdout is buffered in blocks.
void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Counts what the tables hold after loading, by querying them rather than the builder. The table
// names carry no database, so one must be current on the connection by the time this is called.
void summarize(db::Connection &connection)
{
    auto scalar = [&](const QString &sql) {
        auto rs = connection.select(sql);
        return rs && rs->rowCount() > 0 && rs->cell(0, 0) ? QString::fromLatin1(rs->cell(0, 0)) : QString();
    };
    const QString total = scalar(QStringLiteral("SELECT COUNT(*) FROM dico"));
    say(QStringLiteral("dico: %1 rows, %2 distinct forms, %3 lemmas")
            .arg(total, scalar(QStringLiteral("SELECT COUNT(DISTINCT ortho) FROM dico")),
                 scalar(QStringLiteral("SELECT COUNT(DISTINCT lemme) FROM dico"))));
    const double n = total.toDouble();
    // These names go into the SQL as they are and serve as labels too, so each must be a real
    // column of dico.
    const char *textColumns[] = {"lemme",      "cgram",    "genre",      "PH",       "definition", "etymologie",
                                 "expression", "synonyme", "approchant", "homonyme", "antonyme",   "mot"};
    for (const char *c : textColumns) {
        // The comparison with "" is not true for NULL either, so NULL and empty text both count as
        // not filled.
        const double filled
            = scalar(QStringLiteral("SELECT COUNT(*) FROM dico WHERE %1 <> \"\"").arg(QLatin1String(c))).toDouble();
        // The share is of rows, not of words: 300 filled out of 1200 rows prints 25.0. An empty
        // table prints 0 instead of dividing by zero.
        say(QStringLiteral("  %1 filled: %2 (%3 %)")
                .arg(QLatin1String(c), -11)
                .arg(qint64(filled))
                .arg(n > 0 ? 100.0 * filled / n : 0, 0, 'f', 1));
    }
    // Each string is both the WHERE condition and the label of its line.
    const char *numberConditions[] = {"nbsyll > 0", "nbanag > 0", "freq > 0", "nbrime > 1"};
    for (const char *c : numberConditions) {
        const double filled
            = scalar(QStringLiteral("SELECT COUNT(*) FROM dico WHERE %1").arg(QLatin1String(c))).toDouble();
        say(QStringLiteral("  %1: %2 (%3 %)")
                .arg(QLatin1String(c), -18)
                .arg(qint64(filled))
                .arg(n > 0 ? 100.0 * filled / n : 0, 0, 'f', 1));
    }
    // Counted by distinct lemma, unlike the share of the definition column above: a verb with
    // forty rows weighs as much as an adverb with one. A lemma counts as defined as soon as one of
    // its rows has a definition.
    const double lemmas = scalar(QStringLiteral("SELECT COUNT(DISTINCT lemme) FROM dico")).toDouble();
    const double defined
        = scalar(QStringLiteral("SELECT COUNT(DISTINCT lemme) FROM dico WHERE definition <> \"\"")).toDouble();
    say(QStringLiteral("  lemmas with a definition: %1 (%2 %)")
            .arg(qint64(defined))
            .arg(lemmas > 0 ? 100.0 * defined / lemmas : 0, 0, 'f', 1));
    say(QStringLiteral("anagrammes: %1 rows").arg(scalar(QStringLiteral("SELECT COUNT(*) FROM anagrammes"))));
    say(QStringLiteral("citations: %1 rows, %2 with an author")
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM citations")),
                 scalar(QStringLiteral("SELECT COUNT(*) FROM citations WHERE auteur <> \"\""))));
}

// The rows of the dictionary already in the data folder, for the figures
// of the database being replaced; empty when there is none.
std::vector<contentfigures::Row> existingRows(db::Connection &connection, const QString &database)
{
    std::vector<contentfigures::Row> rows;
    // The name is needed in two forms, as a string literal and as an identifier. For the literal,
    // backslashes are doubled before the quotes are escaped; in the other order the backslash
    // added before a quote would itself be doubled and the quote would end the literal.
    QString literal = database;
    literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    // Between backticks the only character to escape is the backtick itself, by doubling it.
    QString quoted = database;
    quoted.replace(u'`', QStringLiteral("``"));
    // Asks the catalogue first, so that a first run, with no dico to read, is an ordinary empty
    // result and not a failed SELECT.
    auto exists = connection.select(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                                   "table_schema = '%1' AND table_name = 'dico'")
                                        .arg(literal));
    if (!exists || exists->rowCount() == 0 || !exists->cell(0, 0) || QByteArray(exists->cell(0, 0)) == "0")
        return rows;
    // Conditions evaluated by the server and returned as extra columns, so the definitions
    // themselves need not be fetched.
    const QStringList traits = contentfigures::definitionConditions();
    auto rs = connection.select(QStringLiteral("SELECT ortho, lemme, cgram, PH, freq, synonyme, antonyme, approchant, "
                                               "%1 FROM `%2`.dico")
                                    .arg(traits.join(QLatin1String(", ")), quoted));
    if (!rs)
        return rows;
    // The text columns arrive as Windows-1252 bytes; NULL becomes an empty string.
    auto text = [&](int r, int c) {
        const char *v = rs->cell(r, c);
        return v ? db::codepage::fromWindows1252(v, qsizetype(strlen(v))) : QString();
    };
    // A condition comes back as the text "1" or "0"; NULL counts as false.
    auto flag = [&](int r, int c) {
        const char *v = rs->cell(r, c);
        return v && v[0] == '1';
    };
    rows.reserve(size_t(rs->rowCount()));
    for (int r = 0; r < rs->rowCount(); ++r) {
        // Cells are read by position: 0 to 7 are the columns named in the SELECT, 8 to 12 the
        // conditions in the order definitionConditions lists them. A change to either list has to
        // be followed here.
        contentfigures::Row row;
        row.ortho = text(r, 0);
        row.lemme = text(r, 1);
        row.cgram = text(r, 2);
        row.ph = text(r, 3);
        row.freq = text(r, 4).toDouble();
        row.synonyme = text(r, 5);
        row.antonyme = text(r, 6);
        row.approchant = text(r, 7);
        row.hasDefinition = flag(r, 8);
        row.hasSenseText = flag(r, 9);
        row.clippedHeader = flag(r, 10);
        row.strayMarkup = flag(r, 11);
        row.crossReferenceOnly = flag(r, 12);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives the new rows the same shape as existingRows gives the old ones, so that one measure serves
// both. They come from the builder's memory, without a query.
std::vector<contentfigures::Row> builtRows(const DictionaryBuilder &builder)
{
    std::vector<contentfigures::Row> rows;
    rows.reserve(builder.rows().size());
    for (const WordRow &w : builder.rows()) {
        contentfigures::Row row;
        row.ortho = w.ortho;
        row.lemme = w.lemme;
        row.cgram = w.cgram;
        row.ph = w.ph;
        row.freq = w.freq;
        row.synonyme = w.synonyme;
        row.antonyme = w.antonyme;
        row.approchant = w.approchant;
        // Sets from the definition's text the flags that existingRows gets from SQL conditions;
        // the two have to agree on their meaning for the before and after figures to be
        // comparable.
        contentfigures::readDefinition(row, builder.definitionOf(w));
        rows.push_back(std::move(row));
    }
    return rows;
}

// One word per line, the order of the file being the rank. Blank lines are skipped, and trimming
// also removes the carriage return of Windows line ends. An empty path or a file that does not
// open gives an empty list, without a message.
QStringList rankedWords(const QString &path)
{
    QStringList words;
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                words << QString::fromUtf8(line.trimmed());
    return words;
}

} // namespace

// Checks the options, builds the tables in memory, opens the connection, measures the old
// dictionary, replaces it, then writes the word index and the figures. Returns 2 for a wrong
// command line, 1 when a step fails and 0 on success; --index-only takes a short way out before
// anything is built.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds the dictionary database into a program folder, or into a dictionary server.\n"
                       "The server's user and password come from the group [lexiscan] of ~/.my.cnf."));
    parser.addHelpOption();
    const QCommandLineOption programDir(QStringLiteral("program-dir"),
                                        QStringLiteral("Program folder (holds data/ and share/)."),
                                        QStringLiteral("dir"));
    const QCommandLineOption workDir(QStringLiteral("work-dir"), QStringLiteral("Folder for the table files."),
                                     QStringLiteral("dir"));
    const QCommandLineOption aff(QStringLiteral("aff"), QStringLiteral("Affix file."), QStringLiteral("file"),
                                 QStringLiteral("/usr/share/hunspell/fr.aff"));
    const QCommandLineOption dic(QStringLiteral("dic"), QStringLiteral("Stem file."), QStringLiteral("file"),
                                 QStringLiteral("/usr/share/hunspell/fr.dic"));
    const QCommandLineOption thes(QStringLiteral("thesaurus"), QStringLiteral("Thesaurus file."),
                                  QStringLiteral("file"), QStringLiteral("/usr/share/mythes/thes_fr.dat"));
    const QCommandLineOption idx(QStringLiteral("articles-index"), QStringLiteral("Article index (.idx)."),
                                 QStringLiteral("file"), QStringLiteral("/usr/share/stardict/dic/XMLittre.idx"));
    const QCommandLineOption dict(QStringLiteral("articles"), QStringLiteral("Articles (.dict.dz)."),
                                  QStringLiteral("file"), QStringLiteral("/usr/share/stardict/dic/XMLittre.dict.dz"));
    // Has no default: left out, its path is empty and rankedWords returns no words.
    const QCommandLineOption freq(QStringLiteral("frequencies"),
                                  QStringLiteral("Ranked word list, most frequent first."), QStringLiteral("file"));
    // Only the exact value "split" is recognised further down; any other one means wide.
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("Physical layout of dico: wide (default) or split."),
                                    QStringLiteral("layout"), QStringLiteral("wide"));
    const QCommandLineOption homophones(QStringLiteral("homophones"),
                                        QStringLiteral("Homophone sets of a grammar checker (for the figures only)."),
                                        QStringLiteral("file"),
                                        QStringLiteral("/usr/lib/python3/dist-packages/grammalecte/fr/phonet_data.py"));
    const QCommandLineOption
        server(QStringLiteral("server"),
               QStringLiteral("Load the tables into this dictionary server instead of a program folder: host, "
                              "host:port, [IPv6]:port or a socket path."),
               QStringLiteral("address"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Database to replace on the server (default dictionnaire)."),
                                      QStringLiteral("name"), QStringLiteral("dictionnaire"));
    const QCommandLineOption
        indexOnly(QStringLiteral("index-only"),
                  QStringLiteral("Only make the word index (data/dictionnaire/%1) of the program folder's dictionary.")
                      .arg(db::wordindex::fileName()));
    parser.addOptions(
        {programDir, workDir, aff, dic, thes, idx, dict, freq, layout, homophones, server, database, indexOnly});
    // Ends the program by itself on --help or an unknown option, so the code below sees only
    // options that were declared.
    parser.process(app);
    db::ServerSettings serverSettings;
    if (parser.isSet(server)) {
        QString reason;
        if (!db::ServerSettings::parseAddress(parser.value(server), serverSettings, &reason)) {
            say(QStringLiteral("--server: %1").arg(reason));
            return 2;
        }
        serverSettings.database = parser.value(database);
        if (serverSettings.database.isEmpty()) {
            say(QStringLiteral("--database: the name is empty"));
            return 2;
        }
    } else if (!parser.isSet(programDir)) {
        say(QStringLiteral("--program-dir or --server is required"));
        return 2;
    }
    // Stays empty when only --server is given. With both options the tables go to the server, and
    // the program folder only determines the default work folder.
    const QString program = parser.isSet(programDir) ? QDir(parser.value(programDir)).absolutePath() : QString();
    // Meaningful only with a program folder; both places that use it are reached only when there
    // is one.
    const QString indexPath = program + QStringLiteral("/data/dictionnaire/") + db::wordindex::fileName();
    if (parser.isSet(indexOnly)) {
        if (program.isEmpty()) {
            say(QStringLiteral("--index-only needs --program-dir"));
            return 2;
        }
        // The default arguments hold paths relative to the current folder. They are pointed at the
        // program folder, so the tool can be started from anywhere: with /opt/p, "=./data" becomes
        // "=/opt/p/data".
        QStringList args;
        for (QString a : db::Connection::defaultServerArguments()) {
            a.replace(QLatin1String("=./"), QStringLiteral("=%1/").arg(program));
            args << a;
        }
        db::Connection connection;
        connection.setServerArguments(args);
        connection.setShowHourglass(false);
        QString error;
        try {
            // The lock comes before the opening, so that the tables are not opened while another
            // program holds the folder. An error from either step ends the run before the index is
            // touched.
            DataFolderLock::acquire(DataFolderLock::dataFolderOf(args));
            connection.open();
        } catch (const db::DatabaseError &e) {
            say(QStringLiteral("error: %1").arg(e.message()));
            return 1;
        }
        // Started after the opening, so the time shown is that of the index alone.
        QElapsedTimer timer;
        timer.start();
        if (!wordindexwriter::write(connection, indexPath, &error)) {
            say(QStringLiteral("error: %1").arg(error));
            return 1;
        }
        say(QStringLiteral("Word index written to %1 in %2 s.")
                .arg(indexPath)
                .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
        return 0;
    }
    // Lives until main returns, because the writer may use its path up to then; its destructor
    // removes the folder and its contents.
    QTemporaryDir temporaryWork;
    // An explicit --work-dir wins. A run with only a server uses the temporary folder; otherwise
    // the work folder lies beside the program folder, so /opt/p works in /opt/dictionary-work.
    const QString work = parser.isSet(workDir) ? QDir(parser.value(workDir)).absolutePath()
        : program.isEmpty()                    ? temporaryWork.path()
                                               : QDir(program).absoluteFilePath(QStringLiteral("../dictionary-work"));

    // Covers the whole run, from the building of the tables to the last figures.
    QElapsedTimer timer;
    timer.start();
    DictionaryBuilder builder;
    builder.setProgress([&](const QString &text) { say(QStringLiteral("  ") + text); });
    DictionaryBuilder::Sources sources;
    sources.affixFile = parser.value(aff);
    sources.dicFile = parser.value(dic);
    sources.thesaurusFile = parser.value(thes);
    sources.articleIndexFile = parser.value(idx);
    sources.articleDataFile = parser.value(dict);
    sources.frequencyFile = parser.value(freq);
    say(QStringLiteral("Building the dictionary tables..."));
    QString error;
    // The tables are built completely before any connection exists, so a missing or unreadable
    // source that makes the build fail leaves the present dictionary as it was.
    if (!builder.build(sources, &error)) {
        say(QStringLiteral("error: %1").arg(error));
        return 1;
    }

    db::Connection connection;
    QStringList args;
    if (serverSettings.isSet()) {
        // The tables travel from this machine's table files.
        connection.setServer(serverSettings);
        connection.setAllowLocalFiles(true);
        say(QStringLiteral("Loading the database into %1 on the server %2...")
                .arg(serverSettings.database, serverSettings.describe()));
    } else {
        // Created beforehand, with any missing parent, for a program folder that has no data yet;
        // an existing folder is left alone.
        QDir().mkpath(program + QStringLiteral("/data"));
        for (QString a : db::Connection::defaultServerArguments()) {
            a.replace(QLatin1String("=./"), QStringLiteral("=%1/").arg(program));
            args << a;
        }
        connection.setServerArguments(args);
        say(QStringLiteral("Loading the database into %1/data/dictionnaire...").arg(program));
    }
    // Opens without a current database, since the target may not exist yet on a first run and
    // connecting to an unknown one is an error. This is why existingRows writes the database name
    // into its query.
    connection.setDatabase(QString());
    connection.setShowHourglass(false);
    try {
        // A program reading this data folder must not see the tables while
        // they are rewritten (and the other way round). A server guards
        // its own files.
        if (!serverSettings.isSet())
            DataFolderLock::acquire(DataFolderLock::dataFolderOf(args));
        connection.open();
    } catch (const db::DatabaseError &e) {
        say(QStringLiteral("error: %1").arg(e.message()));
        return 1;
    }
    // In a program folder the name is fixed; --database counts only together with --server.
    const QString target = serverSettings.isSet() ? serverSettings.database : QStringLiteral("dictionnaire");
    // Has to be read before the writer replaces the tables, as the old figures cannot be had
    // afterwards.
    const std::vector<contentfigures::Row> previous = existingRows(connection, target);
    const std::vector<QStringList> homophoneSets = contentfigures::readHomophoneSets(parser.value(homophones));
    const QStringList ranked = rankedWords(parser.value(freq));
    // Stays without a value on a first run, which the report below receives as a null pointer. Old
    // and new rows are measured against the same homophone sets and ranked words, so a difference
    // comes from the dictionary alone.
    std::optional<contentfigures::Figures> before;
    if (!previous.empty())
        before = contentfigures::measure(previous, homophoneSets, ranked);
    DatabaseWriter writer(connection, work,
                          parser.value(layout) == QLatin1String("split") ? DatabaseWriter::Layout::Split
                                                                         : DatabaseWriter::Layout::Wide);
    writer.setDatabaseName(target);
    if (!writer.write(builder, &error)) {
        say(QStringLiteral("error: %1").arg(error));
        return 1;
    }
    // The index file lies in the program folder, so a server gets none, and the split layout does
    // without it too. It is made from the tables just loaded, hence after the writer.
    if (!serverSettings.isSet() && parser.value(layout) != QLatin1String("split")) {
        say(QStringLiteral("Writing the word index..."));
        if (!wordindexwriter::write(connection, indexPath, &error)) {
            say(QStringLiteral("error: %1").arg(error));
            return 1;
        }
    }
    say(QStringLiteral("Summary:"));
    summarize(connection);
    say(QStringLiteral("  article index entries rejected (another word's article): %1")
            .arg(builder.rejectedHeadwords()));
    // Measured on the builder's rows, so the builder has to keep them until here, after the writer
    // has used them.
    const contentfigures::Figures after = contentfigures::measure(builtRows(builder), homophoneSets, ranked);
    for (const QString &line : contentfigures::report(before ? &*before : nullptr, after))
        say(line);
    connection.close();
    say(QStringLiteral("Done in %1 s.").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}
