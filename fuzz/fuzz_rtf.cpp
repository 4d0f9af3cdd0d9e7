// The RTF reader and the paginator: any bytes are read into a text document
// and laid out into pages of a page store.

#include "fuzzapp.h"
#include "pagestore.h"
#include "paginator.h"
#include "rtfreader.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzApp::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    RtfReader::read(FuzzApp::bytes(data, size), &document);

    PageStore store;
    store.startDocument();
    int start = 0;
    // The rectangle of a page with margins, in the store's unit; a bounded
    // number of pages, as a long document is not what is looked for here.
    Paginator::DrawRichText(store, QRectF(1000, 1000, 15000, 25000), document, 20, start);
    store.endDocument();
    return 0;
}
