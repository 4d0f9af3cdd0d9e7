#pragma once

#include "rtfformat.h"

#include <QList>

class QImage;
class QSizeF;

// Receives the content of an RTF document in reading order. The reader
// decides paragraphs, cells and rows; a sink only builds its output.
class RtfSink
{
public:
    virtual ~RtfSink() = default;

    virtual void appendText(const QString &text, const RtfTextStyle &style) = 0;
    // size in pixels of 1/96 inch
    virtual void appendImage(const QImage &image, const QSizeF &size, const RtfTextStyle &style) = 0;
    virtual void appendLineBreak(const RtfTextStyle &style) = 0;
    // Ends the current paragraph, which takes the given format.
    virtual void endParagraph(const RtfParagraphFormat &format, const RtfTextStyle &style) = 0;
    // The next paragraph starts on a new page.
    virtual void pageBreak(const RtfParagraphFormat &format, const RtfTextStyle &style) = 0;

    // Tables: the row definition known when the table starts, and the one
    // in effect when each row ends.
    virtual void beginTable(const RtfTableRow &row) = 0;
    virtual void endCell(const RtfParagraphFormat &format, const RtfTextStyle &style) = 0;
    virtual void endRow(const RtfTableRow &row) = 0;
    virtual void endTable() = 0;

    // End of the document; the last paragraph, if open, takes the format.
    virtual void finish(const RtfParagraphFormat &format) = 0;
};
