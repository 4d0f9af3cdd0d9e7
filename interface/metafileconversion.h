#pragma once

#include <QByteArray>
#include <QString>

// Metafiles are converted to SVG by the helper program skinlet-metafile
// (metafile/main.cpp), started for each picture with a time limit: a
// damaged file that makes a decoder loop or crash costs at most that time
// and a missing picture, never the host program.
namespace MetafileConversion {

enum class Kind { Enhanced, Windows };

// The conversion is abandoned (and the helper killed) after this time.
constexpr int kTimeLimitMs = 3000;
// A converted picture is no bigger than this.
constexpr qsizetype kMaxSvgBytes = 16 * 1024 * 1024;

// The SVG text of a metafile, or an empty text when the helper is missing,
// fails, crashes or takes longer than the time limit.
QByteArray toSvg(Kind kind, const QByteArray &data);

// The helper program: beside the file of the plug-in (or of the program)
// that holds this code, else beside the running program.
QString helperPath();
// Another helper program (the tests take the build's); empty goes back to
// the search above.
void setHelperPath(const QString &path);

} // namespace MetafileConversion
