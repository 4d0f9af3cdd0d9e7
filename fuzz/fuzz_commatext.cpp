// The comma-text split rule the word page reads the relation lists with:
// any text splits, and a list written by the dictionary builder or by the
// program's join comes back unchanged.

#include "commatext.h"
#include "fuzzapp.h"
#include "relationlist.h"

#include <cstdio>
#include <cstdlib>

namespace {
void expectSame(const QStringList &back, const QStringList &items, const char *what)
{
    if (back == items)
        return;
    std::fprintf(stderr, "%s: %lld items became %lld\n", what, qlonglong(items.size()), qlonglong(back.size()));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzApp::text(data, size);
    const QStringList items = CommaText::split(text);
    expectSame(CommaText::split(CommaText::join(items)), items, "join");
    expectSame(CommaText::split(CommaText::join(items, u", ")), items, "join with a blank");
    expectSame(CommaText::split(relationlist::join(items)), items, "relation list");
    return 0;
}
