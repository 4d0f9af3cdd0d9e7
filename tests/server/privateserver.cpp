/*
 * Runs a throwaway MariaDB server as a child process for tests. The data folder is filled first,
 * by feeding SQL to the server program in bootstrap mode; only then can the server be started on
 * it, and certificates must be made before the start that is to offer TLS. Starting launches the
 * process and polls its log file, which also tells whether a port was taken, so another one can be
 * tried. The port that worked is kept for later starts. Failures come back as false, with the
 * reason in the caller's error string.
 */
#include "privateserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty one. create() reports both
// as missing, and log() can be polled before the server has written its log.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns false in each case, so that a caller can report and leave in one statement; error may be
// null.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// The server's output without its notes: what went wrong.
QString withoutNotes(const QByteArray &output)
{
    QStringList lines;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.contains("[Note]"))
            lines << QString::fromLocal8Bit(line);
    }
    return lines.join(u'\n');
}

// The server must not outlive the test, even one that crashes.
void dieWithParent()
{
    // This runs in the child between fork and exec, and the setting survives the exec. The kernel
    // sends the signal when the thread that started the process ends, so that thread must live as
    // long as the server is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Shared by the bootstrap run and the normal start, so that both work on the same data folder with
// the same storage settings.
QStringList commonArguments(const QString &dataFolder)
{
    // Temporary tables in a folder of its own: another program's clean-up
    // of the shared /tmp must not take them away in the middle of a query.
    const QString temporary = dataFolder + QStringLiteral("/../tmp");
    QDir().mkpath(temporary);
    // The server accepts --no-defaults only as its first argument. It keeps the machine's own
    // configuration files from changing the test.
    QStringList arguments{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dataFolder,
                          QStringLiteral("--tmpdir=") + QDir(temporary).absolutePath(),
                          QStringLiteral("--lc-messages-dir=/usr/share/mysql"),
                          QStringLiteral("--innodb-buffer-pool-size=8M"), QStringLiteral("--skip-log-bin"),
                          // Containers limit the kernel's asynchronous input and output; two servers
                          // starting at once (tests run in parallel) could fail there.
                          QStringLiteral("--innodb-use-native-aio=0")};
    // The server refuses to run as root unless that user is named explicitly, as happens in
    // containers.
    if (geteuid() == 0)
        arguments << QStringLiteral("--user=root");
    return arguments;
}

} // namespace

QString PrivateServer::serverProgram()
{
    // The usual places come first, because /usr/sbin is often not in the search path of an
    // ordinary user.
    for (const QString &path : {QStringLiteral("/usr/sbin/mariadbd"), QStringLiteral("/usr/sbin/mysqld")}) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QStandardPaths::findExecutable(QStringLiteral("mariadbd"));
}

PrivateServer::PrivateServer(const QString &folder)
    : m_folder(folder)
{
}

PrivateServer::~PrivateServer()
{
    // The abrupt end, not the clean one: a test that needs the data files shut down properly must
    // call stop() itself.
    kill();
}

QString PrivateServer::socket() const
{
    return m_folder + QStringLiteral("/server.sock");
}

QString PrivateServer::dataFolder() const
{
    return m_folder + QStringLiteral("/data");
}

QString PrivateServer::certificateAuthority() const
{
    return m_folder + QStringLiteral("/ca.pem");
}

QString PrivateServer::log() const
{
    // startOn() removes the file before each launch, so this is the text of the latest launch
    // only.
    return QString::fromLocal8Bit(readAll(m_folder + QStringLiteral("/server.log")));
}

bool PrivateServer::create(QString *error)
{
    const QString program = serverProgram();
    if (program.isEmpty())
        return fail(error, QStringLiteral("mariadbd is not installed"));
    QDir().mkpath(dataFolder());
    // The new data folder holds no databases yet, and the system table scripts need a current one
    // to create their tables in.
    QByteArray script = "CREATE DATABASE mysql;\nUSE mysql;\n";
    for (const char *file :
         {"/usr/share/mysql/mysql_system_tables.sql", "/usr/share/mysql/mysql_system_tables_data.sql"}) {
        const QByteArray part = readAll(QString::fromLatin1(file));
        if (part.isEmpty())
            return fail(error, QStringLiteral("%1 is missing").arg(QLatin1String(file)));
        script += part + '\n';
    }
    // The grant tables are read only after this, in bootstrap mode.
    script += "FLUSH PRIVILEGES;\n";
    for (const char *host : {"localhost", "127.0.0.1"}) {
        script += QByteArray("CREATE USER 'lexiscan'@'") + host + "' IDENTIFIED BY 'secret';\n";
        script += QByteArray("GRANT ALL ON *.* TO 'lexiscan'@'") + host + "';\n";
        script += QByteArray("CREATE USER 'lecteur'@'") + host + "' IDENTIFIED BY 'lu';\n";
        script += QByteArray("GRANT SELECT ON dictionnaire.* TO 'lecteur'@'") + host + "';\n";
    }
    QProcess bootstrap;
    bootstrap.setChildProcessModifier(dieWithParent);
    bootstrap.setProcessChannelMode(QProcess::MergedChannels);
    bootstrap.start(program, commonArguments(dataFolder()) << QStringLiteral("--bootstrap"));
    if (!bootstrap.waitForStarted(10000))
        return fail(error, QStringLiteral("mariadbd --bootstrap did not start"));
    bootstrap.write(script);
    // The end of the input is what ends the bootstrap run. Without it the server would wait for
    // more statements until the time limit below.
    bootstrap.closeWriteChannel();
    if (!bootstrap.waitForFinished(120000) || bootstrap.exitStatus() != QProcess::NormalExit
        || bootstrap.exitCode() != 0)
        return fail(error,
                    QStringLiteral("mariadbd --bootstrap failed (%1, exit code %2):\n")
                            .arg(QLatin1String(bootstrap.exitStatus() == QProcess::NormalExit ? "ended" : "crashed"))
                            .arg(bootstrap.exitCode())
                        + withoutNotes(bootstrap.readAll()));
    return true;
}

