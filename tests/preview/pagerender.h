#pragma once

#include "pagestore.h"

#include <QImage>
#include <QPainter>

// Renders a stored page to an image at a number of pixels per millimetre.
inline QImage renderPage(const PageStore &store, int index, double pxPerMm = 4.0)
{
    const PageStore::Page &page = store.page(index);
    const QSize size(qRound(page.size.width() / 100.0 * pxPerMm), qRound(page.size.height() / 100.0 * pxPerMm));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PageStore::playPage(p, page, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

inline bool isDark(QRgb c)
{
    return qGray(c) < 128;
}

// Number of pixels of a row range that are not white.
inline int inkIn(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++n;
    return n;
}
