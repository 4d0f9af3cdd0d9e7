/*
 * Turns picture files and metafile bytes into a QImage. load() picks the path by suffix: bmp, ico
 * and png go straight to Qt's image reader, while emf and wmf are read into memory, converted to
 * SVG by MetafileConversion and painted by renderSvg(). A failed read gives empty bytes, which the
 * metafile functions refuse by their minimum size. No state is kept between calls.
 */
#include "pictureloader.h"

#include "metafileconversion.h"
#include "metafile/metafiletosvg.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cstring>

namespace PictureLoader {

namespace {

// Metafiles larger than this are refused rather than drawn.
constexpr int kMaxSide = MetafileToSvg::kMaxSide;

QImage readWithFormat(const QString &fileName, const char *format)
{
    QImageReader reader(fileName, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    return image;
}

// Draws a converted metafile at its own size.
QImage renderSvg(const QByteArray &svg)
{
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    // The size comes from the converted data, so it is checked before the pixels are allocated. A
    // side equal to kMaxSide still passes; one pixel more gives a null image.
    if (size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the painter blends onto what is there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// A metafile larger than this is no picture of a window.
constexpr qint64 kMaxMetafileBytes = 64 * 1024 * 1024;

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    // The limit also caps read() below, so a file that grows after this check cannot bring in
    // more.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMetafileBytes)
        return {};
    return file.read(kMaxMetafileBytes);
}

} // namespace

QImage renderEnhancedMetafile(const QByteArray &data)
{
    // Not even a header: no need for the helper.
    if (data.size() < 88 || std::memcmp(data.constData() + 40, " EMF", 4) != 0)
        return {};
    return renderSvg(MetafileConversion::toSvg(MetafileConversion::Kind::Enhanced, data));
}

QImage renderWindowsMetafile(const QByteArray &data)
{
    if (data.size() < 18)
        return {};
    return renderSvg(MetafileConversion::toSvg(MetafileConversion::Kind::Windows, data));
}

QImage loadBitmap(const QString &fileName)
{
    return readWithFormat(fileName, "bmp");
}

QImage load(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == u"bmp")
        return loadBitmap(fileName);
    if (extension == u"ico")
        return readWithFormat(fileName, "ico");
    if (extension == u"png")
        return readWithFormat(fileName, "png");
    if (extension == u"emf")
        return renderEnhancedMetafile(readFile(fileName));
    if (extension == u"wmf")
        return renderWindowsMetafile(readFile(fileName));
    return {};
}

} // namespace PictureLoader
