/*
 * Loads the preview plug-in and fills public function pointers that callers use directly, each
 * named after its export. It also builds the text that sets up a new sheet.
 */
#include "previewbinding.h"

#include "pluginloader.h"

#include <QCoreApplication>
#include <QLibrary>

TDocRtf::TDocRtf(const QString &folder)
{
    pluginloader::guarded(QCoreApplication::applicationName(), [&] {
        // The library is stored before resolveAll runs, because that method dereferences
        // m_library.
        m_library.reset(pluginloader::load(QStringLiteral("Printlet"), folder));
        if (m_library)
            resolveAll();
        // not there: no message, no entry
    });
}

// Only the library object goes: the plug-in stays loaded until the process
// ends, as windows it made may still exist.
TDocRtf::~TDocRtf() = default;

void TDocRtf::resolveAll()
{
    // The generic lambda takes each entry with its own function type. The compiler does not check
    // the name string: a misspelt one just leaves its entry null.
    const auto resolve = [this](auto &entry, const char *name) { pluginloader::resolve(*m_library, entry, name); };
    resolve(CreateApercus, "CreateApercus");
    resolve(CreateIncApercus, "CreateIncApercus");
    resolve(DestroyApercus, "DestroyApercus");
    resolve(ShowApercus, "ShowApercus");
    resolve(ShowIncApercus, "ShowIncApercus");
    resolve(DrawInPreview, "DrawInPreview");
    resolve(DrawInPreviewAll, "DrawInPreviewAll");
    resolve(DrawAdd, "DrawAdd");
    resolve(DrawClear, "DrawClear");
    resolve(SetNbPrint, "SetNbPrint");
    resolve(AutoBegin, "AutoBegin");
    resolve(RenderRTFFile, "RenderRTFFile");
    resolve(RenderForm, "RenderForm");
    resolve(RenderRTFStream, "RenderRTFStream");
}

QString TDocRtf::StartupScript(int height, int width)
{
    // Height comes first and is used as given, while 85 is taken off the width: 600 and 1000 give
    // HEIGHT|600 and WIDTH|915. Commands are separated by CR LF, with none after the last.
    return QStringLiteral("HEIGHT|%1|Pixel|False\r\nWIDTH|%2|Pixel|False\r\nBEGINDOC\r\nPAPERCOLOR|$00FFFFFF\r\nPAGE|"
                          "500|500|500|500")
        .arg(height)
        .arg(width - 85);
}
