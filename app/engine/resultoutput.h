#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The result list leaving the program: saved as text or CSV, or laid out
// as a printed table in drawing-script pages. Pure: the rows come through a
// reader, in the order the grid shows them, the visible columns only.
namespace resultoutput {

// The visible columns' titles and a reader of the shown text of a cell
// (row, index into those columns).
struct Table
{
    QStringList titles;
    int rowCount = 0;
    std::function<QString(int row, int column)> cell;
};

enum class FileKind {
    Words, // UTF-8 text, the word of each row on its line
    Csv, // the visible columns under their titles, comma-separated
};

// The kind a file name asks for: ".csv" (any case) is CSV, anything else
// is text.
FileKind kindOfFileName(const QString &fileName);

// One CSV line of fields: a field that holds a comma, a double quote, a
// line break or surrounding spaces is enclosed in double quotes, with inner
// double quotes doubled. Ends with CR LF.
QString csvLine(const QStringList &fields);

// The text of rows [first, first + count) of the file (the titles line
// before row 0 in CSV); the word is column 0. Lines end with "\n" in text,
// CR LF in CSV. CSV has a line per row; text has each word once, where it
// first comes: `written` holds the words already written by the calls
// before (a list written in steps shares one set), none when null.
QString fileText(const Table &table, FileKind kind, int first, int count, QSet<QString> *written = nullptr);

// Paper sizes in hundredths of a millimetre, portrait.
struct Paper
{
    QString name;
    int width = 0;
    int height = 0;
};
// The sizes offered, A4 first (the default).
QList<Paper> papers();

// The printed table: a title (the mode and the word), the count, the
// columns' titles, rows, and "Page n / total" at the bottom of each page.
class PrintLayout
{
public:
    PrintLayout(const Table &table, const QString &title, const Paper &paper);

    int pageCount() const { return m_pageCount; }
    int rowsPerPage() const { return m_rowsPerPage; }
    // The drawing script that sets the paper and begins the document.
    QString beginScript() const;
    // The lines of a page (0-based), beginning with PAGENEW after the first.
    QString pageScript(int page) const;
    // The line that ends the document.
    static QString endScript();

private:
    QString textLine(const QString &text, int x, int y) const;

    const Table &m_table;
    QString m_title;
    Paper m_paper;
    QList<int> m_columnLeft;
    QList<int> m_columnChars;
    int m_rowsPerPage = 1;
    int m_pageCount = 1;
};

} // namespace resultoutput
