#pragma once

#include <QString>

// The authors of the historical dictionary's quotations are abbreviated
// ("VOLT.", "LA FONT.", "J. J. ROUSS."); this spells them out. Names that
// the table does not know are given in ordinary capitalisation.
namespace authornames {

QString fullName(const QString &abbreviated);

} // namespace authornames
