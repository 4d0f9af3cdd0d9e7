// The dictionary builder's article readers: the input as the markup of an
// article, as an index file, and as a compressed dictionary whose text is
// read as articles too.

#include "fuzzapp.h"
#include "littreentry.h"
#include "stardictreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzApp::bytes(data, size);
    LittreEntry::parse(QString::fromUtf8(bytes));
    LittreEntry::shortHeader(QString::fromUtf8(bytes));
    StardictReader::parseIndex(bytes);
    bool ok = false;
    const QByteArray text = StardictReader::gunzip(bytes, &ok);
    if (ok)
        LittreEntry::parse(QString::fromUtf8(text.left(1 << 20)));
    return 0;
}
