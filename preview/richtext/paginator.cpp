#include "paginator.h"

#include "pagestore.h"
#include "script/conversions.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

struct LineBox
{
    double top;
    double bottom;
    int position;
    bool breakBefore;
    int block;
};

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
            const double top = br.top() + line.y();
            lines.push_back({top, top + line.height(), block.position() + line.textStart(), breakBefore && i == 0, block.blockNumber()});
        }
        if (count == 0 && br.height() > 0)
            lines.push_back({br.top(), br.bottom(), block.position(), breakBefore, block.blockNumber()});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LineBox &a, const LineBox &b) { return a.top < b.top; });
    return lines;
}

// Draws the blocks of a document without frames (no table) whose lines lie
// in lines[first, last): each block's own layout, clipped to the slice.
void drawBlocks(QPainter &painter, QTextDocument &document, const std::vector<LineBox> &lines, size_t first,
                size_t last, const QRectF &clip)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    painter.setPen(Qt::black);
    int previous = -1;
    for (size_t i = first; i < last; ++i) {
        if (lines[i].block == previous)
            continue;
        previous = lines[i].block;
        const QTextBlock block = document.findBlockByNumber(previous);
        const QBrush background = block.blockFormat().background();
        if (background.style() != Qt::NoBrush)
            painter.fillRect(layout->blockBoundingRect(block) & clip, background);
        block.layout()->draw(&painter, QPointF(0, 0), {}, clip);
    }
}

} // namespace

int Paginator::DrawRichText(PageStore &store, const QRectF &rect, QTextDocument &document, int pageLimit, int &startPos)
{
    // Lay out in screen pixels; one pixel is 1/dpi inch on paper.
    const double dpi = ScreenDpi();
    const QRectF r = rect.normalized() == rect ? rect : QRectF();
    const double widthPx = store.toHiMetric(rect.width()) / 2540.0 * dpi;
    const double heightPx = store.toHiMetric(rect.height()) / 2540.0 * dpi;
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
        const QRectF clip(0, pageTop, widthPx, std::max(sliceHeight, lines[next].bottom - pageTop));
        painter.setClipRect(clip, Qt::IntersectClip);
        if (simple) {
            drawBlocks(painter, document, lines, next, end, clip);
        } else {
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            context.palette.setColor(QPalette::Text, Qt::black);
            document.documentLayout()->draw(&painter, context);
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
