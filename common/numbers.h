#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// The number and colour forms shared by the two plug-ins' texts (drawing
// scripts, interface descriptions).
namespace numbers {

// Which prefixes introduce a hexadecimal number: "$" only, or also "x" and
// "0x" (any case).
enum class HexPrefixes { Dollar, DollarOrX };

// Optional leading spaces, an optional sign, then decimal digits or a
// hexadecimal prefix and hexadecimal digits; nothing may follow. Decimal
// numbers must fit a signed 32-bit integer; hexadecimal ones may use all 32
// bits and wrap into the sign ($FF00000F is a system colour). Nothing on
// any other form.
std::optional<qint32> parseInteger(QStringView text, HexPrefixes prefixes = HexPrefixes::Dollar);

// The value of one of the 52 colour identifiers ("clRed", "clBtnFace", ...,
// compared without regard to case) as a colour number: 0x00BBGGRR,
// 0xFF0000nn for system colour nn, 0x1FFFFFFF for clNone and 0x20000000 for
// clDefault.
std::optional<qint32> colourIdentifier(QStringView text);

} // namespace numbers
