// The settings file reader: any bytes as the settings file, read as the
// program reads it at start (every section and key, the window's controls,
// the game list, the window's place).

#include "formsettings.h"
#include "fuzzapp.h"
#include "mainwindow.h"
#include "profilefile.h"
#include "windowplace.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir *folder = nullptr;
TPendForm *window = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzApp::start(argc, argv);
    folder = new QTemporaryDir;
    window = new TPendForm(nullptr, folder->filePath(QStringLiteral("window.ini")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("Lexiscan.ini"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const ProfileFile file(path);
    for (const QString &section : file.sections()) {
        for (const QString &key : file.keys(section)) {
            file.readString(section, key, QString());
            file.readInteger(section, key, 0);
            file.readBool(section, key, false);
        }
    }
    FormSettings::read(file, window->components(), [](int, bool) {});
    FormSettings::readGameList(file);
    windowplace::read(file, 12, 4);
    return 0;
}
