/*
 * Turns the text fields of script commands into drawing values. Enum names are compared exactly,
 * letter case included, and an unknown name falls back to a fixed value, while numbers, booleans
 * and colours throw ScriptError when they cannot be read. Colours take two steps:
 * StrToColorField() gets a 32-bit value from a name or a number, and ColorFromValue() turns it
 * into a QColor.
 */
#include "conversions.h"

#include "numbers.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t SystemColor = 0xFF000000u;

QColor systemColor(int index)
{
    // Without a GUI application object qGuiApp is null, and a default palette is used instead of
    // asking for the application's.
    const QPalette pal = qGuiApp ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);
    case 1: return pal.color(QPalette::Window);
    case 2:
    case 13:
    case 27:
    case 29: return pal.color(QPalette::Highlight);
    case 3:
    case 28: return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 4:
    case 15:
    case 30: return pal.color(QPalette::Button);
    case 5: return pal.color(QPalette::Base);
    case 6:
    case 21: return pal.color(QPalette::Shadow);
    case 7:
    case 18: return pal.color(QPalette::ButtonText);
    case 8: return pal.color(QPalette::Text);
    case 9:
    case 14: return pal.color(QPalette::HighlightedText);
    case 10:
    case 11:
    case 22: return pal.color(QPalette::Midlight);
    case 12: return pal.color(QPalette::Dark);
    case 16: return pal.color(QPalette::Mid);
    case 17:
    case 19: return pal.color(QPalette::Disabled, QPalette::Text);
    case 20: return pal.color(QPalette::Light);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Link);
    // Index 25 and those above 30 end here.
    default: return Qt::black;
    }
}

} // namespace

TUnits StrToUnits(const QString &name)
{
    if (name == u"Pixel")
        return mmPixel;
    if (name == u"LoMetric")
        return mmLoMetric;
    if (name == u"HiMetric")
        return mmHiMetric;
    if (name == u"LoEnglish")
        return mmLoEnglish;
    if (name == u"HiEnglish")
        return mmHiEnglish;
    if (name == u"TWIPS")
        return mmTWIPS;
    if (name == u"Points")
        return mmPoints;
    return mmHiMetric;
}

TPenStyle StrToPenStyle(const QString &name)
{
    if (name == u"psSolid")
        return psSolid;
    if (name == u"psDash")
        return psDash;
    if (name == u"psDot")
        return psDot;
    if (name == u"psDashDot")
        return psDashDot;
    if (name == u"psDashDotDot")
        return psDashDotDot;
    if (name == u"psInsideFrame")
        return psInsideFrame;
    return psClear;
}

TPenMode StrToPenMode(const QString &name)
{
    static const char *const names[]
        = {"pmBlack",       "pmWhite",      "pmNop",         "pmNot",       "pmCopy",     "pmNotCopy",
           "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMerge",     "pmNotMerge", "pmMask",
           "pmNotMask",     "pmXor",        "pmNotXor",      "pmMaskNotPen"};
    // The position in the table is cast to the enum, so the names must stay in the order of
    // TPenMode and the limit must match their number: "pmCopy" is at index 4 and gives
    // TPenMode(4).
    for (int i = 0; i < 16; ++i)
        if (name == QLatin1StringView(names[i]))
            return TPenMode(i);
    return pmBlack;
}

TBrushStyle StrToBrushStyle(const QString &name)
{
    if (name == u"bsClear")
        return bsClear;
    if (name == u"bsHorizontal")
        return bsHorizontal;
    if (name == u"bsVertical")
        return bsVertical;
    if (name == u"bsFDiagonal")
        return bsFDiagonal;
    if (name == u"bsBDiagonal")
        return bsBDiagonal;
    if (name == u"bsCross")
        return bsCross;
    if (name == u"bsDiagCross")
        return bsDiagCross;
    return bsSolid;
}

int StrToIntField(const QString &field)
{
    const std::optional<qint32> value = numbers::parseInteger(field);
    if (!value)
        throw ScriptError{};
    return *value;
}

bool StrToBoolField(const QString &field)
{
    if (field.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (field.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    // "0" is false and "-1" is true; a word other than True or False fails in StrToIntField() and
    // throws.
    return StrToIntField(field) != 0;
}

QColor ColorFromValue(std::uint32_t value)
{
    // This has to be tested before the byte split at the end, which would turn the value into
    // opaque white (255, 255, 255).
    if (value == 0x1FFFFFFFu)
        return QColor(Qt::transparent);
    if (value == 0x20000000u)
        return QColor(Qt::black);
    // Just the low byte selects the system colour; the two middle bytes are ignored.
    if ((value & 0xFF000000u) == SystemColor)
        return systemColor(int(value & 0xFF));
    // Red is in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor StrToColorField(const QString &field)
{
    if (const std::optional<qint32> named = numbers::colourIdentifier(field))
        return ColorFromValue(std::uint32_t(*named));
    // The cast keeps the bits of a negative number, so system colours can also be written as
    // signed decimals: -16777211 becomes 0xFF000005, system colour 5.
    return ColorFromValue(std::uint32_t(StrToIntField(field)));
}
