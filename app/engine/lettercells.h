#pragma once

#include <QChar>

// The characters a crossword letter cell accepts, by their Windows-1252 code:
// backspace, 17, space, "%", "'", "-", ".", "?", "_", A to Z, a to z, Ÿ (159) and
// the accented Latin-1 letters.
namespace lettercells {

bool accepts(QChar character);

} // namespace lettercells
