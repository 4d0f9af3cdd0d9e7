#pragma once

#include <QColor>
#include <QList>
#include <QString>

// Character properties as the RTF text holds them: indexes into the font
// and colour tables, sizes in half points.
struct RtfCharFormat
{
    enum VerticalAlignment { Baseline, Superscript, Subscript };

    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int foreground = 0;
    int background = 0;
    VerticalAlignment verticalAlignment = Baseline;

    bool operator==(const RtfCharFormat &) const = default;
};

struct RtfTabStop
{
    enum Type { Left, Center, Right, Decimal };

    int position = 0; // twips from the left margin
    Type type = Left;

    bool operator==(const RtfTabStop &) const = default;
};

// Paragraph properties; lengths in twips (1/1440 inch).
struct RtfParagraphFormat
{
    enum Alignment { Left, Center, Right, Justify };

    Alignment alignment = Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    // \sl: 0 single, > 0 at least, < 0 exactly; with lineMultiple, 240 = single.
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    QList<RtfTabStop> tabs;

    bool operator==(const RtfParagraphFormat &) const = default;
};

// Row definition of a table (\trowd ... \cellx); lengths in twips.
struct RtfTableRow
{
    enum Alignment { Left, Center, Right };

    QList<int> cellEdges; // right edge of each cell, from the left margin
    QList<QColor> cellBackgrounds; // one per cell; invalid: none
    int left = 0; // \trleft: left edge of the row
    Alignment alignment = Left;
};

// Character properties with the tables looked up, as a sink receives them.
struct RtfTextStyle
{
    QString fontFamily;
    qreal pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor foreground; // invalid: the default colour
    QColor background; // invalid: no background
    RtfCharFormat::VerticalAlignment verticalAlignment = RtfCharFormat::Baseline;

    bool operator==(const RtfTextStyle &) const = default;
};
