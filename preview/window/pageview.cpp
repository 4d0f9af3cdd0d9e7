/*
 * Shows the store's current page in a scrolling viewport and turns keys and wheel movements into
 * page changes, scrolling or zoom. A zoom is either a fixed percentage or a fit mode, which is
 * worked out again when the pages or the viewport change. The page size in pixels and the zoom
 * give the scroll ranges and the sheet's rectangle, on which painting is based.
 */
#include "pageview.h"

#include "pagestore.h"
#include "units.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

PageView::PageView(PageStore &store, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_store(store)
    , m_background(palette().color(QPalette::Window))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_store, &PageStore::pagesChanged, this, [this] {
        updateZoomFromState();
        viewport()->update();
    });
}

QSizeF PageView::pagePixels() const
{
    QSizeF paper = m_store.paperSizeHiMetric();
    // Page numbers start at 1 but the store's index at 0. Without a valid current page the store's
    // paper size is used.
    const int current = m_store.currentPageNo();
    if (current >= 1 && current <= m_store.pageCount())
        paper = m_store.pageSize(current - 1);
    return HiMetricToDots(paper, logicalDpiX());
}

void PageView::setZoom(int percent)
{
    percent = std::clamp(percent, 1, 1000);
    // Leaving a fit mode counts as a change even at the same percentage, so that listeners can
    // update what they show.
    const bool changed = percent != m_zoom || m_zoomState != zsZoomOther;
    m_zoom = percent;
    m_zoomState = zsZoomOther;
    updateScrollBars();
    viewport()->update();
    if (changed)
        emit zoomChanged();
}

void PageView::setZoomState(ZoomState state)
{
    m_zoomState = state;
    updateZoomFromState();
    viewport()->update();
    emit zoomChanged();
}

// Recomputes the percentage in a fit mode, and the scroll ranges in every mode. It does not emit
// zoomChanged, so a resize changes the zoom silently.
void PageView::updateZoomFromState()
{
    const QSizeF page = pagePixels();
    if (m_zoomState != zsZoomOther && !page.isEmpty()) {
        const double w = std::max(1, viewport()->width() - 2 * kMargin - m_shadowWidth);
        const double h = std::max(1, viewport()->height() - 2 * kMargin - m_shadowWidth);
        double z = 100;
        if (m_zoomState == zsZoomToWidth)
            z = w / page.width() * 100;
        else if (m_zoomState == zsZoomToHeight)
            z = h / page.height() * 100;
        else
            z = std::min(w / page.width(), h / page.height()) * 100;
        // Truncating keeps the page from outgrowing the space. A viewport 520 wide leaves 520 - 20
        // - 4 = 496; a page of 794 pixels gives 62.47, hence 62 %.
        m_zoom = std::clamp(int(z), 1, 1000);
    }
    updateScrollBars();
}

void PageView::setBackground(const QColor &color)
{
    m_background = color;
    viewport()->update();
}

void PageView::setAnnotation(bool on)
{
    m_annotation = on;
    viewport()->update();
}

QRect PageView::pageRect() const
{
    const QSizeF size = pagePixels() * (m_zoom / 100.0);
    const int w = int(std::round(size.width())), h = int(std::round(size.height()));
    int x = kMargin - horizontalScrollBar()->value();
    int y = kMargin - verticalScrollBar()->value();
    // A sheet smaller than the viewport is centred: with 600 pixels and a sheet of 492, 88 are
    // free and x becomes 10 + 44 = 54. Otherwise the scroll position decides.
    const int freeW = viewport()->width() - w - 2 * kMargin;
    if (freeW > 0)
        x = kMargin + freeW / 2;
    const int freeH = viewport()->height() - h - 2 * kMargin;
    if (freeH > 0)
        y = kMargin + freeH / 2;
    return QRect(x, y, w, h);
}

void PageView::updateScrollBars()
{
    const QSizeF size = pagePixels() * (m_zoom / 100.0);
    const int w = int(size.width()) + 2 * kMargin + m_shadowWidth;
    const int h = int(size.height()) + 2 * kMargin + m_shadowWidth;
    // The range is the part that does not fit, so it is 0 when the whole sheet is visible.
    horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_background);
    const QRect r = pageRect();
    p.fillRect(r.translated(m_shadowWidth, m_shadowWidth), m_store.shadowColor());
    p.fillRect(r, m_store.paperColor());
    const int current = m_store.currentPageNo();
    if (current >= 1 && current <= m_store.pageCount()) {
        const PageStore::Page &page = m_store.page(current - 1);
        p.save();
        // Keeps drawing that reaches beyond the sheet off the background.
        p.setClipRect(r);
        PageStore::playPage(p, page, r);
        p.restore();
        if (m_annotation && annotationPainter) {
            p.save();
            p.setClipRect(r);
            p.translate(r.topLeft());
            // The store's unit to view pixels.
            const double s = r.width() / m_store.fromHiMetric(page.size.width());
            p.scale(s, r.height() / m_store.fromHiMetric(page.size.height()));
            annotationPainter(p);
            p.restore();
        }
    }
    if (m_frameWidth > 0) {
        QPen pen(m_store.borderColor(), m_frameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The rectangle grows by half the frame width, so the frame lies outside the sheet and
        // covers none of it.
        p.drawRect(
            QRectF(r).adjusted(-m_frameWidth / 2.0, -m_frameWidth / 2.0, m_frameWidth / 2.0, m_frameWidth / 2.0));
    }
}

void PageView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateZoomFromState();
}

void PageView::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    emit doubleClicked();
}

void PageView::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        m_store.setCurrentPageNo(m_store.currentPageNo() + (e->key() == Qt::Key_PageDown ? 1 : -1));
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void PageView::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // In a fit mode the step starts from the fitted percentage, and setZoom then ends that
        // mode.
        setZoom(m_zoom + (e->angleDelta().y() > 0 ? 10 : -10));
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    // When the page fits, minimum and maximum are both 0, so each turn of the wheel is at an end
    // and changes the page.
    const bool atEnd = e->angleDelta().y() < 0 ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
    if (atEnd) {
        const int before = m_store.currentPageNo();
        m_store.setCurrentPageNo(before + (e->angleDelta().y() < 0 ? 1 : -1));
        // An unchanged number means the store did not move, and the event goes on to normal
        // scrolling. After a move forward the new page starts at its top, after a move back at its
        // bottom.
        if (m_store.currentPageNo() != before) {
            bar->setValue(e->angleDelta().y() < 0 ? bar->minimum() : bar->maximum());
            return;
        }
    }
    QAbstractScrollArea::wheelEvent(e);
}
