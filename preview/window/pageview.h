#pragma once

#include <QAbstractScrollArea>
#include <functional>

class PageStore;
class QPainter;

// Shows the current page of a page store at a zoom, on a coloured
// background with the sheet's shadow and frame, and an optional layer drawn
// over the page in the store's unit.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum ZoomState { zsZoomOther, zsZoomToWidth, zsZoomToHeight, zsZoomToFit };

    explicit PageView(PageStore &store, QWidget *parent = nullptr);

    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    ZoomState zoomState() const { return m_zoomState; }
    void setZoomState(ZoomState state);

    void setBackground(const QColor &color);
    QColor background() const { return m_background; }
    void setFrameWidth(int w) { m_frameWidth = w; }
    void setShadowWidth(int w) { m_shadowWidth = w; }

    bool annotation() const { return m_annotation; }
    void setAnnotation(bool on);
    // Draws the layer over a shown page; the painter is in the store's unit.
    std::function<void(QPainter &)> annotationPainter;

    // The sheet's rectangle in the viewport.
    QRect pageRect() const;

signals:
    void zoomChanged();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void wheelEvent(QWheelEvent *) override;

private:
    QSizeF pagePixels() const; // at 100 %
    void updateZoomFromState();
    void updateScrollBars();

    PageStore &m_store;
    int m_zoom = 100;
    ZoomState m_zoomState = zsZoomToWidth;
    QColor m_background;
    int m_frameWidth = 2;
    int m_shadowWidth = 4;
    bool m_annotation = false;
    static constexpr int kMargin = 10;
};
