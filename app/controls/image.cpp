/*
 * Keeps the picture at full size and works out the shown pixmap from it again on each new picture
 * or resize, so repeated resizing does not pile up scaling losses.
 */
#include "image.h"

#include <QMouseEvent>

namespace controls {

Image::Image(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    showPicture();
}

void Image::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showPicture();
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void Image::showPicture()
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0) {
        setPixmap(m_picture);
        return;
    }
    // A picture that fits is shown at its own size, not enlarged; one of 400x200 in a 200x200 area
    // is shrunk to 200x100.
    if (m_picture.width() <= width() && m_picture.height() <= height())
        setPixmap(m_picture);
    else
        setPixmap(m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace controls
