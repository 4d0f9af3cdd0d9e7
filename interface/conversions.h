#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Text-to-value conversions of the `Value` attribute of a `Compo`
// instruction. Pure functions, no host object involved.
namespace Conversions {

// Optional leading spaces, an optional sign, then decimal digits or
// hexadecimal digits after "$", "x" or "0x" (any case); nothing may follow.
// Decimal numbers must fit a signed 32-bit integer; hexadecimal ones may use
// all 32 bits (so $FF00000F is a system colour). Nothing on any other form.
std::optional<qint32> parseInteger(QStringView text);

// The value of one of the 52 colour identifiers ("clRed", "clBtnFace", ...,
// compared without regard to case), as a BGR colour number.
std::optional<qint32> colourIdentifier(QStringView text);

// A colour: an identifier, else an integer.
std::optional<qint32> parseColour(QStringView text);

// The identifiers of a set value: leading spaces and opening square brackets
// are skipped, then identifiers follow, separated by any run of commas,
// spaces and closing square brackets. An empty text gives no identifier.
QStringList splitSet(QStringView text);

} // namespace Conversions
