#pragma once

#include <QString>

namespace search {

// The spelling with the joined letters of the dictionary: "oe" becomes "œ"
// and "ae" becomes "æ" (coeur gives cœur, oeil gives œil), in either case
// ("Oe" and "OE" give "Œ"). A word without such pairs comes back unchanged.
QString LigatureSpelling(const QString &typed);

} // namespace search
