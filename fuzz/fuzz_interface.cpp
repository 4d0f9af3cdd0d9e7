// The interface description reader and applier on the program's main
// window: any bytes are decoded and parsed as a description, whose
// instructions are applied to the window's controls. Pictures are named
// relative to the source folder, so the shipped ones load.

#include "fuzzapp.h"
#include "mainwindow.h"
#include "parserinterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir *folder = nullptr;
TPendForm *window = nullptr;
TParserInterface *parser = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzApp::start(argc, argv);
    folder = new QTemporaryDir;
    // One window for the whole run, as the program has: what one input sets
    // stays for the next ones.
    window = new TPendForm(nullptr, folder->filePath(QStringLiteral("Lexiscan.ini")));
    parser = new TParserInterface;
    parser->SetObj(window);
    QDir::setCurrent(QStringLiteral(LEXISCAN_SOURCE_DIR));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = folder->filePath(QStringLiteral("description.xml"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    try {
        parser->LoadFromFile(file);
    } catch (const DescriptionError &) {
    }
    return 0;
}
