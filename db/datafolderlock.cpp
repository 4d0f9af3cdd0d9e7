#include "datafolderlock.h"

#include "databaseerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace DataFolderLock {

namespace {

// The folders this process holds, by canonical path, with their open
// descriptors (closing one would let the lock go).
QHash<QString, int> &heldFolders()
{
    static QHash<QString, int> folders;
    return folders;
}

// The process that holds a lock on the file, from the kernel's table of
// locks (0 when it does not tell).
qint64 lockHolder(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"
    const QByteArray device = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(qulonglong(st.st_ino));
    const qint64 self = ::getpid();
    // The file tells no size: read it to its end.
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "FLOCK")
            continue;
        const qint64 pid = fields.at(4).toLongLong();
        if (fields.at(5).compare(device, Qt::CaseInsensitive) == 0 && pid != self)
            return pid;
    }
    return 0;
}

} // namespace

QString dataFolderOf(const QStringList &serverArguments)
{
    const QString prefix = QStringLiteral("--datadir=");
    QString folder = QStringLiteral("./data");
    for (const QString &argument : serverArguments) {
        if (argument.startsWith(prefix))
            folder = argument.mid(prefix.size());
    }
    return folder;
}

QString heldMessage(const QString &dataFolder, qint64 holder)
{
    const QString by = holder > 0 ? QStringLiteral("un autre programme (processus %1)").arg(holder)
                                  : QStringLiteral("un autre programme");
    return QStringLiteral("Dictionnaire déjà utilisé : son dossier de données « %1 » est ouvert par %2.\n"
                          "Un dossier de données ne sert qu'à un programme à la fois. Fermez l'autre "
                          "programme, puis revenez dans cette fenêtre pour réessayer.")
        .arg(QDir::toNativeSeparators(dataFolder), by);
}

void acquire(const QString &dataFolder)
{
    const QFileInfo info(dataFolder);
    if (!info.isDir())
        return;
    const QString folder = info.canonicalFilePath();
    if (heldFolders().contains(folder))
        return;
    // The folder itself is locked: no file is made in it, and a read-only
    // folder can be locked too.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        const qint64 holder = error == EWOULDBLOCK ? lockHolder(fd) : 0;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw db::DatabaseError(heldMessage(folder, holder));
        return; // a file system without locks: the server decides
    }
    heldFolders().insert(folder, fd);
}

} // namespace DataFolderLock
