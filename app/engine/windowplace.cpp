/*
 * Stores a WindowPlace in one section of a ProfileFile and reads it back. Both directions build
 * their entries from the same key functions, so a key changed there changes for both, and places
 * already stored under the old key are no longer found. Reading replaces each unusable value on
 * its own, so a bad page does not cost the stored word or mode.
 */
#include "windowplace.h"

#include "profilefile.h"
#include "settingskeys.h"

namespace windowplace {

QString leftKey()
{
    return QStringLiteral("Gauche");
}
QString topKey()
{
    return QStringLiteral("Haut");
}
QString widthKey()
{
    return QStringLiteral("Largeur");
}
QString heightKey()
{
    return QStringLiteral("Hauteur");
}
QString maximizedKey()
{
    return QStringLiteral("Agrandie");
}
QString modeKey()
{
    return QStringLiteral("Mode");
}
QString wordKey()
{
    return QStringLiteral("Mot");
}
QString pageKey()
{
    return QStringLiteral("Page");
}

WindowPlace read(const ProfileFile &file, int modeCount, int pageCount)
{
    const QString section = SettingsKeys::placeSection();
    WindowPlace place;
    // A size that is not stored reads as -1 and fails the same greater-than-zero test as a stored
    // 0 or negative size.
    constexpr int missing = -1;
    const int width = file.readInteger(section, widthKey(), missing);
    const int height = file.readInteger(section, heightKey(), missing);
    // Any integer is a position (a screen may stand left of or above the
    // first one); the two must be there together.
    bool hasLeft = false;
    bool hasTop = false;
    // The position is read as text because -1 is a real coordinate here and could not also mean
    // "missing". An absent entry gives an empty string, for which toInt sets the flag to false.
    const int left = file.readString(section, leftKey(), QString()).toInt(&hasLeft);
    const int top = file.readString(section, topKey(), QString()).toInt(&hasTop);
    if (hasLeft && hasTop && width > 0 && height > 0)
        place.geometry = QRect(left, top, width, height);
    place.maximized = file.readBool(section, maximizedKey(), false);
    const int mode = file.readInteger(section, modeKey(), 0);
    // With a modeCount of 3, a stored 2 is kept while 3 and -1 both become 0.
    place.mode = mode >= 0 && mode < modeCount ? mode : 0;
    place.word = file.readString(section, wordKey(), QString());
    const int page = file.readInteger(section, pageKey(), 0);
    place.page = page >= 0 && page < pageCount ? page : 0;
    return place;
}

void write(ProfileFile &file, const WindowPlace &place)
{
    const QString section = SettingsKeys::placeSection();
    // An invalid rectangle writes none of the four entries, so a geometry stored earlier stays in
    // the file and is what the next read returns.
    if (place.geometry.isValid()) {
        file.writeInteger(section, leftKey(), place.geometry.x());
        file.writeInteger(section, topKey(), place.geometry.y());
        file.writeInteger(section, widthKey(), place.geometry.width());
        file.writeInteger(section, heightKey(), place.geometry.height());
    }
    file.writeBool(section, maximizedKey(), place.maximized);
    file.writeInteger(section, modeKey(), place.mode);
    file.writeString(section, wordKey(), place.word);
    file.writeInteger(section, pageKey(), place.page);
}

} // namespace windowplace
