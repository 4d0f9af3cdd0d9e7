// The drawing-script interpreter through the plug-in's exported functions,
// as a host calls them: a preview window embedded in a host window, the
// overlay lines (the input's first line, run on each new page) and the
// script (the rest).

#include "fuzzapp.h"
#include "printlet_api.h"

#include <QWidget>

namespace {
QWidget *host = nullptr;
quintptr handle = 0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzApp::start(argc, argv);
    host = new QWidget;
    host->resize(640, 480);
    handle = CreateIncApercus(host);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzApp::text(data, size);
    const qsizetype firstLineEnd = input.indexOf(u'\n');
    const QString overlay = firstLineEnd < 0 ? QString() : input.left(firstLineEnd);
    const QString script = firstLineEnd < 0 ? input : input.mid(firstLineEnd + 1);

    DrawClear(handle);
    if (overlay.startsWith(u'@'))
        DrawAdd(handle, reinterpret_cast<const char16_t *>(overlay.mid(1).utf16()));
    DrawInPreviewAll(handle, reinterpret_cast<const char16_t *>(script.utf16()));
    return 0;
}
