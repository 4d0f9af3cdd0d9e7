// The interface description reader and applier on the program's main
// window: any bytes are decoded and parsed as a description, whose
// instructions are applied to the window's controls. Pictures are named
// relative to the source folder, so the shipped ones load.

#include "fuzzapp.h"
#include "mainwindow.h"
#include "parserinterface.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {
QTemporaryDir *folder = nullptr;
TPendForm *window = nullptr;
TParserInterface *parser = nullptr;
int applied = 0;

void makeWindow()
{
    delete window;
    window = new TPendForm(nullptr, folder->filePath(QStringLiteral("Lexiscan.ini")));
    parser->SetObj(window);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzApp::start(argc, argv);
    folder = new QTemporaryDir;
    parser = new TParserInterface;
    makeWindow();
    QDir::setCurrent(QStringLiteral(LEXISCAN_SOURCE_DIR));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A new window now and then, so that what earlier inputs set does not
    // pile up for ever.
    if (++applied % 200 == 0)
        makeWindow();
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
