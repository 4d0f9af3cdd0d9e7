#include "relationlist.h"

namespace relationlist {

QString quote(const QString &item)
{
    bool needs = item.isEmpty() || item.startsWith(QLatin1Char('"'));
    for (QChar c : item)
        if (c == QLatin1Char(',') || (c.unicode() >= 1 && c.unicode() <= 32))
            needs = true;
    if (!needs)
        return item;
    QString q = item;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString join(const QStringList &items)
{
    QStringList quoted;
    quoted.reserve(items.size());
    for (const QString &i : items)
        quoted << quote(i);
    return quoted.join(QLatin1String(", "));
}

} // namespace relationlist
