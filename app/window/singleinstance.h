#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// Makes sure that one process per program file runs (for each user). The
// first process holds a lock file and listens on a local socket, both named
// after a hash of the program file's canonical path (compared without
// regard to case);
// a later process finds the lock taken, asks the first one to come to the
// front, and ends. A lock left by a process that died is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &programFile, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The name of the lock and of the socket for a program file.
    static QString keyFor(const QString &programFile);

    // True when this process is the first: it then holds the lock and
    // listens for the others.
    bool tryToBecomePrimary();
    // Asks the first process to bring its window to the front; false when
    // it could not be reached.
    bool activatePrimary(int timeoutMs = 3000);

signals:
    // Another process of the same program file was started.
    void activationRequested();

private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
