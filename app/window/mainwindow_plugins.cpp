// The start-up and closing steps of the two plug-in bindings.
#include "mainwindow.h"

#include "plugins/interfacebinding.h"
#include "plugins/previewbinding.h"
#include "programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QTimer>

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
    // The document is laid out once the window is up (its pages then fill
    // in, the preview showing its progress).
    m_informationState = InformationState::Pending;
    QTimer::singleShot(0, this, [this] { guarded([this] { renderInformationDocument(); }); });
}

void TPendForm::renderInformationDocument()
{
    if (m_informationState != InformationState::Pending || !m_previewBinding || !m_embeddedPreview)
        return;
    TDocRtf &p = *m_previewBinding;
    const QString fileName = QStringLiteral("./LexiscanV3.rtf");
    const QFileInfo file(fileName);
    m_informationState = InformationState::Laying;
    if (p.ShowIncApercus)
        p.ShowIncApercus(m_embeddedPreview);
    if (file.size() > kMaxInformationBytes) {
        // Laying out grows faster than the document: a document of many
        // megabytes would hold the window for minutes.
        m_informationState = InformationState::TooLarge;
        const QString notice
            = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 Le document d'information "
                             "\\'ab %1\\'bb est trop grand (%2 Mo, au plus %3 Mo) : "
                             "il n'est pas affich\\'e9.\\par}")
                  .arg(QDir::toNativeSeparators(file.absoluteFilePath()),
                       QString::number(double(file.size()) / (1024 * 1024), 'f', 1).replace(u'.', u','),
                       QString::number(kMaxInformationBytes / (1024 * 1024)));
        if (p.RenderRTFStream)
            p.RenderRTFStream(m_embeddedPreview, reinterpret_cast<const char16_t *>(notice.utf16()));
    } else if (p.RenderRTFFile) {
        p.RenderRTFFile(m_embeddedPreview, reinterpret_cast<const char16_t *>(fileName.utf16()));
    }
    // The window may have been closed while the pages were laid out.
    if (!m_embeddedPreview)
        return;
    if (p.DrawInPreviewAll)
        p.DrawInPreviewAll(m_embeddedPreview, u"\r\nENDDOC");
    if (m_informationState == InformationState::Laying)
        m_informationState = InformationState::Shown;
    if (m_closeAfterInformation) {
        m_closeAfterInformation = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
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
