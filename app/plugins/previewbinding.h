#pragma once

#include "printlet_api.h"

#include <QString>

#include <memory>

class QLibrary;
class QWidget;

// The program's binding to the print-preview plug-in "Printlet": loads the
// library (from the program's folder first) and looks up its fourteen
// exports (declared in printlet_api.h). An entry is null when the library or that export is missing;
// callers test an entry before calling it. Destroying the binding does not
// unload the library.
class TDocRtf
{
public:
    // A preview handle; 0 is none.
    using Handle = quintptr;
    using TCreateApercus = decltype(&::CreateApercus);
    using TCreateIncApercus = decltype(&::CreateIncApercus);
    using TDestroyApercus = decltype(&::DestroyApercus);
    using TShowApercus = decltype(&::ShowApercus);
    using TShowIncApercus = decltype(&::ShowIncApercus);
    using TRenderRTFStream = decltype(&::RenderRTFStream);
    using TRenderRTFFile = decltype(&::RenderRTFFile);
    using TRenderForm = decltype(&::RenderForm);
    using TDrawInPreview = decltype(&::DrawInPreview);
    using TDrawInPreviewAll = decltype(&::DrawInPreviewAll);
    using TDrawAdd = decltype(&::DrawAdd);
    using TDrawClear = decltype(&::DrawClear);
    using TSetNbPrint = decltype(&::SetNbPrint);
    using TAutoBegin = decltype(&::AutoBegin);

    // Loads "Printlet" from the given folder (the program's folder when
    // empty), then through the system's library search. A library that
    // cannot be loaded gives no message and no entry. A failure raised while
    // loading or resolving shows the warning "Erreur de chargement..."; the
    // entries resolved before it stay (the warning goes through
    // pluginloader, where tests take it).
    explicit TDocRtf(const QString &folder = QString());
    ~TDocRtf();
    TDocRtf(const TDocRtf &) = delete;
    TDocRtf &operator=(const TDocRtf &) = delete;

    bool isLoaded() const { return m_library != nullptr; }

    // The script that sizes the sheet after the host control (height and
    // width in pixels), begins a document, whitens the sheet and sets 5 mm
    // margins.
    static QString StartupScript(int height, int width);

    TCreateApercus CreateApercus = nullptr;
    TCreateIncApercus CreateIncApercus = nullptr;
    TDestroyApercus DestroyApercus = nullptr;
    TShowApercus ShowApercus = nullptr;
    TShowIncApercus ShowIncApercus = nullptr;
    TDrawInPreview DrawInPreview = nullptr;
    TDrawInPreviewAll DrawInPreviewAll = nullptr;
    TDrawAdd DrawAdd = nullptr;
    TDrawClear DrawClear = nullptr;
    TSetNbPrint SetNbPrint = nullptr;
    TAutoBegin AutoBegin = nullptr;
    TRenderRTFFile RenderRTFFile = nullptr;
    TRenderForm RenderForm = nullptr;
    TRenderRTFStream RenderRTFStream = nullptr;

private:
    void resolveAll();

    // Deleting it does not unload the library.
    std::unique_ptr<QLibrary> m_library;
};
