/*
 * Holds the built-in letter values, the key filters of the edits and the rules for game names. The
 * name checks all rest on sameGameName, so the reserved names and the duplicates in gameList are
 * judged alike.
 */
#include "lettervalues.h"

#include "settingskeys.h"

#include <algorithm>

namespace LetterValues {

const std::array<Group, 6> &scrabbleGroups()
{
    // The groups follow the text order of their values (1, 10, 2), so a position says nothing
    // about size. The padding spaces are not letters, and a reader of the table has to skip them.
    static const std::array<Group, 6> groups = {{
        {u"aeilnorstu", u"1"},
        {u"kwxyz     ", u"10"},
        {u"dgm       ", u"2"},
        {u"bcp       ", u"3"},
        {u"fhv       ", u"4"},
        {u"jq        ", u"8"},
    }};
    return groups;
}

QString editName(QChar letter)
{
    return QStringLiteral("ed") + letter.toUpper();
}

bool isLetterValueKey(QChar key)
{
    const char16_t c = key.unicode();
    return c == 8 || c == 17 || c == u'.' || (c >= u'0' && c <= u'9');
}

bool isGameNameKey(QChar key)
{
    // Letters of either case, accented ones too (the Latin-1 letters and the
    // ligatures œ and Œ), digits and a few marks.
    const char16_t c = key.unicode();
    // × and ÷ lie in the middle of the accented range, while œ and Œ lie outside it.
    const bool latinLetter = (c >= u'À' && c <= u'ÿ' && c != u'×' && c != u'÷') || c == u'œ' || c == u'Œ';
    return c == 8 || c == 17 || c == u' ' || c == u'-' || c == u'.' || c == u'_' || (c >= u'0' && c <= u'9')
        || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || latinLetter;
}

bool isReservedGameName(const QString &name)
{
    return sameGameName(name, SettingsKeys::configSection()) || sameGameName(name, SettingsKeys::placeSection());
}

bool sameGameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QStringList gameList(const QStringList &stored)
{
    QStringList games;
    for (const QString &name : stored) {
        // The first spelling is kept: "Scrabble" followed by " scrabble " leaves just "Scrabble",
        // in the stored order.
        if (std::none_of(games.cbegin(), games.cend(), [&](const QString &kept) { return sameGameName(kept, name); }))
            games.append(name);
    }
    if (games.isEmpty())
        games.append(QStringLiteral("Scrabble"));
    return games;
}

} // namespace LetterValues
