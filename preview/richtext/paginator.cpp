#include "paginator.h"

#include "pagestore.h"
#include "units.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace {

struct LineBox
{
    double top; // where a page starting with this line starts
    double bottom;
    int position;
    bool breakBefore;
    int block;
    int line; // the line's index in its block's layout
    double rowBorder; // first line of a table row: the border above the row
};

// A first line of a table cell starts its page at the top of the cell's
// row, its border included, so that a page break does not cut the row's
// top border; the page before it ends there.
void raiseToRowTop(QAbstractTextDocumentLayout *, const QTextBlock &block, double &top, double &border)
{
    QTextTable *table = QTextCursor(block).currentTable();
    if (!table)
        return;
    const QTextTableCell cell = table->cellAt(block.position());
    if (!cell.isValid() || cell.firstPosition() != block.position())
        return;
    const QTextTableFormat format = table->format();
    const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
    const double padding
        = cellFormat.hasProperty(QTextFormat::TableCellTopPadding) ? cellFormat.topPadding() : format.cellPadding();
    top -= padding + format.border() + block.blockFormat().topMargin();
    if (cell.row() == 0) {
        // The table's outer border, with a pixel to spare; there is no row
        // above it to close on the page before.
        top -= format.border() + 1;
        return;
    }
    border = format.border();
}

std::vector<LineBox> collectLines(QTextDocument &document)
{
    std::vector<LineBox> lines;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    bool breakPending = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *tl = block.layout();
        if (!tl)
            continue;
        const QRectF br = layout->blockBoundingRect(block);
        const QTextBlockFormat format = block.blockFormat();
        const bool breakBefore = breakPending || (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        breakPending = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
        const int count = tl->lineCount();
        for (int i = 0; i < count; ++i) {
            const QTextLine line = tl->lineAt(i);
            double top = br.top() + line.y();
            double border = 0;
            if (i == 0)
                raiseToRowTop(layout, block, top, border);
            lines.push_back({top, br.top() + line.y() + line.height(), block.position() + line.textStart(),
                             breakBefore && i == 0, block.blockNumber(), i, border});
        }
        if (count == 0 && br.height() > 0) {
            double top = br.top();
            double border = 0;
            raiseToRowTop(layout, block, top, border);
            lines.push_back({top, br.bottom(), block.position(), breakBefore, block.blockNumber(), -1, border});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LineBox &a, const LineBox &b) { return a.top < b.top; });
    return lines;
}

// Draws the lines lines[first, last) of a document, each on its own, so that
// nothing of the lines of other pages is drawn: a clip hides them on paper
// but not from the text of a PDF. With backgrounds set, also the
// backgrounds of their blocks (a document without frames, whose blocks are
// drawn by nothing else).
void drawLines(QPainter &painter, QTextDocument &document, const std::vector<LineBox> &lines, size_t first, size_t last,
               const QRectF &clip, bool backgrounds)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    painter.setPen(Qt::black);
    int previous = -1;
    QPointF origin;
    for (size_t i = first; i < last; ++i) {
        const QTextBlock block = document.findBlockByNumber(lines[i].block);
        if (lines[i].block != previous) {
            previous = lines[i].block;
            const QRectF bounds = layout->blockBoundingRect(block);
            // Where the block's layout has its origin in the document.
            origin = bounds.topLeft();
            const QBrush background = block.blockFormat().background();
            if (backgrounds && background.style() != Qt::NoBrush)
                painter.fillRect(bounds & clip, background);
        }
        if (lines[i].line >= 0)
            block.layout()->lineAt(lines[i].line).draw(&painter, origin);
    }
}

// A paint engine that hands everything but text on to another painter: the
// frames of a document (table borders, backgrounds, pictures) are drawn by
// its layout through it, and the text line by line.
class WithoutTextEngine : public QPaintEngine
{
public:
    explicit WithoutTextEngine(QPainter &target)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_target(target)
        , m_base(target.worldTransform())
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &changed) override
    {
        const DirtyFlags dirty = changed.state();
        if (dirty & DirtyPen)
            m_target.setPen(changed.pen());
        if (dirty & DirtyBrush)
            m_target.setBrush(changed.brush());
        if (dirty & DirtyBrushOrigin)
            m_target.setBrushOrigin(changed.brushOrigin());
        if (dirty & DirtyBackground)
            m_target.setBackground(changed.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            m_target.setBackgroundMode(changed.backgroundMode());
        if (dirty & DirtyTransform)
            m_target.setWorldTransform(changed.transform() * m_base);
        if (dirty & DirtyHints)
            m_target.setRenderHints(changed.renderHints());
        if (dirty & DirtyOpacity)
            m_target.setOpacity(changed.opacity());
    }
    void drawPath(const QPainterPath &path) override { m_target.drawPath(path); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            m_target.drawPolyline(points, count);
        else
            m_target.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawRects(const QRectF *rects, int count) override { m_target.drawRects(rects, count); }
    void drawLines(const QLineF *lines, int count) override { m_target.drawLines(lines, count); }
    void drawEllipse(const QRectF &rect) override { m_target.drawEllipse(rect); }
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &source) override
    {
        m_target.drawPixmap(r, pixmap, source);
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &source, Qt::ImageConversionFlags flags) override
    {
        m_target.drawImage(r, image, source, flags);
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &offset) override
    {
        m_target.drawTiledPixmap(r, pixmap, offset);
    }
    void drawTextItem(const QPointF &, const QTextItem &) override { }

private:
    QPainter &m_target;
    const QTransform m_base;
};

