#pragma once

#include "rtfsink.h"

#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;
class QTextTable;

// Builds a QTextDocument from what the reader finds. Lengths go into the
// document in pixels of 1/96 inch (15 twips), font sizes in points.
class RtfDocumentSink : public RtfSink
{
public:
    // Clears the document.
    explicit RtfDocumentSink(QTextDocument *document);
    ~RtfDocumentSink() override;

    void appendText(const QString &text, const RtfTextStyle &style) override;
    void appendImage(const QImage &image, const QSizeF &size, const RtfTextStyle &style) override;
    void appendLineBreak(const RtfTextStyle &style) override;
    void endParagraph(const RtfParagraphFormat &format, const RtfTextStyle &style) override;
    void pageBreak(const RtfParagraphFormat &format, const RtfTextStyle &style) override;
    void beginTable(const RtfTableRow &row) override;
    void endCell(const RtfParagraphFormat &format, const RtfTextStyle &style) override;
    void endRow(const RtfTableRow &row) override;
    void endTable() override;
    void finish(const RtfParagraphFormat &format) override;

    static QTextCharFormat charFormat(const RtfTextStyle &style);
    static QTextBlockFormat blockFormat(const RtfParagraphFormat &format);

private:
    // Moves into the table cell that receives content and opens the
    // paragraph that a paragraph mark left pending.
    void prepare(const RtfTextStyle &style);
    void applyBlockFormat(const RtfParagraphFormat &format);
    const QTextCharFormat &cachedCharFormat(const RtfTextStyle &style);
    void setColumnWidths(const RtfTableRow &row);
    void endEditing();

    QTextDocument *m_document;
    QTextCursor m_cursor;
    bool m_editing = false;
    bool m_undoWasEnabled = false;
    bool m_blockPending = false; // a paragraph ended; the next one is not made yet
    bool m_breakPending = false; // the next paragraph starts a page
    bool m_blockBreaksPage = false; // the current paragraph starts a page

    QTextTable *m_table = nullptr;
    int m_row = 0;
    int m_column = 0;
    bool m_rowPending = false;
    bool m_inCell = false;

    int m_imageCount = 0;
    RtfTextStyle m_lastStyle;
    QTextCharFormat m_lastFormat;
    bool m_hasLastFormat = false;
};
