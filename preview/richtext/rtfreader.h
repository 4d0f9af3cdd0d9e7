#pragma once

#include <QByteArray>

class QTextDocument;

// Reads rich text format into a text document: fonts, colours, sizes,
// bold/italic/underline/strike, paragraphs with alignment, indents, spacing
// and tab stops, page breaks, lists written as text, pictures (PNG, JPEG,
// device-independent bitmaps) and simple tables. Lengths in the document
// (indents, spacing, picture sizes, column widths) are pixels of 1/96 inch;
// font sizes are points. A "\page" becomes a page break before the next
// paragraph. Any input is read to its end without failing: unreadable parts
// are left out.
class RtfReader
{
public:
    // Clears the document and fills it from the data. Returns true when the
    // data was read as RTF, false when it did not start as RTF and was
    // loaded as plain text.
    static bool read(const QByteArray &data, QTextDocument *document);
};
