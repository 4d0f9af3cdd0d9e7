/*
 * Gives the search table's name and composes the statement that creates it; the text is returned
 * and not run here. The caller supplies the column widths, while the soundex column and its index
 * are worded by searchkeys.
 */
#include "searchtable.h"

#include "searchkeys.h"

#include <algorithm>

namespace db::searchtable {

const QString &name()
{
    static const QString table = QStringLiteral("recherche");
    return table;
}

QString createStatement(const Widths &w)
{
    // A width of 0 is declared as 1.
    auto width = [](int n) { return QString::number(std::max(n, 1)); };
    // %2 and %6 each stand twice, so a reversed column is as wide as ortho or PH. RTRIM comes
    // before REVERSE, or the trailing blanks of PH would lead PH_inverse.
    return QStringLiteral("CREATE TABLE %1 (id INT NOT NULL, ortho VARCHAR(%2) NOT NULL, lemme VARCHAR(%3) NOT NULL, "
                          "cgram VARCHAR(%4) NOT NULL, genre VARCHAR(%5) NOT NULL, nbsyll SMALLINT NOT NULL, "
                          "nbanag SMALLINT NOT NULL, freq FLOAT NOT NULL, PH VARCHAR(%6) COLLATE latin1_bin NOT NULL, "
                          "nblettre SMALLINT NOT NULL, nbrime SMALLINT NOT NULL, mot VARCHAR(%7) NOT NULL, "
                          "lettres VARCHAR(%8) NOT NULL, "
                          "ortho_inverse VARCHAR(%2) AS (REVERSE(ortho)) VIRTUAL, "
                          "PH_inverse VARCHAR(%6) COLLATE latin1_bin AS (REVERSE(RTRIM(PH))) VIRTUAL, ")
               .arg(name(), width(w.ortho), width(w.lemme), width(w.cgram), width(w.genre), width(w.ph), width(w.mot),
                    width(w.lettres))
        + searchkeys::soundexColumn()
        + QStringLiteral(", PRIMARY KEY (id), KEY ortho (ortho), KEY ortho_inverse (ortho_inverse), "
                         "KEY PH_inverse (PH_inverse), KEY lettres (lettres), ")
        + searchkeys::soundexIndex() + QStringLiteral(") ENGINE=MyISAM DEFAULT CHARSET=latin1 ROW_FORMAT=FIXED");
}

} // namespace db::searchtable
