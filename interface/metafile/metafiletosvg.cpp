/*
 * Converts metafile bytes to SVG through two independent paths: enhanced makes one call to
 * emf2svg, while windows drives libwmf through create, open, scan, play and destroy. Both work on
 * a mutable copy of the input, copy the library's output into a QByteArray before releasing it,
 * and return an empty array on failure. The static font tables serve the libwmf path alone, which
 * receives pointers to them.
 */
#include "metafiletosvg.h"

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <cstring>

namespace MetafileToSvg {

// The size test comes first so that the four bytes compared at offset 40 lie inside the buffer.
QByteArray enhanced(const QByteArray &data)
{
    // The converter reads the records without checking the header first.
    if (data.size() < 88 || std::memcmp(data.constData() + 40, " EMF", 4) != 0)
        return {};
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    char *out = nullptr;
    size_t outLength = 0;
    QByteArray copy = data; // the converter takes a mutable buffer
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
    QByteArray svg;
    // The buffer is released even when the converter reports failure, since it may have allocated
    // one by then. QByteArray takes its own copy, so freeing straight afterwards is correct.
    if (out) {
        svg = QByteArray(out, qsizetype(outLength));
        std::free(out);
    }
    // Output from a failed conversion may be partial and is dropped.
    return ok ? svg : QByteArray();
}

namespace {

// The metafile player draws text with the 13 standard PostScript faces;
// they are taken from the metric-compatible TrueType fonts of the system.
static char kLiberation[] = "/usr/share/fonts/truetype/liberation";
static char kDejaVu[] = "/usr/share/fonts/truetype/dejavu";
// The null pointer ends the list; libwmf gets no separate count. The font table below ends the
// same way, with an entry of null names.
static char *kFontDirs[] = {kLiberation, kDejaVu, nullptr};

#define LEXISCAN_FONT(ps, file)                                                                                        \
    {                                                                                                                  \
        const_cast<char *>(ps), const_cast<char *>(file), FT_ENCODING_UNICODE                                          \
    }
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

} // namespace

QByteArray windows(const QByteArray &data)
{
    if (data.size() < 18)
        return {};
    wmfAPI *api = nullptr;
    wmfAPI_Options options;
    // Zeroing leaves the fields not set below as null or 0 instead of stack garbage.
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    options.fontdirs = kFontDirs;
    options.font.ps = kFontFiles;
    // The FUNCTION, FONTDIRS and FONTMAP flags tell libwmf to read the matching fields of options;
    // a field set without its flag would be ignored.
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG
        | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        // A failed creation can still leave a partly built api, which has to be destroyed here.
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    // This copy must outlive the open metafile, because libwmf reads from the buffer while
    // scanning and playing.
    QByteArray copy = data;
    QByteArray svg;
    unsigned int width = 0, height = 0;
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size())) == wmf_E_None) {
        // The scan must come first: it fills the bounding box and the data from which the display
        // size is computed. A size of 5000 by 100 exceeds kMaxSide on one side, and both values
        // are then reset to 0.
        if (wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None) {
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
            // Closing the memory stream is what hands over its buffer and length, so this happens
            // whether or not playing succeeded. The bytes are copied before wmf_api_destroy
            // releases the library's memory.
            wmf_stream_destroy(api, device->out, &buffer, &length);
            if (played == wmf_E_None && buffer)
                svg = QByteArray(buffer, qsizetype(length));
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

} // namespace MetafileToSvg
