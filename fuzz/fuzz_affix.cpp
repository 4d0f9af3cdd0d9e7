// The dictionary builder's affix file reader and stem expander: the input
// up to its first form feed is the affix file, the rest the dictionary's
// lines.

#include "affixexpander.h"
#include "fuzzapp.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *nul = static_cast<const uint8_t *>(std::memchr(data, '\f', size));
    const size_t affixSize = nul ? size_t(nul - data) : size;
    AffixExpander expander;
    expander.loadAffixesFromText(FuzzApp::text(data, affixSize));
    if (!nul)
        return 0;
    const QString lines = FuzzApp::text(nul + 1, size - affixSize - 1);
    for (const QString &line : lines.split(u'\n'))
        expander.expandLine(line);
    return 0;
}
