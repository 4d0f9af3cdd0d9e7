#include "settingsfilewriter.h"

#include "profilefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFileWriter {

namespace {

using Reason = ProfileError::Reason;

Reason reasonOf(int error, Reason otherwise)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Reason::DiskFull;
    case EROFS: return Reason::ReadOnlyFileSystem;
    case EACCES:
    case EPERM: return otherwise == Reason::Unknown ? Reason::FolderNotWritable : otherwise;
    case ENOENT:
    case ENOTDIR: return Reason::NoFolder;
    case EISDIR: return Reason::IsFolder;
    default: return otherwise;
    }
}

[[noreturn]] void fail(int error, Reason otherwise = Reason::Unknown)
{
    throw ProfileError(reasonOf(error, otherwise));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Closes the descriptor keeping the first error in errno.
bool closeKeepingError(int fd, bool ok)
{
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok)
        errno = saved;
    return ok && closed;
}

} // namespace

void write(const QString &path, const QByteArray &bytes)
{
    const QFileInfo link(path);
    // A link is followed to the file it names, which is the one replaced.
    const QString target = link.exists() ? link.canonicalFilePath()
        : link.isSymLink()               ? link.symLinkTarget()
                                         : link.absoluteFilePath();
    const QByteArray targetName = QFile::encodeName(target);

    struct stat existing
    {
    };
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            throw ProfileError(Reason::IsFolder);
        if (!S_ISREG(existing.st_mode))
            throw ProfileError(Reason::Unreadable);
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(targetName.constData(), W_OK) != 0)
            throw ProfileError(Reason::ReadOnly);
    }
    const QFileInfo targetInfo(target);
    if (!QFileInfo(targetInfo.absolutePath()).isDir())
        throw ProfileError(Reason::NoFolder);

    // A new file beside the old one, made with the mode a new file gets.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() + u'.'
                                      + QString::number(QRandomGenerator::global()->generate(), 36));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        fail(errno, Reason::FolderNotWritable);
    bool ok = true;
    if (exists) {
        // The old file's owner (only a privileged user can give it back),
        // then its mode, which a change of owner may have cut.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            // Not allowed: the file becomes this user's.
        }
        ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = closeKeepingError(fd, ok);
    if (ok && ::rename(temporary.constData(), targetName.constData()) == 0)
        return;
    const int error = errno;
    ::unlink(temporary.constData());
    fail(error);
}

} // namespace SettingsFileWriter
