/*
 * Converts page units into units per inch and hundredths of a millimetre, with the pixel unit
 * depending on the primary screen at the time of the call.
 */
#include "units.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <limits>

double ScreenDpi()
{
    if (qGuiApp) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInchY();
    }
    return 96.0;
}

double UnitsPerInch(TUnits units)
{
    switch (units) {
    case mmPixel: return ScreenDpi();
    case mmLoMetric: return 254.0;
    case mmHiMetric: return kHiMetricPerInch;
    case mmLoEnglish: return 100.0;
    case mmHiEnglish: return 1000.0;
    case mmTWIPS: return 1440.0;
    case mmPoints: return 72.0;
    }
    return kHiMetricPerInch;
}

int ToHundredthsOfMm(int value, TUnits units)
{
    if (units == mmHiMetric)
        return value;
    if (units == mmLoMetric) {
        // The product is formed in 64 bits and then limited, so a large value cannot overflow an
        // int.
        const std::int64_t v = std::int64_t(value) * 10;
        return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // For 108 twips this is 108 * 2540 / 1440 = 190.5, rounded to 190.
    const double v
        = std::nearbyint(double(value) * kHiMetricPerInch / UnitsPerInch(units)); // default rounding: halves to even
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
