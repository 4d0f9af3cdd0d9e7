/*
 * Formats frequencies in the French locale, and derives the sizing text from the same formatter.
 */
#include "frequencytext.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace grid {

QString FrequencyText(double frequency)
{
    const QLocale french(QLocale::French);
    // The test precedes rounding: 9.96 takes the two-digit form and still gives "10".
    if (std::abs(frequency) >= 10.0)
        return french.toString(qint64(std::llround(frequency)));
    return french.toString(frequency, 'g', 2);
}

QString WidestFrequencyText()
{
    return FrequencyText(999999.0).replace(QRegularExpression(QStringLiteral("\\d")), QStringLiteral("0"));
}

} // namespace grid
