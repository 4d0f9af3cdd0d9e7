#include "pictureloader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace PictureLoader {

namespace {

// Metafiles larger than this are refused rather than drawn.
constexpr int kMaxSide = 4096;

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
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    if (size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// Converting a damaged metafile can make the decoders loop for ever or
// crash (seen with a corrupt bitmap inside a Windows metafile). The
// conversion to SVG therefore runs in a child process that is killed when it
// takes longer than this; a description can then never hang the program.
constexpr int kConversionTimeoutMs = 3000;
constexpr qsizetype kMaxSvgBytes = 16 * 1024 * 1024;

QByteArray convertIsolated(const std::function<QByteArray()> &convert)
{
#ifdef Q_OS_UNIX
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        const QByteArray svg = convert();
        const char *data = svg.constData();
        qsizetype left = svg.size();
        while (left > 0) {
            const ssize_t written = write(fds[1], data, size_t(left));
            if (written <= 0)
                _exit(1);
            data += written;
            left -= written;
        }
        _exit(svg.isEmpty() ? 1 : 0);
    }
    close(fds[1]);
    QByteArray svg;
    bool complete = false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 remaining = kConversionTimeoutMs - clock.elapsed();
        if (remaining <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, int(remaining));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[65536];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            complete = got == 0;
            break;
        }
        svg.append(buffer, got);
        if (svg.size() > kMaxSvgBytes)
            break;
    }
    close(fds[0]);
    if (!complete)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return svg;
#else
    return convert();
#endif
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

namespace {

QByteArray enhancedMetafileToSvg(const QByteArray &data)
{
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    char *out = nullptr;
    size_t outLength = 0;
    QByteArray copy = data; // the converter takes a mutable buffer
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
    QByteArray svg;
    if (out) {
        svg = QByteArray(out, qsizetype(outLength));
        std::free(out);
    }
    return ok ? svg : QByteArray();
}

} // namespace

QImage renderEnhancedMetafile(const QByteArray &data)
{
    // The converter reads the records without checking the header first.
    if (data.size() < 88 || std::memcmp(data.constData() + 40, " EMF", 4) != 0)
        return {};
    const QByteArray svg = convertIsolated([&] { return enhancedMetafileToSvg(data); });
    if (svg.isEmpty())
        return {};
    return renderSvg(svg);
}

// The metafile player draws text with the 13 standard PostScript faces;
// they are taken from the metric-compatible TrueType fonts of the system.
static char kLiberation[] = "/usr/share/fonts/truetype/liberation";
static char kDejaVu[] = "/usr/share/fonts/truetype/dejavu";
static char *kFontDirs[] = {kLiberation, kDejaVu, nullptr};

#define LEXISCAN_FONT(ps, file) {const_cast<char *>(ps), const_cast<char *>(file), FT_ENCODING_UNICODE}
static wmfMapping kFontFiles[] = {
    LEXISCAN_FONT("Times-Roman", "LiberationSerif-Regular.ttf"),
    LEXISCAN_FONT("Times-Italic", "LiberationSerif-Italic.ttf"),
    LEXISCAN_FONT("Times-Bold", "LiberationSerif-Bold.ttf"),
    LEXISCAN_FONT("Times-BoldItalic", "LiberationSerif-BoldItalic.ttf"),
    LEXISCAN_FONT("Helvetica", "LiberationSans-Regular.ttf"),
    LEXISCAN_FONT("Helvetica-Oblique", "LiberationSans-Italic.ttf"),
    LEXISCAN_FONT("Helvetica-Bold", "LiberationSans-Bold.ttf"),
    LEXISCAN_FONT("Helvetica-BoldOblique", "LiberationSans-BoldItalic.ttf"),
    LEXISCAN_FONT("Courier", "LiberationMono-Regular.ttf"),
    LEXISCAN_FONT("Courier-Oblique", "LiberationMono-Italic.ttf"),
    LEXISCAN_FONT("Courier-Bold", "LiberationMono-Bold.ttf"),
    LEXISCAN_FONT("Courier-BoldOblique", "LiberationMono-BoldItalic.ttf"),
    LEXISCAN_FONT("Symbol", "DejaVuSans.ttf"),
    {nullptr, nullptr, FT_ENCODING_NONE},
};
#undef LEXISCAN_FONT

namespace {

QByteArray windowsMetafileToSvg(const QByteArray &data)
{
    wmfAPI *api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    options.fontdirs = kFontDirs;
    options.font.ps = kFontFiles;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR
                                | WMF_OPT_NO_DEBUG | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray copy = data;
    QByteArray svg;
    unsigned int width = 0, height = 0;
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size())) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None
            && wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None) {
            // Without a usable display size the device takes the bounding
            // box; the drawn size is checked on the resulting picture.
            if (width > unsigned(kMaxSide) || height > unsigned(kMaxSide))
                width = height = 0;
            wmf_svg_t *device = WMF_SVG_GetData(api);
            device->out = wmf_stream_create(api, nullptr);
            device->Description = const_cast<char *>("");
            device->bbox = bbox;
            device->width = width;
            device->height = height;
            const wmf_error_t played = wmf_play(api, 0, &bbox);
            char *buffer = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api, device->out, &buffer, &length);
            if (played == wmf_E_None && buffer)
                svg = QByteArray(buffer, qsizetype(length));
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

} // namespace

QImage renderWindowsMetafile(const QByteArray &data)
{
    if (data.size() < 18)
        return {};
    const QByteArray svg = convertIsolated([&] { return windowsMetafileToSvg(data); });
    if (svg.isEmpty())
        return {};
    return renderSvg(svg);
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
