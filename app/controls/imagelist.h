#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QVector>

namespace controls {

// A list of small pictures shared by controls (tab glyphs, sort glyphs).
class ImageList : public QObject
{
    Q_OBJECT

public:
    explicit ImageList(QObject *parent = nullptr);

    // Appends the image with the pixels of the mask colour made transparent;
    // returns its index.
    Q_INVOKABLE int AddMasked(const QImage &image, const QColor &maskColor);
    Q_INVOKABLE int Count() const { return int(m_images.size()); }

    // The image at the index, or a null pixmap when there is none.
    QPixmap pixmap(int index) const;
    QIcon icon(int index) const;

signals:
    void changed();

private:
    QVector<QPixmap> m_images;
};

} // namespace controls
