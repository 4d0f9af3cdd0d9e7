#pragma once

#include <QByteArray>

class QTextDocument;

// Reads rich text format into a text document.
class RtfReader
{
public:
    // Clears the document and fills it from the data. Returns true when the
    // data was read as RTF, false when it did not start as RTF and was
    // loaded as plain text.
    static bool read(const QByteArray &data, QTextDocument *document);
};
