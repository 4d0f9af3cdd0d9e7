/*
 * Builds the French texts that describe a result list. FilterSummary gathers one phrase per active
 * filter, with bounds wording the ranges, and joins them; a filter at its neutral setting adds
 * nothing.
 */
#include "listsummary.h"

#include <QStringList>

namespace search {

namespace {

// The bounds "from to" of a filter: "2 à 8", "au moins 2", "au plus 8".
QString bounds(int low, int high, bool lowOn, bool highOn, const QString &unit)
{
    // At least one side must be on: the last return takes the upper bound as set without testing
    // it.
    if (lowOn && highOn)
        return QStringLiteral("%1 à %2 %3").arg(low).arg(high).arg(unit);
    if (lowOn)
        return QStringLiteral("au moins %1 %2").arg(low).arg(unit);
    return QStringLiteral("au plus %1 %2").arg(high).arg(unit);
}

} // namespace

QString CountText(qint64 rows)
{
    // French keeps the singular for 0 as well as 1. The plain %1 writes the number without group
    // separators.
    return QStringLiteral("Il y a : %1 %2.")
        .arg(rows)
        .arg(rows > 1 ? QStringLiteral("possibilités") : QStringLiteral("possibilité"));
}

QString FilterSummary(const Filters &filters)
{
    QStringList on;
    // The dictionary's words have 1 to 25 letters.
    const bool fewest = filters.minLetters > 1;
    // A limit at the end of the range excludes no word, so it is left out: 2 to 25 gives "au moins
    // 2 lettres".
    const bool most = filters.maxLetters < 25;
    if (fewest || most)
        on << bounds(filters.minLetters, filters.maxLetters, fewest, most, QStringLiteral("lettres"));
    // For syllables 0 means no limit: a minimum of 0 with a maximum of 3 gives "au plus 3
    // syllabes".
    if (filters.minSyllables > 0 || filters.maxSyllables > 0)
        on << bounds(filters.minSyllables, filters.maxSyllables, filters.minSyllables > 0, filters.maxSyllables > 0,
                     QStringLiteral("syllabes"));
    if (filters.rootsOnly)
        on << QStringLiteral("racines seulement");
    if (filters.oneRowPerForm)
        on << QStringLiteral("une ligne par orthographe");
    QStringList left;
    // Each box pairs its setting with its name, and the names are listed in this order.
    const struct
    {
        bool kept;
        const char16_t *name;
    } boxes[] = {{filters.masculine, u"masculins"},       {filters.feminine, u"féminins"},
                 {filters.noGender, u"genre non défini"}, {filters.noun, u"noms"},
                 {filters.adjective, u"adjectifs"},       {filters.adverb, u"adverbes"},
                 {filters.auxiliary, u"auxiliaires"},     {filters.verb, u"verbes"},
                 {filters.onomatopoeia, u"onomatopées"},  {filters.noClass, u"autres types"}};
    for (const auto &box : boxes) {
        if (!box.kept)
            left << QString::fromUtf16(box.name);
    }
    // Commas separate the names within this phrase, semicolons the phrases themselves.
    if (!left.isEmpty())
        on << QStringLiteral("sans : ") + left.join(QStringLiteral(", "));
    if (on.isEmpty())
        return {};
    return QStringLiteral("Filtres : ") + on.join(QStringLiteral(" ; "));
}

} // namespace search
