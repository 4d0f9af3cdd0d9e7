#pragma once

#include <QString>

// The message that tells the user that the settings could not be saved:
// the file's path and, as far as the file system tells, why.
QString unsavedSettingsMessage(const QString &settingsFile);
