// Each search mode's statement on a dictionary server reached through the
// loopback interface against the same statement on the embedded server, on
// the same tables: a private server (Debian's mariadbd) gets a copy of the
// program folder's dictionary files. Prints the median times, their ratio
// and the time to fetch the largest results.
//
//   bench_server --dir PROGRAM_FOLDER [--repeat N]
#include "../benchsupport.h"
#include "connection.h"
#include "privateserver.h"
#include "query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace search;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int repeat = 5;
    QString dir;
    // An option given last without its value is ignored, because both branches need a following
    // argument. A repeat count that is not a number reads as 0 and is raised to 1.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            dir = QDir(args[++i]).absolutePath();
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args[++i].toInt());
    }
    const QString tables = dir + QStringLiteral("/data/dictionnaire");
    // The folder is tested by itself because an empty one would turn the tables' path into an
    // absolute path from the file system's root. Exit code 2 stands for a wrong call or a missing
    // requirement, 1 for a failure while setting up or connecting.
    if (dir.isEmpty() || !QFileInfo(tables).isDir()) {
        std::fprintf(stderr, "usage: bench_server --dir PROGRAM_FOLDER [--repeat N]\n");
        return 2;
    }
    if (PrivateServer::serverProgram().isEmpty()) {
        std::fprintf(stderr, "mariadbd is not installed (mariadb-server-core)\n");
        return 2;
    }

    // Declared before the server object, hence destroyed after it: the folder that holds the
    // server's files outlives the object that uses them.
    QTemporaryDir temporary;
    PrivateServer server(temporary.filePath(QStringLiteral("server")));
    QDir().mkpath(server.folder());
    QString error;
    if (!server.create(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The same MyISAM files on both servers.
    QDir().mkpath(server.dataFolder() + QStringLiteral("/dictionnaire"));
    // The copies are made before the server starts, so it finds the tables in its data folder from
    // the beginning, and the program folder's own files are not the ones it works on.
    for (const QFileInfo &file : QDir(tables).entryInfoList(QDir::Files))
        QFile::copy(file.absoluteFilePath(), server.dataFolder() + QStringLiteral("/dictionnaire/") + file.fileName());
    if (!server.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    PrivateServer::writeOptionFile(temporary.filePath(QStringLiteral("home")), QStringLiteral("lexiscan"),
                                   QStringLiteral("secret"));
    // Changes the home folder for this process only, before either connection is opened, so that
    // what is looked up through HOME comes from the temporary option file and not from the user's
    // own settings.
    qputenv("HOME", QFile::encodeName(temporary.filePath(QStringLiteral("home"))));

    // Relative paths resolve from the program folder from here on. The folder was made absolute
    // while reading the arguments, so it keeps its meaning after the change.
    QDir::setCurrent(dir);
    db::Connection embedded;
    embedded.setServerArguments(db::Connection::defaultServerArguments());
    db::Connection remote;
    db::ServerSettings loopback;
    // A numeric address makes the client library connect over TCP; with the name localhost it
    // would take a Unix socket and the network path would not be measured.
    loopback.host = QStringLiteral("127.0.0.1");
    loopback.port = server.port();
    remote.setServer(loopback);
    bench::configure(embedded);
    bench::configure(remote);
    try {
        QElapsedTimer t;
        t.start();
        embedded.open();
        // Nanoseconds divided by 1e6 give milliseconds with their fraction, which whole elapsed
        // milliseconds would lose.
        const double embeddedConnect = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        remote.open();
        const double remoteConnect = double(t.nsecsElapsed()) / 1e6;
        std::printf("connect: embedded %.1f ms (server start included), loopback server %.1f ms\n\n", embeddedConnect,
                    remoteConnect);
    } catch (const db::DatabaseError &e) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(e.message()));
        return 1;
    }

    QList<QPair<QString, QString>> statements = bench::modeStatements();
    statements.append({QStringLiteral("whole dictionary"), QStringLiteral("SELECT * FROM dico;")});
    std::printf("%-34s %9s %13s %12s %7s\n", "statement (median)", "rows", "embedded ms", "server ms", "ratio");
    for (const auto &[label, sql] : statements) {
        // The handler is inside the loop, so a statement that fails prints its own line and the
        // following ones are still measured.
        try {
            int rowsEmbedded = 0, rowsRemote = 0;
            // Both servers run the same text the same number of times. The ratio is server time
            // over embedded time: 2 ms embedded and 3 ms on the server print 1.50. Differing row
            // counts are marked, since the two times would then not compare equal work.
            const double e = bench::medianMs(embedded, sql, repeat, &rowsEmbedded);
            const double r = bench::medianMs(remote, sql, repeat, &rowsRemote);
            std::printf("%-34s %9d %13.2f %12.2f %7.2f%s\n", qPrintable(label), rowsEmbedded, e, r, r / e,
                        rowsEmbedded == rowsRemote ? "" : "  (row counts differ!)");
        } catch (const db::DatabaseError &e) {
            std::printf("%-34s failed: %s\n", qPrintable(label), qPrintable(e.message()));
        }
    }
    // The client side is closed while its server still runs; only then is the server stopped.
    remote.close();
    server.stop();
    return 0;
}
