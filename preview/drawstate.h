#pragma once

#include <QColor>
#include <QString>

// Measurement units of page coordinates, sizes and pen widths.
enum TUnits { mmPixel, mmLoMetric, mmHiMetric, mmLoEnglish, mmHiEnglish, mmTWIPS, mmPoints };

// The sixteen binary raster operations of a pen: P is the pen colour, S the
// colour already on the surface.
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor,
    pmMaskNotPen
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct DrawPen
{
    QColor color = Qt::black;
    TPenStyle style = psSolid;
    TPenMode mode = pmCopy;
    int width = 1; // in the page store's current unit
    bool operator==(const DrawPen &) const = default;
};

struct DrawBrush
{
    QColor color = Qt::white;
    TBrushStyle style = bsSolid;
    bool operator==(const DrawBrush &) const = default;
};

struct DrawFont
{
    QString name;
    int size = 8; // points on paper
    QColor color = Qt::black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const DrawFont &) const = default;
};

// Pen, brush and font carried from one script line to the next.
struct DrawState
{
    DrawPen pen;
    DrawBrush brush;
    DrawFont font;
    bool operator==(const DrawState &) const = default;
};
