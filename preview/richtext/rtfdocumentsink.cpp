/*
 * Turns a stream of text, paragraph and table calls into insertions at one cursor of a
 * QTextDocument. Content goes through prepare() first, which opens a new row, cell or paragraph
 * when something is about to be put there, so a closing mark alone adds no empty one. Character
 * formats are converted as text arrives, while paragraph formats are applied when the paragraph or
 * cell ends. The cursor, the current table and the pending flags are the state the methods share,
 * and the whole run sits in one edit block that finish() or the destructor closes.
 */
#include "rtfdocumentsink.h"

#include <QImage>
#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace {

// Floating point on purpose: dividing an int length by it keeps fractions, so 100 twips become
// 6.67 pixels and not 6.
constexpr qreal TwipsPerPixel = 15.0;
// Cells past this column of a row go into its last column.
constexpr int MaxColumns = 64;

} // namespace

RtfDocumentSink::RtfDocumentSink(QTextDocument *document)
    : m_document(document)
{
    m_document->clear();
    m_cursor = QTextCursor(m_document);
    // One edit block for the whole reading: the document then updates its
    // frame structure once instead of after every insertion, and keeps no
    // undo steps.
    m_undoWasEnabled = m_document->isUndoRedoEnabled();
    m_document->setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
    m_editing = true;
}

// Closes the edit block when reading stopped before finish(); after finish() this does nothing.
RtfDocumentSink::~RtfDocumentSink()
{
    endEditing();
}

void RtfDocumentSink::endEditing()
{
    // Both finish() and the destructor come here, and beginEditBlock() must be matched by exactly
    // one endEditBlock().
    if (!m_editing)
        return;
    m_editing = false;
    m_cursor.endEditBlock();
    m_document->setUndoRedoEnabled(m_undoWasEnabled);
}

// Invalid colours and an empty font family are left unset rather than written, so the document's
// own defaults show through.
QTextCharFormat RtfDocumentSink::charFormat(const RtfTextStyle &style)
{
    QTextCharFormat format;
    if (!style.fontFamily.isEmpty())
        format.setFontFamilies(QStringList{style.fontFamily});
    format.setFontPointSize(style.pointSize);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strike);
    if (style.foreground.isValid())
        format.setForeground(style.foreground);
    if (style.background.isValid())
        format.setBackground(style.background);
    switch (style.verticalAlignment) {
    case RtfCharFormat::Superscript: format.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    case RtfCharFormat::Subscript: format.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    case RtfCharFormat::Baseline: break;
    }
    return format;
}

