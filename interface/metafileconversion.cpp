/*
 * Runs the helper program once per picture, feeding the metafile to its standard input and
 * collecting SVG from its standard output. toSvg asks helperPath for the program, then polls the
 * process under a time and a size limit; a failure at any step gives an empty result. The path
 * chosen through setHelperPath lives in a function-local static and takes precedence over the
 * search.
 */
#include "metafileconversion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <dlfcn.h>

namespace MetafileConversion {

namespace {

const QString kHelperName = QStringLiteral("skinlet-metafile");

QString &chosenHelper()
{
    static QString path;
    return path;
}

bool isProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The folder of the shared library (or program) this code is linked into.
QString ownFolder()
{
    // Looking up the address of a function defined here gives the library that contains it, which
    // can lie in another folder than the running program.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&helperPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace

void setHelperPath(const QString &path)
{
    chosenHelper() = path;
}

QString helperPath()
{
    // A chosen path is returned without the isProgram check; a wrong one shows up in toSvg as a
    // failed start.
    if (!chosenHelper().isEmpty())
        return chosenHelper();
    const QString besideCode = ownFolder() + u'/' + kHelperName;
    if (isProgram(besideCode))
        return besideCode;
    const QString besideProgram = QCoreApplication::applicationDirPath() + u'/' + kHelperName;
    if (isProgram(besideProgram))
        return besideProgram;
    return {};
}

QByteArray toSvg(Kind kind, const QByteArray &data)
{
    const QString helper = helperPath();
    if (helper.isEmpty() || data.isEmpty())
        return {};
    QProcess process;
    process.setProgram(helper);
    process.setArguments({kind == Kind::Enhanced ? QStringLiteral("emf") : QStringLiteral("wmf")});
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(kTimeLimitMs))
        return {};
    process.write(data);
    // The helper reads until end of input, so it would keep waiting if this channel stayed open.
    process.closeWriteChannel();

    QByteArray svg;
    bool tooLarge = false;
    while (process.state() != QProcess::NotRunning) {
        const qint64 left = kTimeLimitMs - clock.elapsed();
        if (left <= 0)
            break;
        // Waits are at most 50 ms so that output is drained and measured regularly; at 2980 ms
        // elapsed the wait shrinks to 20 ms.
        process.waitForFinished(int(qMin<qint64>(left, 50)));
        svg += process.readAllStandardOutput();
        if (svg.size() > kMaxSvgBytes) {
            tooLarge = true;
            break;
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kTimeLimitMs);
        return {};
    }
    // Output can still be buffered when the process ends, so it is read once more and the size is
    // tested again.
    svg += process.readAllStandardOutput();
    if (tooLarge || svg.size() > kMaxSvgBytes || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return svg;
}

} // namespace MetafileConversion
