#pragma once

#include <QRectF>

class PageStore;
class QTextDocument;

// Lays a text document out line by line into the same rectangle of
// successive pages of a page store.
class Paginator
{
public:
    // Paints the document from the character position startPos into rect
    // (in the store's unit) on the open page; while text remains and fewer
    // than pageLimit pages were painted (0: no limit) it starts a new page
    // and goes on. Returns the number of pages painted and sets startPos to
    // the first character not painted, or -1 when everything was painted.
    // A rectangle with no room for text paints nothing and returns 0. When
    // no document is being created, at most one page is painted.
    static int DrawRichText(PageStore &store, const QRectF &rect, QTextDocument &document, int pageLimit,
                            int &startPos);
};
