#pragma once

#include "rtfcodepage.h"
#include "rtfformat.h"
#include "rtftokenizer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QImage;
class QSizeF;
class RtfDestination;
class RtfSink;

struct RtfFont
{
    QString name;
    int codePage = 0; // 0: the document's
};

// Reads an RTF token stream: keeps the stack of group states, decodes text
// by code page, skips \uc fallback characters and hands each token to the
// destination of the current group. Destinations reach the document state
// (font and colour tables, code pages, table rows) and the sink through it.
class RtfParser
{
public:
    // Groups nested deeper than this are read as if their braces were not
    // there, so that hostile input cannot exhaust memory.
    static constexpr int MaxDepth = 512;

    explicit RtfParser(RtfSink *sink);
    ~RtfParser();

    // Reads the whole data; returns when the outer group closes or the data
    // ends (groups left open are closed).
    void parse(const QByteArray &data);

    RtfSink *sink() const { return m_sink; }

    RtfCharFormat &charFormat();
    RtfParagraphFormat &paragraphFormat();
    RtfTextStyle textStyle() const;
    void resetCharFormat();

    int documentCodePage() const { return m_documentCodePage; }
    void setDocumentCodePage(int codePage);
    // Code page for the text of the current group (font tables use it).
    void setGroupCodePage(int codePage);
    void setDefaultFont(int font) { m_defaultFont = font; }
    void setFont(int index, const RtfFont &font) { m_fonts.insert(index, font); }
    void appendColor(const QColor &color);

    // Tables: the current row definition.
    void resetRowDefinition();
    RtfTableRow &rowDefinition() { return m_row; }
    void setCellBackground(int color) { m_cellBackground = color; }
    void appendCellEdge(int twips);
    // Opens or closes the sink's table to match the \intbl state; called
    // before any content goes to the sink.
    void prepareContent();
    void endCell();
    void endRow();

    void appendImage(const QImage &image, const QSizeF &size);

private:
    struct Group
    {
        RtfCharFormat chars;
        RtfParagraphFormat paragraph;
        int codePage = 0; // 0: from the font, else the document's
        int unicodeSkip = 1;
        std::shared_ptr<RtfDestination> destination;
        bool ownsDestination = false;
        bool starred = false; // \* seen: an unknown destination is skipped
    };

    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken &token);
    void controlSymbol(const RtfToken &token);
    void text(const RtfToken &token);
    bool startDestination(const QByteArray &word, bool starred);
    int currentCodePage() const;
    QString currentFontName() const;
    void appendBytes(const QByteArray &bytes);
    void flushBytes();
    void flushText();
    bool takesBytes() const;

    RtfSink *m_sink;
    RtfCodePage m_codec;
    std::vector<Group> m_groups;
    int m_ignoredDepth = 0;
    bool m_done = false;

    QByteArray m_pendingBytes;
    int m_pendingCodePage = 0;
    QString m_pendingFontName; // for symbol fonts
    QString m_pendingText;
    int m_skip = 0;

    int m_documentCodePage = RtfCodePage::Default;
    int m_defaultFont = 0;
    QHash<int, RtfFont> m_fonts;
    QList<QColor> m_colors;
    RtfTableRow m_row;
    int m_cellBackground = 0;
    bool m_inTable = false;
};
