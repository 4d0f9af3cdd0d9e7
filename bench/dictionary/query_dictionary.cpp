// Runs statements on a program folder's dictionary and prints their rows,
// tab-separated (for EXPLAIN, counts and spot checks of the built data).
//   query_dictionary --dir PROGRAM_FOLDER STATEMENT...
#include <codepage.h>
#include <connection.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// Opens one connection to the folder's dictionary and runs the arguments as statements in order,
// printing a header line of column names and then the rows as UTF-8. The working folder stays as
// it is; the server's relative paths are rewritten instead. The first statement that throws ends
// the run with exit code 1, so those after it are not executed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString dir = QStringLiteral(".");
    // --dir is recognised only as the first argument; anywhere else it would be run as a
    // statement.
    if (args.size() >= 2 && args[0] == QLatin1String("--dir")) {
        dir = args[1];
        args = args.mid(2);
    }
    const QString root = QDir(dir).absolutePath();
    QStringList server;
    for (QString a : db::Connection::defaultServerArguments()) {
        // With the root /srv/app, an argument ending in "=./data" becomes "=/srv/app/data".
        // Arguments without "=./" pass unchanged.
        a.replace(QLatin1String("=./"), QLatin1Char('=') + root + QLatin1Char('/'));
        server << a;
    }
    db::Connection connection;
    connection.setServerArguments(server);
    connection.setShowHourglass(false);
    try {
        connection.open();
        for (const QString &sql : args) {
            auto rs = connection.select(sql);
            // A statement that yields no result set prints nothing, not even a header.
            if (!rs)
                continue;
            QStringList names;
            for (int c = 0; c < rs->columnCount(); ++c)
                names << rs->column(c).name;
            std::printf("%s\n", names.join(QLatin1Char('\t')).toUtf8().constData());
            for (int r = 0; r < rs->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs->columnCount(); ++c) {
                    const char *cell = rs->cell(r, c);
                    // A null cell is tested before strlen() and printed as the word NULL, which
                    // keeps it apart from an empty text.
                    cells << (cell ? db::codepage::fromWindows1252(cell, qsizetype(strlen(cell)))
                                   : QStringLiteral("NULL"));
                }
                std::printf("%s\n", cells.join(QLatin1Char('\t')).toUtf8().constData());
            }
        }
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "error: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
