/*
 * Turns drawing calls in the store's unit into painter commands on a page's recording device, or
 * on a one-pixel image when no page is attached. Attaching starts the painter and sets its scale,
 * and the drawing calls need that first. Lines and shapes read the public pen and brush state just
 * before they draw, so a change to the state takes effect at the next call. Text, images and
 * pictures set their own composition mode, because the one chosen for a line or shape stays on the
 * painter.
 */
#include "surface.h"

#include "script/conversions.h"
#include "units.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRecordUnitsPerInch = kHiMetricPerInch;

// Maps a pen mode to the painter's way of combining source and destination. Black and white count
// as plain copies here, because preparePen replaces the colour itself.
QPainter::CompositionMode compositionFor(TPenMode mode)
{
    switch (mode) {
    case pmNop: return QPainter::CompositionMode_Destination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    // NOT (pen OR destination) equals NOT pen AND NOT destination, hence the name on the Qt side.
    // pmNotMask is turned round in the same way.
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmBlack:
    case pmWhite:
    case pmCopy: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// An inside-frame pen is drawn as a solid line; shapeRect moves the outline inwards to make room
// for it.
Qt::PenStyle qtPenStyle(TPenStyle style)
{
    switch (style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    case psSolid:
    case psInsideFrame: break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    // Forward: from top left to bottom right; backward: from bottom left
    // to top right.
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsSolid: break;
    }
    return Qt::SolidPattern;
}

// Keeps coordinates where the raster engine still works with them.
double clampCoord(double v)
{
    return std::clamp(v, -1.0e7, 1.0e7);
}

} // namespace

Surface::Surface()
    : m_scratch(1, 1, QImage::Format_RGB32)
{
}

// The scratch image is declared after the painter and so is destroyed before it, which means
// painting must have ended by then.
Surface::~Surface()
{
    detach();
}

void Surface::attach(QPaintDevice *device, double unitsPerInch)
{
    detach();
    m_onPage = device != nullptr;
    // The painter must be active before the unit is set, since setUnitsPerInch writes the
    // transform only to an active painter.
    m_painter.begin(device ? device : &m_scratch);
    usedRasterOps = false;
    setUnitsPerInch(unitsPerInch);
}

void Surface::detach()
{
    if (m_painter.isActive())
        m_painter.end();
    m_onPage = false;
}

void Surface::setUnitsPerInch(double unitsPerInch)
{
    m_upi = unitsPerInch;
    if (m_painter.isActive()) {
        // The scale replaces the previous one instead of multiplying it. With 254 units per inch
        // it is 2540 / 254 = 10, so 254 units cover 2540 recorded units, one inch.
        const double s = kRecordUnitsPerInch / m_upi;
        m_painter.setWorldTransform(QTransform::fromScale(s, s));
    }
}

// The flag stays set until the next attach. pmNop sets it too, although that mode leaves the
// destination as it is.
void Surface::noteRasterOp()
{
    const TPenMode m = state.pen.mode;
    if (m != pmCopy && m != pmBlack && m != pmWhite)
        usedRasterOps = true;
}

void Surface::preparePen()
{
    QColor color = state.pen.color;
    if (state.pen.mode == pmBlack)
        color = Qt::black;
    else if (state.pen.mode == pmWhite)
        color = Qt::white;
    // A width of 0 or 1 is the thinnest line the device draws.
    const double width = state.pen.width <= 1 ? 0.0 : std::min(double(state.pen.width), 1.0e6);
    // Qt draws a pen of width 0 one device pixel wide whatever the transform; wider pens scale
    // with the unit.
    QPen pen(color, width, qtPenStyle(state.pen.style), Qt::FlatCap, Qt::MiterJoin);
    if (state.pen.style == psClear)
        pen = QPen(Qt::NoPen);
    m_painter.setPen(pen);
    m_painter.setCompositionMode(compositionFor(state.pen.mode));
    noteRasterOp();
}

void Surface::prepareShape()
{
    preparePen();
    QColor color = state.brush.color;
    if (state.pen.mode == pmBlack)
        color = Qt::black;
    else if (state.pen.mode == pmWhite)
        color = Qt::white;
    QBrush brush(color, qtBrushStyle(state.brush.style));
    if (state.brush.style != bsSolid && state.brush.style != bsClear) {
        // Hatch lines keep a period of 8 screen pixels on paper at any zoom.
        const double s = m_upi / 96.0;
        // A pattern pixel becomes 1/96 inch: at 2540 units per inch the factor is about 26.46, so
        // 8 pattern pixels span about 212 units. The render hint below makes the pattern follow
        // the transform.
        brush.setTransform(QTransform::fromScale(s, s));
        m_painter.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    }
    m_painter.setBrush(brush);
}

QRectF Surface::shapeRect(int x1, int y1, int x2, int y2) const
{
    // Corners may come in any order, so they are normalized before the inset, which relies on left
    // < right and top < bottom.
    QRectF r = QRectF(QPointF(clampCoord(x1), clampCoord(y1)), QPointF(clampCoord(x2), clampCoord(y2))).normalized();
    if (state.pen.style == psInsideFrame && state.pen.width > 1) {
        // The pen is centred on the outline. For a width of 20, a side from 0 to 100 becomes 10 to
        // 90, and the stroke's outer edge lies on 0 and 100 again.
        const double h = state.pen.width / 2.0;
        r.adjust(h, h, -h, -h);
    }
    return r;
}

void Surface::lineTo(int x, int y)
{
    preparePen();
    m_painter.drawLine(QPointF(clampCoord(penPos.x()), clampCoord(penPos.y())), QPointF(clampCoord(x), clampCoord(y)));
    // The end point becomes the start of the next line, kept as given and not clamped.
    penPos = {x, y};
}

void Surface::rectangle(int x1, int y1, int x2, int y2)
{
    prepareShape();
    m_painter.drawRect(shapeRect(x1, y1, x2, y2));
}

void Surface::ellipse(int x1, int y1, int x2, int y2)
{
    prepareShape();
    m_painter.drawEllipse(shapeRect(x1, y1, x2, y2));
}

void Surface::roundRect(int x1, int y1, int x2, int y2, int w, int h)
{
    prepareShape();
    // The corner sizes are full widths and heights of the corner ellipse, while Qt expects radii,
    // hence the halves.
    m_painter.drawRoundedRect(shapeRect(x1, y1, x2, y2), std::abs(double(w)) / 2.0, std::abs(double(h)) / 2.0,
                              Qt::AbsoluteSize);
}

QFont Surface::makeFont(const DrawFont &font, double pixelSize)
{
    QFont f = font.name.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(font.name);
    if (!font.name.isEmpty())
        f.setFamilies({font.name});
    // Qt takes whole pixel sizes above zero, so a size that rounds to 0 becomes 1.
    f.setPixelSize(int(std::clamp(std::round(pixelSize), 1.0, 200000.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

// The initial size of -1 matches no real size, so the first call fills the entry. The returned
// reference points to that one entry, and a call with another font overwrites it.
const Surface::TextFont &Surface::textFont(const DrawFont &font, double pixelSize)
{
    if (pixelSize != m_textFont.pixelSize || !(font == m_textFont.font)) {
        m_textFont.font = font;
        m_textFont.pixelSize = pixelSize;
        m_textFont.qfont = makeFont(font, pixelSize);
        m_textFont.metrics = QFontMetricsF(m_textFont.qfont);
    }
    return m_textFont;
}

void Surface::textOut(int x, int y, const QString &text)
{
    // Points become store units: 12 points at 2540 units per inch give 423.33, which makeFont
    // rounds to 423.
    const TextFont &font = textFont(state.font, std::abs(double(state.font.size)) * m_upi / 72.0);
    m_painter.setFont(font.qfont);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QFontMetricsF &fm = font.metrics;
    const QPointF origin(clampCoord(x), clampCoord(y));
    if (state.brush.style == bsSolid)
        m_painter.fillRect(QRectF(origin, QSizeF(fm.horizontalAdvance(text), fm.height())), state.brush.color);
    m_painter.setPen(state.font.color);
    // The given y is the top of the text, while Qt draws from the baseline, so the ascent is
    // added.
    m_painter.drawText(origin + QPointF(0, fm.ascent()), text);
}

void Surface::textRotate(int x, int y, const QString &text, int tenthsOfDegree)
{
    // The working font is 26.5 times the point size, its height taken at the
    // screen's resolution and used as a height in page units.
    const double workingPoints = std::round(double(state.font.size) * 26.5);
    // For 10 points, workingPoints is 265; at 96 dots per inch that gives 353.33, rounded to 353
    // units.
    const double height = std::abs(std::round(PointsToDots(workingPoints, ScreenDpi())));
    const QFont font = makeFont(state.font, height);
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setFont(font);
    m_painter.setPen(state.font.color);
    m_painter.translate(clampCoord(x), clampCoord(y));
    // Qt turns clockwise for positive angles, so the minus sign makes positive values turn
    // anticlockwise: 900 becomes -90 degrees. Translating first makes the given point the pivot.
    m_painter.rotate(-(tenthsOfDegree / 10.0));
    m_painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    m_painter.restore();
}

void Surface::drawImage(const QRectF &target, const QImage &image)
{
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.drawImage(target, image);
}

void Surface::drawPicture(const QRectF &target, const QPicture &picture, const QSizeF &size)
{
    // An empty size would lead to a division by zero in the scale below.
    if (size.isEmpty())
        return;
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.translate(target.topLeft());
    m_painter.scale(target.width() / size.width(), target.height() / size.height());
    m_painter.drawPicture(0, 0, picture);
    m_painter.restore();
}
