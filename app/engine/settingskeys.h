#pragma once

#include <QString>

// Names in the settings file shared by the window and the engines.
namespace SettingsKeys {

// The section of the window's own settings.
inline QString configSection()
{
    return QStringLiteral("Config");
}

// The key of the game list in that section.
inline QString gameListKey()
{
    return QStringLiteral("cbJeux");
}

// The section of where the user left the program (window place, last
// mode, word and page), apart from the controls' values.
inline QString placeSection()
{
    return QStringLiteral("Fenetre");
}

} // namespace SettingsKeys
