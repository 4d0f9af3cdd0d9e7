/*
 * Stores pixmaps that callers address by the index AddMasked returned, and emits changed after
 * each addition so that users can fetch their pictures again.
 */
#include "imagelist.h"

#include <QImage>

namespace controls {

ImageList::ImageList(QObject *parent)
    : QObject(parent)
{
}

int ImageList::AddMasked(const QImage &image, const QColor &maskColor)
{
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = maskColor.rgb();
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            // Forcing the alpha to full makes this a comparison of colour alone, since rgb() gives
            // an opaque mask: 0x80FF00FF matches 0xFFFF00FF.
            if ((line[x] | 0xFF000000u) == mask && qAlpha(line[x]) != 0)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    m_images.append(QPixmap::fromImage(masked));
    emit changed();
    return int(m_images.size()) - 1;
}

// An index out of range, such as -1, gives a null pixmap, which icon turns into an empty icon.
QPixmap ImageList::pixmap(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QPixmap();
}

QIcon ImageList::icon(int index) const
{
    const QPixmap p = pixmap(index);
    return p.isNull() ? QIcon() : QIcon(p);
}

} // namespace controls
