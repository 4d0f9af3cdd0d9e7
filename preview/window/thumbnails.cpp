/*
 * Lists a store's pages as numbered blank sheets and draws the real pictures only when they come
 * into view. Rebuilding fills the list and resets the drawn flags; each paint then draws the
 * undrawn pages in sight before the list paints itself. The store is kept by pointer between the
 * two, so it must outlive any painting of this list.
 */
#include "thumbnails.h"

#include "pagestore.h"

#include <QPainter>
#include <QSignalBlocker>

Thumbnails::Thumbnails(const QColor &background, const QColor &frame, QWidget *parent)
    : QListWidget(parent)
    , m_frame(frame)
{
    setFixedWidth(82);
    setIconSize(QSize(56, 80));
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QListWidget { background: %1; border: none; }").arg(background.name()));
}

void Thumbnails::rebuild(const PageStore &store)
{
    // Blocks this widget's signals only; the model's still reach the view, which keeps its layout
    // up to date.
    const QSignalBlocker block(this);
    if (m_store == &store && m_pagesVersion == store.pagesVersion() && m_paper == store.paperColor()
        && count() == store.pageCount()) {
        setCurrentRow(store.currentPageNo() - 1);
        return;
    }
    clear();
    m_store = &store;
    m_pagesVersion = store.pagesVersion();
    m_paper = store.paperColor();
    // The cached sheets carry the old paper colour.
    m_blank.clear();
    m_drawn = QList<bool>(store.pageCount(), false);
    for (int i = 0; i < store.pageCount(); ++i)
        addItem(new QListWidgetItem(blankIcon(pictureSize(i)), QString::number(i + 1)));
    setCurrentRow(store.currentPageNo() - 1);
    viewport()->update();
}

QSize Thumbnails::pictureSize(int index) const
{
    QSizeF size = m_store->pageSize(index);
    // Only the proportions count: a 210 x 297 page becomes 56 x 79 within 56 x 80.
    size.scale(QSizeF(iconSize()), Qt::KeepAspectRatio);
    return size.toSize().expandedTo(QSize(2, 2));
}

QPixmap Thumbnails::sheet(const QSize &size, const PageStore::Page *page) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(m_paper);
    {
        // The inner scope ends the painter before the image is converted.
        QPainter p(&image);
        if (page) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            PageStore::playPage(p, *page, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        p.setPen(m_frame);
        // A one-pixel outline reaches one pixel past its rectangle's width and height, hence the
        // -1.
        p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    }
    return QPixmap::fromImage(image);
}

QIcon Thumbnails::blankIcon(const QSize &size)
{
    auto found = m_blank.constFind(size);
    if (found != m_blank.constEnd())
        return *found;
    const QIcon icon(sheet(size, nullptr));
    m_blank.insert(size, icon);
    return icon;
}

void Thumbnails::drawVisiblePages()
{
    if (!m_store)
        return;
    const QRect visible = viewport()->rect();
    // Probes the middle of the top edge; if no item lies there, the scan starts at the first page.
    const QModelIndex first = indexAt(visible.topLeft() + QPoint(visible.width() / 2, 1));
    for (int i = first.isValid() ? first.row() : 0; i < count() && i < m_drawn.size(); ++i) {
        const QRect place = visualItemRect(item(i));
        if (place.top() > visible.bottom())
            break;
        if (m_drawn[i] || !place.intersects(visible))
            continue;
        // Pages added since the list was made are listed at the next rebuild.
        if (i >= m_store->pageCount())
            break;
        // Set before the icon changes, as that change requests another paint.
        m_drawn[i] = true;
        const PageStore::Page page = m_store->page(i);
        item(i)->setIcon(QIcon(sheet(pictureSize(i), &page)));
    }
}

void Thumbnails::paintEvent(QPaintEvent *event)
{
    drawVisiblePages();
    QListWidget::paintEvent(event);
}