// Margins and indents may be negative, and a negative first-line indent gives a hanging paragraph;
// negative spacing before or after counts as zero.
QTextBlockFormat RtfDocumentSink::blockFormat(const RtfParagraphFormat &format)
{
    QTextBlockFormat block;
    switch (format.alignment) {
    case RtfParagraphFormat::Left: block.setAlignment(Qt::AlignLeft); break;
    case RtfParagraphFormat::Center: block.setAlignment(Qt::AlignHCenter); break;
    case RtfParagraphFormat::Right: block.setAlignment(Qt::AlignRight); break;
    case RtfParagraphFormat::Justify: block.setAlignment(Qt::AlignJustify); break;
    }
    block.setLeftMargin(format.leftIndent / TwipsPerPixel);
    block.setRightMargin(format.rightIndent / TwipsPerPixel);
    block.setTextIndent(format.firstLineIndent / TwipsPerPixel);
    block.setTopMargin(qMax(0, format.spaceBefore) / TwipsPerPixel);
    block.setBottomMargin(qMax(0, format.spaceAfter) / TwipsPerPixel);
    // Tab stops count from the left margin of the page; the layout counts
    // them from the start of the line, which for the first line of the
    // paragraph is the left indent plus the first-line indent.
    const int lineStart = format.leftIndent + format.firstLineIndent;
    // With a left indent of 720 and a first-line indent of -360 the line starts at 360, so a stop
    // at 720 lands at (720 - 360) / 15 = 24 pixels. Stops at or before the line start are dropped.
    QList<QTextOption::Tab> tabs;
    for (const RtfTabStop &stop : format.tabs) {
        // Indexed by RtfTabStop::Type, so the order here must follow that enum.
        static constexpr QTextOption::TabType types[]
            = {QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab, QTextOption::DelimiterTab};
        if (stop.position > lineStart)
            tabs.append(QTextOption::Tab((stop.position - lineStart) / TwipsPerPixel, types[stop.type],
                                         stop.type == RtfTabStop::Decimal ? QChar(u',') : QChar()));
    }
    // A hanging indent has an implicit tab stop at the paragraph's indent,
    // so that "1.<tab>text" lines up as a list.
    if (format.firstLineIndent < 0 && tabs.isEmpty())
        tabs.append(QTextOption::Tab(-format.firstLineIndent / TwipsPerPixel, QTextOption::LeftTab));
    if (!tabs.isEmpty())
        block.setTabPositions(tabs);
    // Examples: 360 with lineMultiple gives 150 percent, 300 without it at least 20 pixels, and
    // -240 exactly 16 pixels. Zero leaves the default single spacing.
    if (format.lineSpacing != 0) {
        if (format.lineMultiple && format.lineSpacing > 0)
            block.setLineHeight(format.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (format.lineSpacing > 0)
            block.setLineHeight(format.lineSpacing / TwipsPerPixel, QTextBlockFormat::MinimumHeight);
        else
            block.setLineHeight(-format.lineSpacing / TwipsPerPixel, QTextBlockFormat::FixedHeight);
    }
    return block;
}

// Consecutive runs often share a style, so the last conversion is kept. The returned reference is
// to that one slot: a later call with another style overwrites it.
const QTextCharFormat &RtfDocumentSink::cachedCharFormat(const RtfTextStyle &style)
{
    if (!m_hasLastFormat || !(style == m_lastStyle)) {
        m_lastStyle = style;
        m_lastFormat = charFormat(style);
        m_hasLastFormat = true;
    }
    return m_lastFormat;
}

// The order matters: the row is settled before the cell, and the cell before the paragraph,
// because entering a cell cancels a pending paragraph.
void RtfDocumentSink::prepare(const RtfTextStyle &style)
{
    if (m_table) {
        // Starting from one row, the table grows to 2, 4, 8 and so on, by at most 1024 rows at a
        // time. m_row counts the rows in use, not the ones allocated.
        if (m_rowPending) {
            // Rows are added in growing batches, and the spare ones removed
            // when the table ends: the table rebuilds its cell grid after
            // every change of rows, which one row at a time makes slow on
            // long tables.
            if (m_row + 1 >= m_table->rows())
                m_table->appendRows(qBound(1, m_table->rows(), 1024));
            ++m_row;
            m_column = 0;
            m_rowPending = false;
            m_inCell = false;
        }
        // A cell comes with an empty paragraph of its own, so a paragraph left pending by earlier
        // content must not be inserted here. Rows wider than the table add the missing columns.
        if (!m_inCell) {
            m_column = qMin(m_column, MaxColumns - 1);
            if (m_column >= m_table->columns())
                m_table->appendColumns(m_column - m_table->columns() + 1);
            m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
            m_inCell = true;
            m_blockPending = false;
            m_blockBreaksPage = false;
        }
    }
    // The new paragraph starts with a blank block format so that it does not inherit the previous
    // one's. A requested page break moves from the pending flag to the current paragraph.
    if (m_blockPending) {
        const QTextCharFormat &format = cachedCharFormat(style);
        m_cursor.insertBlock(QTextBlockFormat(), format);
        m_blockPending = false;
        m_blockBreaksPage = m_breakPending;
        m_breakPending = false;
    }
}

void RtfDocumentSink::applyBlockFormat(const RtfParagraphFormat &format)
{
    QTextBlockFormat block = blockFormat(format);
    // setBlockFormat() replaces the whole format, so the page break has to be added again each
    // time the paragraph is formatted.
    if (m_blockBreaksPage)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.setBlockFormat(block);
}

void RtfDocumentSink::appendText(const QString &text, const RtfTextStyle &style)
{
    prepare(style);
    const QTextCharFormat &format = cachedCharFormat(style);
    if (m_cursor.block().length() == 1)
        m_cursor.setBlockCharFormat(format); // an empty paragraph takes the first run's size
    m_cursor.insertText(text, format);
}

void RtfDocumentSink::appendImage(const QImage &image, const QSizeF &size, const RtfTextStyle &style)
{
    prepare(style);
    // The counter makes each name unique in the document; the image format refers to the picture
    // through this name, so the resource must be registered under the same one.
    const QString name = QStringLiteral("rtfimage:%1").arg(++m_imageCount);
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    // Merging the text style first lets the image keep properties such as vertical alignment; the
    // image's own properties are then set on top.
    format.merge(cachedCharFormat(style));
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    m_cursor.insertImage(format);
}

void RtfDocumentSink::appendLineBreak(const RtfTextStyle &style)
{
    prepare(style);
    // A line separator stays inside the current block, so the paragraph's format and spacing are
    // not applied a second time.
    m_cursor.insertText(QString(QChar::LineSeparator), cachedCharFormat(style));
}

// Formats the paragraph that ends here and only notes that another should follow. The block is
// made by the next prepare(), so a final paragraph mark leaves no empty paragraph.
void RtfDocumentSink::endParagraph(const RtfParagraphFormat &format, const RtfTextStyle &style)
{
    prepare(style);
    // A block's length includes its separator, so 1 means empty. Its height then comes from the
    // style of the paragraph mark.
    if (m_cursor.block().length() == 1)
        m_cursor.setBlockCharFormat(cachedCharFormat(style));
    applyBlockFormat(format);
    m_blockPending = true;
}

// A break is stored as a property of the paragraph after it. Between paragraphs it waits for the
// next one; in the middle of a paragraph it ends that one first.
void RtfDocumentSink::pageBreak(const RtfParagraphFormat &format, const RtfTextStyle &style)
{
    if (m_blockPending) {
        m_breakPending = true;
        return;
    }
    prepare(style);
    if (m_cursor.block().length() == 1) {
        m_blockBreaksPage = true; // nothing on this paragraph yet: it moves
        return;
    }
    endParagraph(format, style);
    m_breakPending = true;
}

// Edges are absolute positions, so widths are differences: with left 0 and edges 1440 and 4320 the
// columns are 96 and 192 pixels wide. Columns without an edge share the remaining space.
void RtfDocumentSink::setColumnWidths(const RtfTableRow &row)
{
    if (!m_table || row.cellEdges.isEmpty())
        return;
    QList<QTextLength> widths;
    int previous = row.left;
    for (const int edge : row.cellEdges) {
        if (widths.size() >= m_table->columns())
            break;
        // An edge that does not advance gives a width of one twip, and keeping the larger edge as
        // previous stops the next column from counting the same span twice.
        const qreal width = qMax(1, edge - previous) / TwipsPerPixel;
        widths.append(QTextLength(QTextLength::FixedLength, width));
        previous = qMax(previous, edge);
    }
    while (widths.size() < m_table->columns())
        widths.append(QTextLength(QTextLength::VariableLength, 0));
    // Starting from the current format keeps the borders and padding set by beginTable().
    QTextTableFormat format = m_table->format();
    format.setColumnWidthConstraints(widths);
    switch (row.alignment) {
    case RtfTableRow::Left:
        format.setAlignment(Qt::AlignLeft);
        format.setLeftMargin(qMax(0, row.left) / TwipsPerPixel);
        break;
    case RtfTableRow::Center: format.setAlignment(Qt::AlignHCenter); break;
    case RtfTableRow::Right: format.setAlignment(Qt::AlignRight); break;
    }
    m_table->setFormat(format);
}

void RtfDocumentSink::beginTable(const RtfTableRow &row)
{
    if (m_table)
        endTable();
    // A row without edges still needs one column, since a table cannot be made with none.
    const int columns = int(qBound(qsizetype(1), row.cellEdges.size(), qsizetype(MaxColumns)));
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setBorderCollapse(true);
    m_blockPending = false; // the table opens its own paragraph
    m_table = m_cursor.insertTable(1, columns, format);
    setColumnWidths(row);
    m_row = 0;
    m_column = 0;
    m_rowPending = false;
    // insertTable() leaves the cursor in the first cell, so prepare() need not move it.
    m_inCell = true;
    m_blockBreaksPage = false;
    m_breakPending = false;
}

// prepare() runs even when the cell received no content, so an empty cell is still entered, takes
// its paragraph format and counts as a column.
void RtfDocumentSink::endCell(const RtfParagraphFormat &format, const RtfTextStyle &style)
{
    prepare(style);
    applyBlockFormat(format);
    ++m_column;
    m_inCell = false;
}

void RtfDocumentSink::endRow(const RtfTableRow &row)
{
    if (!m_table)
        return;
    // Column widths belong to the whole table, so the first row decides them and the edges of
    // later rows are not applied.
    if (m_row == 0)
        setColumnWidths(row);
    const int columns = qMin(int(row.cellBackgrounds.size()), m_table->columns());
    for (int c = 0; c < columns; ++c) {
        const QColor &color = row.cellBackgrounds.at(c);
        if (!color.isValid())
            continue;
        QTextTableCell cell = m_table->cellAt(m_row, c);
        QTextCharFormat format = cell.format();
        format.setBackground(color);
        cell.setFormat(format);
    }
    // The next row is opened by prepare() when content arrives, so the last row of a table is not
    // followed by an empty one.
    m_rowPending = true;
    m_inCell = false;
}

void RtfDocumentSink::endTable()
{
    if (!m_table)
        return;
    // Removes the rows allocated ahead: with 8 rows and m_row at 4, the three rows from index 5 on
    // go.
    if (m_table->rows() > m_row + 1)
        m_table->removeRows(m_row + 1, m_table->rows() - m_row - 1);
    // From the end of the last cell, the next block is the paragraph that follows the table, and
    // later content goes there. No paragraph is pending, since that one already exists.
    m_cursor = m_table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
    m_inCell = false;
    m_rowPending = false;
    m_blockPending = false;
    m_blockBreaksPage = false;
}

void RtfDocumentSink::finish(const RtfParagraphFormat &format)
{
    // Text after the last paragraph mark has no mark to format it, so it is done here. If a
    // paragraph is still pending, the last one was already formatted.
    if (m_table)
        endTable();
    else if (!m_blockPending)
        applyBlockFormat(format);
    endEditing();
}
