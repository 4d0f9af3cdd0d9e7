/*
 * Turns the rows of a Table into file text or into drawing-script pages, reading every cell
 * through the table's reader. For a file, kindOfFileName picks the format and fileText makes the
 * text of a range of rows, so a long list can be written in steps. For printing, the PrintLayout
 * constructor works out columns and page count, then beginScript, pageScript for each page in
 * turn, and endScript give the script. Positions are in hundredths of a millimetre, with y growing
 * down the page.
 */
#include "resultoutput.h"

#include <algorithm>

namespace resultoutput {

namespace {

// Lengths in hundredths of a millimetre.
constexpr int kMargin = 1500;
constexpr int kRowHeight = 480;
constexpr int kTitleHeight = 900;
constexpr int kCountHeight = 600;
constexpr int kFooterHeight = 700;
// The mean width of a character of the 9-point table font.
constexpr int kCharWidth = 170;
// Ends script lines; the word list ends its lines with a bare line feed instead.
const QString kEnd = QStringLiteral("\r\n");

// How wide a column prints, by its title, in shares of the line.
int columnShare(const QString &title)
{
    // The match is on the exact title shown, so a renamed column falls back to 2 shares.
    if (title == u"Mot")
        return 8;
    if (title == u"Racine")
        return 7;
    if (title == u"PH")
        return 5;
    if (title == u"Fr." || title == u"T.")
        return 3;
    return 2;
}

// A text as one field of a script line: the field separator and line
// breaks cannot be in it.
QString field(QString text)
{
    // An unreplaced bar would start a new argument of the command, and a line break a new command.
    text.replace(u'|', u'/');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

FileKind kindOfFileName(const QString &fileName)
{
    // "liste.CSV" gives Csv, "liste.csv.txt" gives Words.
    return fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? FileKind::Csv : FileKind::Words;
}

QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields) {
        const bool needs = f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r')
            || (!f.isEmpty() && (f.front().isSpace() || f.back().isSpace()));
        // The field is copied because replace changes the string in place. For example, a"b comes
        // out as "a""b", and an empty field stays empty without quotes.
        quoted << (needs ? u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' : f);
    }
    return quoted.join(u',') + QStringLiteral("\r\n");
}

QString fileText(const Table &table, FileKind kind, int first, int count, QSet<QString> *written)
{
    QString text;
    // A range that runs past the end is cut short, and one that starts past it gives no rows.
    const int last = std::min(table.rowCount, first + count);
    if (kind == FileKind::Csv) {
        // Only the step that starts at row 0 writes the titles, so a table without rows still
        // gives a CSV with its titles line.
        if (first == 0)
            text += csvLine(table.titles);
        QStringList fields;
        for (int r = first; r < last; ++r) {
            fields.clear();
            for (int c = 0; c < table.titles.size(); ++c)
                fields << table.cell(r, c);
            text += csvLine(fields);
        }
    } else {
        // A word of several rows (two classes, two pronunciations) is
        // written once.
        QSet<QString> local;
        // With the caller's set, a word written by an earlier step is skipped in this one too.
        // With the local set, repeats are caught within this call only.
        QSet<QString> &seen = written ? *written : local;
        for (int r = first; r < last; ++r) {
            const QString word = table.cell(r, 0);
            if (!seen.contains(word)) {
                seen.insert(word);
                text += word + u'\n';
            }
        }
    }
    return text;
}

QList<Paper> papers()
{
    return {
        {QStringLiteral("A4"), 21000, 29700},    {QStringLiteral("A5"), 14800, 21000},
        {QStringLiteral("A3"), 29700, 42000},    {QStringLiteral("Letter"), 21590, 27940},
        {QStringLiteral("Legal"), 21590, 35560},
    };
}

// Keeps a reference to the table, not a copy, so the table must outlive the layout and keep its
// titles and row count. The title and paper are copied.
PrintLayout::PrintLayout(const Table &table, const QString &title, const Paper &paper)
    : m_table(table)
    , m_title(title)
    , m_paper(paper)
{
    const int lineWidth = paper.width - 2 * kMargin;
    int shares = 0;
    for (const QString &t : table.titles)
        shares += columnShare(t);
    int left = kMargin;
    for (const QString &t : table.titles) {
        // Nine columns Mot, Racine, T., G., Fr., S., Ta., Pt. and PH have 34 shares. On A4 the
        // line is 18000 wide, so Mot gets 18000 * 8 / 34 = 4235. Division rounds down, so the
        // columns together never pass the right margin.
        const int width = shares > 0 ? lineWidth * columnShare(t) / shares : lineWidth;
        m_columnLeft << left;
        // One character is held back as a gap before the next column: 4235 / 170 - 1 = 23
        // characters for Mot.
        m_columnChars << std::max(1, width / kCharWidth - 1);
        left += width;
    }
    const int body = paper.height - 2 * kMargin - kTitleHeight - kCountHeight - kRowHeight - kFooterHeight;
    // On A4 the body is 24020 high, which holds 50 rows of 480. The minimum of 1 keeps the
    // division below valid on a very small sheet.
    m_rowsPerPage = std::max(1, body / kRowHeight);
    // Rounds up: 101 rows at 50 a page make (101 + 49) / 50 = 3 pages. A table without rows still
    // has one page, with its headings.
    m_pageCount = std::max(1, (table.rowCount + m_rowsPerPage - 1) / m_rowsPerPage);
}

QString PrintLayout::beginScript() const
{
    // The last line carries no line end, unlike the lines of pageScript.
    return QStringLiteral("HEIGHT|%1|HiMetric|False").arg(m_paper.height) + kEnd
        + QStringLiteral("WIDTH|%1|HiMetric|False").arg(m_paper.width) + kEnd
        + QStringLiteral("PAGE|%1|%1|%1|%1").arg(kMargin) + kEnd + QStringLiteral("BEGINDOC") + kEnd
        + QStringLiteral("PAPERCOLOR|$00FFFFFF");
}

QString PrintLayout::textLine(const QString &text, int x, int y) const
{
    // Joined rather than filled in with arg, so a "%1" inside the text prints as it stands.
    return QStringLiteral("TEXTOUT|") + field(text) + u'|' + QString::number(x) + u'|' + QString::number(y) + kEnd;
}

QString PrintLayout::pageScript(int page) const
{
    QString script;
    if (page > 0)
        script += QStringLiteral("PAGENEW") + kEnd;
    // Font and brush are set again on every page, so no page relies on what an earlier one left
    // behind.
    script += QStringLiteral("FONTNAME|Arial") + kEnd + QStringLiteral("FONTCOLOR|clBlack") + kEnd;
    // The text goes straight onto the white sheet: no box behind each piece
    // of text, which would take most of the page's recorded drawing.
    script += QStringLiteral("BRUSHSTYLE|bsClear") + kEnd;
    int y = kMargin;
    script += QStringLiteral("FONTSIZE|14") + kEnd + QStringLiteral("FONTSTYLE|+B") + kEnd;
    script += textLine(m_title, kMargin, y);
    y += kTitleHeight;
    script += QStringLiteral("FONTSIZE|10") + kEnd + QStringLiteral("FONTSTYLE|-B") + kEnd;
    script += textLine(QStringLiteral("Il y a : %1 possibilités.").arg(m_table.rowCount), kMargin, y);
    y += kCountHeight;

    // The columns' titles over a rule.
    script += QStringLiteral("FONTSIZE|9") + kEnd + QStringLiteral("FONTSTYLE|+B") + kEnd;
    for (int c = 0; c < m_table.titles.size(); ++c)
        script += textLine(m_table.titles[c], m_columnLeft[c], y);
    script += QStringLiteral("FONTSTYLE|-B") + kEnd;
    y += kRowHeight;
    script += QStringLiteral("PENCOLOR|clBlack") + kEnd + QStringLiteral("PENSIZE|20") + kEnd;
    // The rule is drawn 0.6 mm above the first row; "%2" is used twice because both ends have the
    // same height.
    script += QStringLiteral("LINE|%1|%2|%3|%2").arg(kMargin).arg(y - 60).arg(m_paper.width - kMargin) + kEnd;

    const int first = page * m_rowsPerPage;
    const int last = std::min(m_table.rowCount, first + m_rowsPerPage);
    for (int r = first; r < last; ++r) {
        for (int c = 0; c < m_table.titles.size(); ++c) {
            QString text = m_table.cell(r, c);
            // A text cut to fit keeps one character less than the limit, so that the ellipsis
            // still fits in the column.
            if (text.size() > m_columnChars[c])
                text = text.left(m_columnChars[c] - 1) + u'…';
            if (!text.isEmpty())
                script += textLine(text, m_columnLeft[c], y);
        }
        y += kRowHeight;
    }

    // The footer has a fixed height on the sheet, so it stays in place on a last page with few
    // rows. It uses the plain 9-point font still set from the rows.
    script += textLine(QStringLiteral("Page %1 / %2").arg(page + 1).arg(m_pageCount), m_paper.width / 2 - 800,
                       m_paper.height - kMargin - kFooterHeight / 2);
    return script;
}

QString PrintLayout::endScript()
{
    return QStringLiteral("ENDDOC");
}

} // namespace resultoutput
