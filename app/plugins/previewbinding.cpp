#include "previewbinding.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMessageBox>

std::function<void()> TDocRtf::showLoadWarning = [] {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    QStringLiteral("Erreur de chargement..."), QMessageBox::Ok);
    box.exec();
};

TDocRtf::TDocRtf(const QString &folder)
{
    try {
        const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
        auto library = std::make_unique<QLibrary>(dir + QStringLiteral("/Printlet"));
        if (!library->load()) {
            library->setFileName(QStringLiteral("Printlet"));
            if (!library->load())
                return; // not there: no message, no entry
        }
        m_library = library.release();
        resolveAll();
    } catch (...) {
        if (showLoadWarning)
            showLoadWarning();
    }
}

// The library object is kept: the plug-in stays loaded until the process
// ends, as windows it made may still exist.
TDocRtf::~TDocRtf() = default;

void TDocRtf::resolveAll()
{
    const auto resolve = [this](auto &entry, const char *name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(m_library->resolve(name));
    };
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
    return QStringLiteral("HEIGHT|%1|Pixel|False\r\nWIDTH|%2|Pixel|False\r\nBEGINDOC\r\nPAPERCOLOR|$00FFFFFF\r\nPAGE|500|500|500|500")
        .arg(height)
        .arg(width - 85);
}
