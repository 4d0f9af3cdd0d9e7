// The start-up and closing steps of the two plug-in bindings.
#include "mainwindow.h"

#include "plugins/interfacebinding.h"
#include "plugins/previewbinding.h"
#include "programpaths.h"

#include <QCoreApplication>
#include <QResizeEvent>

// Start-up step 7: an embedded preview on the "Information" page shows the
// information document.
void TPendForm::startEmbeddedPreview()
{
    m_previewBinding = new TDocRtf();
    TDocRtf &p = *m_previewBinding;
    if (!p.CreateIncApercus)
        return;
    m_embeddedPreview = p.CreateIncApercus(tsInfo);
    if (p.DrawClear)
        p.DrawClear(m_embeddedPreview);
    if (p.DrawInPreviewAll) {
        // The pages of the page control get their size when the window is
        // first shown; lay the control out now, so that the sheet takes the
        // size the page will have.
        QResizeEvent layOut(pcGenerale->size(), pcGenerale->size());
        QCoreApplication::sendEvent(pcGenerale, &layOut);
        const QWidget *page = pcGenerale->currentWidget() ? pcGenerale->currentWidget() : tsInfo;
        const QString script = TDocRtf::StartupScript(page->height(), page->width());
        p.DrawInPreviewAll(m_embeddedPreview, reinterpret_cast<const char16_t *>(script.utf16()));
    }
    if (p.RenderRTFFile)
        p.RenderRTFFile(m_embeddedPreview, u"./LexiscanV3.rtf");
    if (p.DrawInPreviewAll)
        p.DrawInPreviewAll(m_embeddedPreview, u"\r\nENDDOC");
    if (p.ShowIncApercus)
        p.ShowIncApercus(m_embeddedPreview);
}

// Start-up step 8: the interface plug-in applies "Lexiscan.xml" from the
// folder of the program's files. A description that cannot be read ends
// the start-up.
void TPendForm::applyInterfaceDescription()
{
    ::applyInterfaceDescription(this, QStringLiteral("Skinlet"), ProgramPaths::programDirectory());
}

// FormClose: destroys the embedded preview.
void TPendForm::destroyEmbeddedPreview()
{
    if (m_previewBinding && m_previewBinding->DestroyApercus && m_embeddedPreview)
        m_previewBinding->DestroyApercus(m_embeddedPreview);
    m_embeddedPreview = 0;
}

// FormDestroy: frees the preview binding.
void TPendForm::freePreviewBinding()
{
    delete m_previewBinding;
    m_previewBinding = nullptr;
}
