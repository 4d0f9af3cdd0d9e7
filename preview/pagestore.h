#pragma once

#include "drawstate.h"
#include "surface.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPicture>
#include <QSizeF>

#include <memory>
#include <optional>

class QIODevice;
class QPagedPaintDevice;

// The pages of one preview window, each recorded as a drawing in
// hundredths of a millimetre, so that any zoom and any printer resolution
// replay the same drawing.
//
// Document commands do nothing while the page-end event runs: content drawn
// at a page end (overlay lines) cannot start, break or end pages, which
// keeps a page end from re-entering itself.
class PageStore : public QObject
{
    Q_OBJECT

public:
    enum State { Ready, Creating, Printing, Editing };

    struct Page
    {
        QPicture picture;
        QSizeF size; // hundredths of a millimetre
        bool rasterOps = false; // drawn with raster operations other than copy
    };

    explicit PageStore(QObject *parent = nullptr);
    ~PageStore() override;

    State state() const { return m_state; }

    TUnits units() const { return m_units; }
    void setUnits(TUnits units);
    double unitsPerInch() const;
    // Lengths between the current unit and hundredths of a millimetre.
    double toHiMetric(double v) const;
    double fromHiMetric(double v) const;

    int paperWidth() const;
    int paperHeight() const;
    void setPaperWidth(int width);
    void setPaperHeight(int height);
    QSizeF paperSizeHiMetric() const { return m_paper; }

    bool usePrinterOptions() const { return m_usePrinterOptions; }
    void setUsePrinterOptions(bool use) { m_usePrinterOptions = use; }
    // Paper of the current printer (hundredths of a millimetre), or none
    // when no printer is installed.
    void setPrinterPaper(std::optional<QSizeF> paper) { m_printerPaper = paper; }
    bool printerInstalled() const { return m_printerPaper.has_value(); }

    QColor paperColor() const { return m_paperColor; }
    QColor borderColor() const { return m_borderColor; }
    QColor shadowColor() const { return m_shadowColor; }
    void setPaperColor(const QColor &c);
    void setBorderColor(const QColor &c);
    void setShadowColor(const QColor &c);

    int currentPageNo() const { return m_current; }
    void setCurrentPageNo(int page);
    int pageCount() const { return int(m_pages.size()); }
    // A stored page (0-based) with its drawing ready to replay.
    Page page(int index) const;
    QSizeF pageSize(int index) const { return m_pages.at(index).size; }
    // Changes whenever a page is added, replaced or removed (not when only
    // the current page changes).
    quint64 pagesVersion() const { return m_pagesVersion; }

    void startDocument();
    void startNewPage();
    void endDocument();
    bool beginPageEdit(int pageNo);
    void endPageEdit(bool cancel);

    // The surface that drawing goes to now.
    Surface &surface() { return m_surface; }
    // The drawing state a new page surface starts with.
    DrawState pageDefaults() const;

    // Pixels of the picture converted to the current unit at the screen's
    // resolution.
    void drawPicture(int x, int y, const QImage &image);
    void drawPictureFitted(const QRectF &rect, const QImage &image, bool proportional, bool shrinkOnly, bool center);
    void drawPictureFitted(const QRectF &rect, const QPicture &picture, const QSizeF &pixelSize, bool proportional,
                           bool shrinkOnly, bool center);

    void savePages(QIODevice *device) const;
    bool loadPages(QIODevice *device);

    // Replays a page into a rectangle of the painter's current coordinates.
    static void playPage(QPainter &painter, const Page &page, const QRectF &target);
    // Prints every page copies times in a row, one page per sheet, on the
    // printer's paper as it is set: each page as large as it fits, with its
    // proportions kept, centred across and at the top. False
    // when nothing could be printed (no pages, busy, or the printer could
    // not start).
    bool printAllPages(QPagedPaintDevice &printer, int copies);
    // Asks the print run to stop after the page it prints (from a
    // printProgress handler, or an event that handler lets through).
    void cancelPrint()
    {
        if (m_state == Printing)
            m_printCanceled = true;
    }
    // The last print run was stopped by cancelPrint().
    bool printCanceled() const { return m_printCanceled; }

signals:
    void beginDoc();
    void newPage();
    void endPage();
    void endDoc();
    void changed();
    void pagesChanged();
    void beforePrint();
    void printProgress(int page, int count, int percent);
    void afterPrint();

private:
    // A finished page as the store keeps it: its drawing compressed. The
    // drawings of text pages repeat the same font and pen records, and a
    // long list printed on thousands of pages then fits in memory.
    struct PackedPage
    {
        QByteArray drawing;
        QSizeF size;
        bool rasterOps = false;
    };
    static PackedPage pack(const Page &page);
    void forgetUnpacked() const;

    // Raises the page-end event and stores the open page; false when the
    // store is not creating a page (or stopped creating during the event).
    bool storeOpenPage();
    void openPage(const QPicture *background);
    void closePage();
    void setState(State s);

    State m_state = Ready;
    bool m_printCanceled = false;
    TUnits m_units = mmHiMetric;
    QSizeF m_paper{21000, 29700};
    bool m_usePrinterOptions = true;
    std::optional<QSizeF> m_printerPaper;
    QColor m_paperColor = Qt::white;
    QColor m_borderColor = Qt::black;
    QColor m_shadowColor = Qt::gray;
    QList<PackedPage> m_pages;
    quint64 m_pagesVersion = 0;
    // The page unpacked last, kept for the repaints of the page shown.
    mutable int m_unpackedIndex = -1;
    mutable Page m_unpacked;
    int m_current = 0;
    int m_editIndex = -1;
    bool m_inPageEnd = false;

    std::unique_ptr<QPicture> m_open;
    Surface m_surface;
    DrawState m_scratchState; // kept for the trace-less surface between pages
};
