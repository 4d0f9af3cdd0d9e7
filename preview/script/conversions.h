#pragma once

#include "drawstate.h"
#include "units.h"

#include <QColor>
#include <QString>

#include <cstdint>

// Thrown by the field conversions when a field has the wrong form; the
// interpreter catches it and ends the command at that point.
struct ScriptError
{
};

// Name conversions: each gives a value for any input.
TUnits StrToUnits(const QString &name);
TPenStyle StrToPenStyle(const QString &name);
TPenMode StrToPenMode(const QString &name);
TBrushStyle StrToBrushStyle(const QString &name);

// Field conversions: throw ScriptError for a field of the wrong form.
// A whole number: optional blanks, optional sign, decimal digits or "$" and
// hexadecimal digits; 32 bits.
int StrToIntField(const QString &field);
// A number (non-zero is true) or True/False in any letter case.
bool StrToBoolField(const QString &field);
// A colour name (any letter case) or a number read as 0x00BBGGRR.
QColor StrToColorField(const QString &field);

// The colour that a 32-bit colour value (0x00BBGGRR, system colours
// 0xFF0000nn, clNone, clDefault) stands for.
QColor ColorFromValue(std::uint32_t value);