bool PrivateServer::makeCertificates(QString *error)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return fail(error, QStringLiteral("openssl is not installed"));
    // The working folder is m_folder, so the bare file names in the commands below are created and
    // found there.
    auto run = [&](const QStringList &arguments) {
        QProcess p;
        p.setWorkingDirectory(m_folder);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(openssl, arguments);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return fail(error,
                        QStringLiteral("openssl %1 failed: %2")
                            .arg(arguments.first(), QString::fromLocal8Bit(p.readAll())));
        return true;
    };
    m_tls = run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Lexiscan test authority",
                 "-keyout", "ca-key.pem", "-out", "ca.pem"})
        && run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server-key.pem", "-out",
                "server.csr"})
        && run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca-key.pem", "-CAcreateserial",
                "-days", "2", "-out", "server-cert.pem"});
    return m_tls;
}

bool PrivateServer::start(QString *error)
{
    if (isRunning())
        return true;
    // A restart tries only the port already in use by the test, so that connection settings made
    // earlier stay valid.
    if (m_port)
        return startOn(m_port, error);
    // A free port: the server says when the one tried is taken.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Ports 20000 to 59999.
        const int port = 20000 + int(QRandomGenerator::global()->bounded(40000));
        if (startOn(port, error)) {
            m_port = port;
            return true;
        }
        // Only a taken port is worth another attempt. After other failures a new port would not
        // help, and error already holds the reason.
        if (!log().contains(QLatin1String("Address already in use")))
            return false;
    }
    return false;
}

bool PrivateServer::startOn(int port, QString *error)
{
    // An old log would still contain "ready for connections" and make the loop below return before
    // the new server listens.
    QFile::remove(m_folder + QStringLiteral("/server.log"));
    QStringList arguments = commonArguments(dataFolder());
    arguments << QStringLiteral("--socket=") + socket() << QStringLiteral("--port=%1").arg(port)
              << QStringLiteral("--bind-address=127.0.0.1") << QStringLiteral("--skip-name-resolve")
              << QStringLiteral("--pid-file=") + m_folder + QStringLiteral("/server.pid")
              << QStringLiteral("--log-error=") + m_folder + QStringLiteral("/server.log");
    if (m_tls) {
        arguments << QStringLiteral("--ssl-ca=") + certificateAuthority()
                  << QStringLiteral("--ssl-cert=") + m_folder + QStringLiteral("/server-cert.pem")
                  << QStringLiteral("--ssl-key=") + m_folder + QStringLiteral("/server-key.pem");
    }
    // These come last because the server lets a later option override an earlier one of the same
    // name.
    arguments << m_extraArguments;
    // Replaces the QProcess of an earlier launch; start() gets here only when that one is no
    // longer running.
    m_process = std::make_unique<QProcess>();
    m_process->setChildProcessModifier(dieWithParent);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(serverProgram(), arguments);
    if (!m_process->waitForStarted(10000))
        return fail(error, QStringLiteral("mariadbd did not start"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        // Tested on each round, so a server that gives up at once is reported at once and not
        // after a minute.
        if (m_process->state() == QProcess::NotRunning)
            return fail(error, QStringLiteral("mariadbd stopped:\n") + log());
        if (log().contains(QLatin1String("ready for connections")))
            return true;
        QThread::msleep(50);
    }
    kill();
    return fail(error, QStringLiteral("mariadbd was not ready after a minute:\n") + log());
}

bool PrivateServer::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void PrivateServer::stop()
{
    if (!isRunning())
        return;
    // Sends SIGTERM, which the server takes as a request for an orderly shutdown. If that lasts
    // more than 30 seconds, it is killed.
    m_process->terminate();
    if (!m_process->waitForFinished(30000))
        kill();
}

void PrivateServer::kill()
{
    if (!isRunning())
        return;
    m_process->kill();
    // Waits for the process to be gone, so that its files and port are free when this returns.
    m_process->waitForFinished(10000);
}

bool PrivateServer::writeOptionFile(const QString &home, const QString &user, const QString &password,
                                    const QStringList &extra)
{
    QDir().mkpath(home);
    QFile file(home + QStringLiteral("/.my.cnf"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "[lexiscan]\nuser=" + user.toUtf8() + "\npassword=" + password.toUtf8() + '\n';
    for (const QString &line : extra)
        text += line.toUtf8() + '\n';
    file.write(text);
    // The file holds a password in plain text, so the group and others get no access.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

const char *PrivateServer::unusableReason()
{
    if (serverProgram().isEmpty())
        return "mariadbd (mariadb-server-core) is not installed";
#ifdef LEXISCAN_SANITIZED
    // The client library is opened with RTLD_DEEPBIND (it shares its
    // function names with the embedded server's), which the sanitizers'
    // runtime refuses; the plain build runs these tests.
    return "the sanitizers' runtime cannot open the client library (RTLD_DEEPBIND)";
#else
    // An empty string and not a null pointer, because the caller reads the first character to tell
    // whether there is a reason.
    return "";
#endif
}
