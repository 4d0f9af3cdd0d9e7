// Builds the dictionary database `dictionnaire` into a program folder from
// the lexical packages installed on this machine.
#include "databasewriter.h"
#include "dictionarybuilder.h"

#include <connection.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

namespace {

void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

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
    const char *textColumns[] = {"lemme", "cgram", "genre", "PH", "definition", "etymologie", "expression",
                                 "synonyme", "approchant", "homonyme", "antonyme", "mot"};
    for (const char *c : textColumns) {
        const double filled =
            scalar(QStringLiteral("SELECT COUNT(*) FROM dico WHERE %1 <> \"\"").arg(QLatin1String(c))).toDouble();
        say(QStringLiteral("  %1 filled: %2 (%3 %)")
                .arg(QLatin1String(c), -11)
                .arg(qint64(filled))
                .arg(n > 0 ? 100.0 * filled / n : 0, 0, 'f', 1));
    }
    const char *numberConditions[] = {"nbsyll > 0", "nbanag > 0", "freq > 0", "nbrime > 1"};
    for (const char *c : numberConditions) {
        const double filled =
            scalar(QStringLiteral("SELECT COUNT(*) FROM dico WHERE %1").arg(QLatin1String(c))).toDouble();
        say(QStringLiteral("  %1: %2 (%3 %)")
                .arg(QLatin1String(c), -18)
                .arg(qint64(filled))
                .arg(n > 0 ? 100.0 * filled / n : 0, 0, 'f', 1));
    }
    const double lemmas = scalar(QStringLiteral("SELECT COUNT(DISTINCT lemme) FROM dico")).toDouble();
    const double defined =
        scalar(QStringLiteral("SELECT COUNT(DISTINCT lemme) FROM dico WHERE definition <> \"\"")).toDouble();
    say(QStringLiteral("  lemmas with a definition: %1 (%2 %)")
            .arg(qint64(defined))
            .arg(lemmas > 0 ? 100.0 * defined / lemmas : 0, 0, 'f', 1));
    say(QStringLiteral("anagrammes: %1 rows").arg(scalar(QStringLiteral("SELECT COUNT(*) FROM anagrammes"))));
    say(QStringLiteral("citations: %1 rows, %2 with an author")
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM citations")),
                 scalar(QStringLiteral("SELECT COUNT(*) FROM citations WHERE auteur <> \"\""))));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the dictionary database into a program folder."));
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
                                  QStringLiteral("file"),
                                  QStringLiteral("/usr/share/stardict/dic/XMLittre.dict.dz"));
    const QCommandLineOption freq(QStringLiteral("frequencies"),
                                  QStringLiteral("Ranked word list, most frequent first."), QStringLiteral("file"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("Physical layout of dico: wide (default) or split."),
                                    QStringLiteral("layout"), QStringLiteral("wide"));
    parser.addOptions({programDir, workDir, aff, dic, thes, idx, dict, freq, layout});
    parser.process(app);
    if (!parser.isSet(programDir)) {
        say(QStringLiteral("--program-dir is required"));
        return 2;
    }
    const QString program = QDir(parser.value(programDir)).absolutePath();
    const QString work = parser.isSet(workDir) ? QDir(parser.value(workDir)).absolutePath()
                                               : QDir(program).absoluteFilePath(QStringLiteral("../dictionary-work"));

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
    if (!builder.build(sources, &error)) {
        say(QStringLiteral("error: %1").arg(error));
        return 1;
    }

    QDir().mkpath(program + QStringLiteral("/data"));
    db::Connection connection;
    QStringList args;
    for (QString a : db::Connection::defaultServerArguments()) {
        a.replace(QLatin1String("=./"), QStringLiteral("=%1/").arg(program));
        args << a;
    }
    connection.setServerArguments(args);
    connection.setDatabase(QString());
    connection.setShowHourglass(false);
    say(QStringLiteral("Loading the database into %1/data/dictionnaire...").arg(program));
    try {
        connection.open();
    } catch (const db::DatabaseError &e) {
        say(QStringLiteral("error: %1").arg(e.message()));
        return 1;
    }
    DatabaseWriter writer(connection, work,
                          parser.value(layout) == QLatin1String("split") ? DatabaseWriter::Layout::Split
                                                                         : DatabaseWriter::Layout::Wide);
    if (!writer.write(builder, &error)) {
        say(QStringLiteral("error: %1").arg(error));
        return 1;
    }
    say(QStringLiteral("Summary:"));
    summarize(connection);
    connection.close();
    say(QStringLiteral("Done in %1 s.").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}
