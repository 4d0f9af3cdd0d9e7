// The picture loader: the input is a file whose kind (bmp, ico, png, emf,
// wmf), which the loader takes from the file name, is told by its first
// bytes when they are those of a kind, else by the first byte's value; so a
// file of one kind is also tried under the names of the others.

#include "fuzzapp.h"
#include "pictureloader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir *folder = nullptr;

QString kind(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith(QByteArray("\0\0\1\0", 4)))
        return QStringLiteral("ico");
    if (bytes.startsWith(QByteArray("\1\0\0\0", 4)) && bytes.mid(40, 4) == " EMF")
        return QStringLiteral("emf");
    if (bytes.startsWith("\xd7\xcd\xc6\x9a") || bytes.startsWith(QByteArray("\1\0\x09\0", 4))
        || bytes.startsWith(QByteArray("\2\0\x09\0", 4)))
        return QStringLiteral("wmf");
    const char *const kinds[] = {"bmp", "ico", "png", "emf", "wmf"};
    return QString::fromLatin1(kinds[bytes.isEmpty() ? 0 : uchar(bytes[0]) % std::size(kinds)]);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzApp::start(argc, argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzApp::bytes(data, size);
    const QString file = folder->filePath(QStringLiteral("picture.") + kind(bytes));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(bytes);
    }
    PictureLoader::load(file);
    return 0;
}
