#pragma once

#include <QByteArray>
#include <QString>

// Replaces the settings file's content in one go: the bytes go to a new file
// beside it, which then takes the old one's place, so that a failure at any
// point leaves the old file whole. The new file keeps the old one's
// permissions and, where allowed, its owner. A read-only file (no write
// permission for anyone) is not replaced, even by a user whom the system
// would let do it. Through a link, the file the link points to is replaced.
// Nothing is written to a path that names something other than a plain file
// (a device, a pipe). Raises ProfileError with the reason the file system gives.
namespace SettingsFileWriter {

void write(const QString &path, const QByteArray &bytes);

} // namespace SettingsFileWriter
