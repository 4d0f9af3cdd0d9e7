// skinlet-metafile: converts one metafile to SVG for the interface plug-in,
// which starts it for each "emf" or "wmf" picture of a description, so that
// a decoder that loops or crashes on a damaged file takes only this process
// down.
//
//   skinlet-metafile emf|wmf  < metafile  > svg
//
// Exit status 0 with the SVG text on the standard output; 1 when the bytes
// cannot be converted; 2 for a wrong command line.
#include "metafiletosvg.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A metafile larger than this is no picture of a window.
constexpr qsizetype kMaxInput = 64 * 1024 * 1024;

void limit(int resource, rlim_t value)
{
    rlimit current{};
    if (::getrlimit(resource, &current) != 0)
        return;
    if (current.rlim_max != RLIM_INFINITY && current.rlim_max < value)
        value = current.rlim_max;
    current.rlim_cur = value;
    ::setrlimit(resource, &current);
}

QByteArray readInput()
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0)
            return {};
        bytes.append(buffer, got);
        if (bytes.size() > kMaxInput)
            return {};
    }
}

bool writeOutput(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size_t(left));
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0)) {
        std::fputs("usage: skinlet-metafile emf|wmf < metafile > svg\n", stderr);
        return 2;
    }
    // Whatever the decoders do, this process ends: memory and processor
    // time are bounded (the plug-in also stops waiting after a while).
#ifndef LEXISCAN_SANITIZED
    // (AddressSanitizer's runtime reserves terabytes of address space up
    // front: its builds keep the processor bound only.)
    limit(RLIMIT_AS, rlim_t(1) << 30);
#endif
    limit(RLIMIT_CPU, 10);
    limit(RLIMIT_CORE, 0);

    const QByteArray input = readInput();
    if (input.isEmpty())
        return 1;
    const QByteArray svg
        = std::strcmp(argv[1], "emf") == 0 ? MetafileToSvg::enhanced(input) : MetafileToSvg::windows(input);
    if (svg.isEmpty() || !writeOutput(svg))
        return 1;
    return 0;
}
