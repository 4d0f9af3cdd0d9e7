// The plug-in's exported functions. A preview handle is an id that maps back
// to a live preview window; a call with any other handle does nothing. No
// failure crosses back to the host.

#include "printlet_api.h"

#include "window/handles.h"
#include "window/previewwindow.h"

#include <QString>
#include <QWidget>

namespace {

// Reads the host's text up to its terminating zero into a QString that owns its characters, so
// nothing later in the call depends on the host's buffer. A null pointer becomes an empty string.
QString copyText(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

template <typename F> void withWindow(quintptr handle, F &&action)
{
    // An exception from the lookup or from the action ends here. The action does not run for an
    // unknown handle, so an export with a result must set its fallback value before the call.
    try {
        if (TApercus *window = PreviewHandles::find(handle))
            action(*window);
    } catch (...) {
    }
}

} // namespace

extern "C" {

quintptr CreateApercus()
{
    try {
        // The pointer is not kept here: the returned handle is the host's way back to the window.
        return (new TApercus(nullptr))->handle();
    } catch (...) {
        // A failed construction is reported as 0.
        return 0;
    }
}

quintptr CreateIncApercus(QWidget *host)
{
    try {
        return (new TApercus(host))->handle();
    } catch (...) {
        return 0;
    }
}

void DestroyApercus(quintptr handle)
{
    withWindow(handle, [](TApercus &w) {
        // The handle goes first, so a call that arrives while the window is closing no longer
        // finds it.
        PreviewHandles::remove(w.handle());
        w.close();
    });
}

int ShowApercus(quintptr handle)
{
    // Stays 0 when the handle is unknown or ShowModal() throws.
    int result = 0;
    withWindow(handle, [&result](TApercus &w) { result = w.ShowModal(); });
    return result;
}

int ShowIncApercus(quintptr handle)
{
    withWindow(handle, [](TApercus &w) { w.show(); });
    // The result is 0 whether or not a window was found.
    return 0;
}

void RenderRTFStream(quintptr handle, const char16_t *text)
{
    const QString copy = copyText(text);
    withWindow(handle, [&copy](TApercus &w) { w.document().RenderRTFStream(copy); });
}

void RenderRTFFile(quintptr handle, const char16_t *fileName)
{
    const QString copy = copyText(fileName);
    withWindow(handle, [&copy](TApercus &w) { w.document().RenderRTFFile(copy); });
}

void RenderForm(quintptr handle, QWidget *host, int topOffset)
{
    withWindow(handle, [host, topOffset](TApercus &w) { w.RenderForm(host, topOffset); });
}

void DrawInPreview(quintptr handle, const char16_t *line)
{
    const QString copy = copyText(line);
    withWindow(handle, [&copy](TApercus &w) { w.document().RunScriptLine(copy); });
}

void DrawInPreviewAll(quintptr handle, const char16_t *script)
{
    const QString copy = copyText(script);
    withWindow(handle, [&copy](TApercus &w) { w.document().RunScript(copy); });
}

void DrawAdd(quintptr handle, const char16_t *line)
{
    const QString copy = copyText(line);
    withWindow(handle, [&copy](TApercus &w) { w.document().DrawAdd(copy); });
}

void DrawClear(quintptr handle)
{
    withWindow(handle, [](TApercus &w) { w.document().DrawClear(); });
}

void SetNbPrint(quintptr handle, int copies)
{
    withWindow(handle, [copies](TApercus &w) { w.document().SetNbPrint(copies); });
}

void AutoBegin(quintptr handle, int flag)
{
    withWindow(handle, [flag](TApercus &w) { w.document().AutoBegin(flag); });
}

} // extern "C"
