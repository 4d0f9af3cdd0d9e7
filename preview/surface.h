#pragma once

#include "drawstate.h"
#include "units.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>

// A drawing surface: the open page of the page store or, when no page is
// open, a scratch device on which drawing leaves no trace. Coordinates and
// pen widths are in the store's unit; the painter maps them to the
// recording unit (hundredths of a millimetre).
class Surface
{
public:
    Surface();
    ~Surface();
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    // Starts painting on the device (a page's picture), or on the scratch
    // device when it is null.
    void attach(QPaintDevice *device, double unitsPerInch);
    void detach();
    bool isPage() const { return m_onPage; }

    // Re-maps later drawing to another unit.
    void setUnitsPerInch(double unitsPerInch);
    double unitsPerInch() const { return m_upi; }

    DrawState state;
    QPoint penPos;
    // Set once a raster operation other than a copy has touched the surface.
    bool usedRasterOps = false;

    void moveTo(int x, int y) { penPos = {x, y}; }
    void lineTo(int x, int y);
    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void roundRect(int x1, int y1, int x2, int y2, int w, int h);
    void textOut(int x, int y, const QString &text);
    void textRotate(int x, int y, const QString &text, int tenthsOfDegree);
    void drawImage(const QRectF &target, const QImage &image);
    // Plays a recorded drawing of the given size (in its own coordinates)
    // into the target rectangle.
    void drawPicture(const QRectF &target, const QPicture &picture, const QSizeF &size);

    // The painter, in the store's unit.
    QPainter &painter() { return m_painter; }

    // A Qt font for the drawing font at a height of pixelSize units.
    static QFont makeFont(const DrawFont &font, double pixelSize);

private:
    void preparePen();
    void prepareShape();
    QRectF shapeRect(int x1, int y1, int x2, int y2) const;
    void noteRasterOp();

    // The font of the text drawn last, kept for the next text in the same
    // font (a page of a table draws hundreds).
    struct TextFont
    {
        DrawFont font;
        double pixelSize = -1;
        QFont qfont;
        QFontMetricsF metrics{QFont()};
    };
    const TextFont &textFont(const DrawFont &font, double pixelSize);

    QPainter m_painter;
    QImage m_scratch;
    TextFont m_textFont;
    double m_upi = kHiMetricPerInch;
    bool m_onPage = false;
};
