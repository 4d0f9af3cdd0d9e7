#pragma once

#include "controlbase.h"

#include <QLabel>
#include <QPixmap>

namespace controls {

// A picture area; the picture is drawn scaled into the area, keeping its
// proportions.
class Image : public QLabel
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Window)
    Q_PROPERTY(QPixmap Picture READ picture WRITE setPicture)

public:
    explicit Image(QWidget *parent = nullptr);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showPicture();

    QPixmap m_picture;
};

} // namespace controls
