#pragma once

#include "profilefile.h"

#include <QString>

// The message that tells the user that the settings could not be saved:
// the file's path and why. Without a reason from the save, the reason is
// what the file system tells about the file and its folder.
QString unsavedSettingsMessage(const QString &settingsFile,
                               ProfileError::Reason reason = ProfileError::Reason::Unknown);
