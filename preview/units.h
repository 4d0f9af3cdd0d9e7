#pragma once

#include "drawstate.h"

#include <QSizeF>

#include <cmath>

// Lengths of the preview: page units (TUnits), hundredths of a millimetre
// (the pages' own unit, "HiMetric"), millimetres, points and device dots.

// Hundredths of a millimetre per inch.
inline constexpr double kHiMetricPerInch = 2540.0;
// Points per inch.
inline constexpr double kPointsPerInch = 72.0;

// Units per inch of a unit; "Pixel" uses the screen's pixels per inch.
double UnitsPerInch(TUnits units);
// The screen's pixels per inch (96 without a screen).
double ScreenDpi();

// A length in the given unit converted to hundredths of a millimetre,
// rounded to the nearest whole number, halves to even.
int ToHundredthsOfMm(int value, TUnits units);

// Hundredths of a millimetre to dots of a device with that resolution.
inline double HiMetricToDots(double hiMetric, double dotsPerInch)
{
    return hiMetric / kHiMetricPerInch * dotsPerInch;
}
inline QSizeF HiMetricToDots(const QSizeF &hiMetric, double dotsPerInch)
{
    return hiMetric / kHiMetricPerInch * dotsPerInch;
}

// Points to dots of a device with that resolution.
inline double PointsToDots(double points, double dotsPerInch)
{
    return points * dotsPerInch / kPointsPerInch;
}

// Hundredths of a millimetre to millimetres, and back (rounded).
inline double HiMetricToMm(double hiMetric)
{
    return hiMetric / 100.0;
}
inline int MmToHiMetric(double mm)
{
    return int(std::lround(mm * 100.0));
}

// Millimetres per point.
inline constexpr double kMmPerPoint = 25.4 / kPointsPerInch;