class WithoutTextDevice : public QPaintDevice
{
public:
    explicit WithoutTextDevice(QPainter &target)
        : m_engine(target)
        , m_device(target.device())
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        if (!m_device)
            return QPaintDevice::metric(metric);
        switch (metric) {
        case PdmWidth: return m_device->width();
        case PdmHeight: return m_device->height();
        case PdmWidthMM: return m_device->widthMM();
        case PdmHeightMM: return m_device->heightMM();
        case PdmNumColors: return m_device->colorCount();
        case PdmDepth: return m_device->depth();
        case PdmDpiX: return m_device->logicalDpiX();
        case PdmDpiY: return m_device->logicalDpiY();
        case PdmPhysicalDpiX: return m_device->physicalDpiX();
        case PdmPhysicalDpiY: return m_device->physicalDpiY();
        case PdmDevicePixelRatio: return int(m_device->devicePixelRatio());
        case PdmDevicePixelRatioScaled: return int(m_device->devicePixelRatio() * devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    mutable WithoutTextEngine m_engine;
    QPaintDevice *m_device;
};

} // namespace

int Paginator::DrawRichText(PageStore &store, const QRectF &rect, QTextDocument &document, int pageLimit, int &startPos)
{
    // Lay out in screen pixels; one pixel is 1/dpi inch on paper.
    const double dpi = ScreenDpi();
    const QRectF r = rect.normalized() == rect ? rect : QRectF();
    const double widthPx = HiMetricToDots(store.toHiMetric(rect.width()), dpi);
    const double heightPx = HiMetricToDots(store.toHiMetric(rect.height()), dpi);
    if (!(widthPx >= 1.0) || !(heightPx >= 1.0) || r.isNull())
        return 0; // no room for a line: no progress is possible

    document.setDocumentMargin(0);
    document.setTextWidth(widthPx);
    document.documentLayout()->documentSize(); // lays the whole text out
    const std::vector<LineBox> lines = collectLines(document);

    size_t next = 0;
    while (next < lines.size() && lines[next].position < startPos)
        ++next;
    if (next >= lines.size()) {
        startPos = -1;
        return 0;
    }

    const double unitsPerPx = store.unitsPerInch() / dpi;
    // Without tables or other frames each block can be drawn on its own,
    // which keeps a page's cost independent of the document's length.
    const bool simple = document.rootFrame()->childFrames().isEmpty();
    int pages = 0;
    while (true) {
        const double pageTop = lines[next].top;
        const double pageBottom = pageTop + heightPx;
        size_t end = next + 1; // the first line always goes on the page
        while (end < lines.size() && lines[end].bottom <= pageBottom && !lines[end].breakBefore)
            ++end;
        const double sliceBottom = end < lines.size() ? std::max(lines[end].top, pageTop) : pageBottom;
        const double sliceHeight = std::min(sliceBottom, pageBottom) - pageTop;

        QPainter &painter = store.surface().painter();
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.translate(rect.topLeft());
        painter.scale(unitsPerPx, unitsPerPx);
        painter.translate(0, -pageTop);
        // The border above the next page's first row closes this page's table.
        const double closingBorder = end < lines.size() ? lines[end].rowBorder : 0.0;
        const QRectF clip(0, pageTop, widthPx, std::max(sliceHeight + closingBorder, lines[next].bottom - pageTop));
        painter.setClipRect(clip, Qt::IntersectClip);
        if (simple) {
            drawLines(painter, document, lines, next, end, clip, true);
        } else {
            // The layout draws the frames, without text (it would draw the
            // lines of other pages too), then the page's lines are drawn.
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            context.palette.setColor(QPalette::Text, Qt::black);
            painter.save();
            {
                WithoutTextDevice frames(painter);
                QPainter framePainter(&frames);
                document.documentLayout()->draw(&framePainter, context);
            }
            painter.restore();
            drawLines(painter, document, lines, next, end, clip, false);
        }
        painter.restore();
        ++pages;

        if (end >= lines.size()) {
            startPos = -1;
            break;
        }
        startPos = lines[end].position;
        if ((pageLimit > 0 && pages >= pageLimit) || store.state() != PageStore::Creating)
            break;
        store.startNewPage();
        if (store.state() != PageStore::Creating)
            break;
        next = end;
    }
    return pages;
}
