#pragma once

#include <QByteArray>

// Converts the bytes of a metafile to an SVG text, or gives an empty text
// when they cannot be converted. The decoders behind these can loop for
// ever or crash on a damaged file: the plug-in runs them only in the helper
// program (main.cpp), never in the process that loads it.
namespace MetafileToSvg {

// Drawings larger than this on either side are not converted.
constexpr int kMaxSide = 4096;

// An enhanced metafile ("emf").
QByteArray enhanced(const QByteArray &data);
// A Windows metafile ("wmf").
QByteArray windows(const QByteArray &data);

} // namespace MetafileToSvg
