#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// A MariaDB server of a test's own: its data folder in a folder of the test,
// reached on a loopback port and a socket there, with the user "lexiscan"
// (password "secret", every right) and "lecteur" (password "lu", the right
// to read the database "dictionnaire" only). The server dies with its
// owner: on destruction, and through the kernel when the test process dies
// first.
class PrivateServer
{
public:
    // The server program (Debian's mariadb-server-core), empty when it is
    // not installed.
    static QString serverProgram();
    // Why the tests of a shared server cannot run in this build, or empty.
    static const char *unusableReason();

    explicit PrivateServer(const QString &folder);
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // Makes the data folder with the system tables and the two users.
    bool create(QString *error);
    // Makes a certificate authority and a certificate for 127.0.0.1; the
    // next start offers TLS with it.
    bool makeCertificates(QString *error);
    // Starts the server and waits until it takes connections. The first
    // start picks a free port, later starts keep it.
    bool start(QString *error);
    // Options added at the next start, such as "--sql-mode=ANSI_QUOTES".
    void setExtraArguments(const QStringList &arguments) { m_extraArguments = arguments; }
    // A clean shutdown, or an abrupt end.
    void stop();
    void kill();
    bool isRunning() const;
    qint64 processId() const { return m_process ? m_process->processId() : 0; }

    int port() const { return m_port; }
    QString socket() const;
    QString folder() const { return m_folder; }
    QString dataFolder() const;
    QString certificateAuthority() const;
    QString log() const;

    // Writes HOME/.my.cnf with the group [lexiscan] for this user (and
    // what extra holds, lines of "option=value").
    static bool writeOptionFile(const QString &home, const QString &user, const QString &password,
                                const QStringList &extra = {});

private:
    bool startOn(int port, QString *error);

    QString m_folder;
    int m_port = 0;
    bool m_tls = false;
    QStringList m_extraArguments;
    std::unique_ptr<QProcess> m_process;
};
