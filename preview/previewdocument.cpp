/*
 * Loads rich text and lays it out onto the pages of the store, either as a document of its own or
 * within one the caller has started. The store's signals tie in the script interpreter, whose
 * overlay lines run at each page end. A flag held during layout turns away a second rendering
 * requested by an event or handler meanwhile.
 */
#include "previewdocument.h"

#include "richtext/paginator.h"
#include "rtfreader.h"
#include "script/conversions.h"

#include <QFile>
#include <QPicture>
#include <QScopedValueRollback>
#include <QStringEncoder>

PreviewDocument::PreviewDocument(QObject *parent)
    : QObject(parent)
    , m_interpreter(m_store, m_setup, this)
{
    // Each document start sets this to 1, so another value must be set after the start to hold.
    connect(&m_store, &PageStore::beginDoc, this, [this] { FAutoBegin = 1; });
    connect(&m_store, &PageStore::endPage, this, [this] { m_interpreter.RunOverlayLines(); });
    for (QTextDocument *doc : {&m_richEdit1, &m_reBas})
        doc->setUndoRedoEnabled(false);
}

PreviewDocument::~PreviewDocument() = default;

void PreviewDocument::loadRichText(const QByteArray &data, QTextDocument &document)
{
    RtfReader::read(data, &document);
}

void PreviewDocument::RenderRichText()
{
    if (m_layingOut)
        return;
    FRichTextShown = true;
    emit richTextRendered();
    // The margins are hundredths of a millimetre, so the rectangle below is valid only in this
    // unit.
    m_store.setUnits(mmHiMetric);
    const QRectF rect(QPointF(m_setup.marginLeft, m_setup.marginTop),
                      QPointF(double(m_setup.pageWidth) - m_setup.marginRight,
                              double(m_setup.pageHeight) - m_setup.marginBottom));
    // Until the last page is stored, overlay lines run at page ends.
    const QScopedValueRollback layingOut(m_layingOut, true);
    // With 1 the text becomes a whole document, started here and ended below. Otherwise it goes
    // onto the caller's open page, and a fresh page follows it.
    if (FAutoBegin == 1)
        m_store.startDocument();
    // A failure in layout or in an idle handler must not skip the closing step below, which stores
    // the open page.
    try {
        int start = 0;
        Paginator::DrawRichText(m_store, rect, m_richEdit1, 0, start);
        emit idle();
    } catch (...) {
    }
    if (FAutoBegin == 1)
        m_store.endDocument();
    else
        m_store.startNewPage();
}

void PreviewDocument::RenderRTFStream(const QString &text)
{
    if (m_layingOut)
        return;
    showWait();
    showProgress();
    m_richEdit1.clear();
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
    loadRichText(bytes, m_richEdit1);
    setProgress(100);
    RenderRichText();
    hideWait();
}

void PreviewDocument::RenderRTFFile(const QString &fileName)
{
    if (m_layingOut)
        return;
    showWait();
    showProgress();
    m_richEdit1.clear();
    QFile file(fileName);
    // A file that cannot be read renders as an empty text.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    loadRichText(bytes, m_richEdit1);
    setProgress(100);
    RenderRichText();
    hideWait();
}

void PreviewDocument::renderRtfExtCommand(const QString &fileName, const QRectF &rect)
{
    // A separate document is used so that a command run during the main layout, such as an overlay
    // line, does not clear the text being laid out.
    m_reBas.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    loadRichText(file.readAll(), m_reBas);
    int start = 0;
    Paginator::DrawRichText(m_store, rect, m_reBas, 1, start);
}

void PreviewDocument::RenderFormPicture(const QPicture &picture, const QSize &pixelSize, int topOffset)
{
    QRectF rect(0, 0, m_store.paperWidth(), m_store.paperHeight());
    const double margin = m_store.fromHiMetric(1500);
    rect.adjust(margin, margin, -margin, -margin);
    // The offset is in screen pixels: 48 at 96 to the inch lowers the top by half an inch.
    rect.setTop(rect.top() + topOffset * m_store.unitsPerInch() / ScreenDpi());
    m_store.drawPictureFitted(rect, picture, QSizeF(pixelSize), true, false, false);
}
