#include "singleinstance.h"

#include "programpaths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

namespace {

const QByteArray kActivate = "activate\n";

// The socket lives next to the lock in the user's runtime folder, out of
// other users' reach; a path too long for a local socket falls back to a
// name in the shared temporary folder.
QString socketName(const QString &key)
{
    const QString path = QDir(ProgramPaths::runtimeDirectory()).absoluteFilePath(key + QStringLiteral(".socket"));
    return path.toLocal8Bit().size() < 100 ? path : key;
}

} // namespace

SingleInstance::SingleInstance(const QString &programFile, QObject *parent)
    : QObject(parent)
    , m_key(keyFor(programFile))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::keyFor(const QString &programFile)
{
    QFileInfo info(programFile);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = info.absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(path.toLower().toUtf8(), QCryptographicHash::Sha1).toHex();
    // Per user: another user's instance is not this user's.
    return QStringLiteral("lexiscan-%1-").arg(uint(::getuid())) + QString::fromLatin1(hash.left(24));
}

bool SingleInstance::tryToBecomePrimary()
{
    m_lock = std::make_unique<QLockFile>(
        QDir(ProgramPaths::runtimeDirectory()).absoluteFilePath(m_key + QStringLiteral(".lock")));
    // Only a lock whose process has died counts as stale, whatever its age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        // A lock that cannot even be written (the runtime folder is not
        // this user's) must not keep the program from starting: it then
        // runs without the check.
        const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        if (heldByAnother)
            return false;
    }
    m_server = new QLocalServer(this);
    // A socket left by a process that died would block listening.
    QLocalServer::removeServer(socketName(m_key));
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(socketName(m_key));
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("activate"))
                    emit activationRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

bool SingleInstance::activatePrimary(int timeoutMs)
{
    // The first process may hold the lock without listening yet.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketName(m_key));
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(kActivate);
            const bool sent = socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
            socket.waitForDisconnected(200);
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}
