#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes the picture files a description names. A null image means the
// file could not be read or decoded.
namespace PictureLoader {

// A picture by the extension of its file name, in any case: "bmp", "ico",
// "png", "emf" (enhanced metafile) or "wmf" (Windows metafile). Any other
// extension gives a null image.
QImage load(const QString &fileName);

// A Windows bitmap, whatever the file name's extension.
QImage loadBitmap(const QString &fileName);

// Metafiles, drawn at their own size on a transparent background.
QImage renderEnhancedMetafile(const QByteArray &data);
QImage renderWindowsMetafile(const QByteArray &data);

} // namespace PictureLoader
