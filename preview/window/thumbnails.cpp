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
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QListWidget { background: %1; border: none; }").arg(background.name()));
}

void Thumbnails::rebuild(const PageStore &store)
{
    const QSignalBlocker block(this);
    clear();
    const QSize box = iconSize();
    for (int i = 0; i < store.pageCount(); ++i) {
        const PageStore::Page &page = store.page(i);
        QSizeF size = page.size;
        size.scale(QSizeF(box), Qt::KeepAspectRatio);
        QImage image(size.toSize().expandedTo(QSize(2, 2)), QImage::Format_RGB32);
        image.fill(store.paperColor());
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            PageStore::playPage(p, page, QRectF(QPointF(0, 0), QSizeF(image.size())));
            p.setPen(m_frame);
            p.drawRect(image.rect().adjusted(0, 0, -1, -1));
        }
        addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(i + 1)));
    }
    setCurrentRow(store.currentPageNo() - 1);
}
