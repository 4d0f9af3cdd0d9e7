#pragma once

#include "searchrequest.h"

#include <QString>

// The texts of the list page that describe what the grid shows.
namespace search {

// The count line: "Il y a : 12 possibilités.", in the singular for 0 and 1.
QString CountText(qint64 rows);

// One short line naming the filters that narrow a search: the length and
// syllable bounds that leave words out, root forms only, one row per
// spelling, and the genders and word classes left out ("Filtres : 2 à 25
// lettres ; racines seulement ; sans : verbes"). Empty when none does.
QString FilterSummary(const Filters &filters);

} // namespace search
