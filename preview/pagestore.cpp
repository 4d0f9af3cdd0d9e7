/*
 * Records drawing into one open picture at a time and keeps finished pages compressed, unpacking
 * them again for display, saving, editing and printing. A document runs from startDocument()
 * through startNewPage() to endDocument(), while beginPageEdit() and endPageEdit() reopen a stored
 * page. The state decides which of these calls take effect, and signals let listeners draw at page
 * starts and ends. Between pages the surface is attached to no picture and carries its own drawing
 * state, which is put aside while a page is open and restored afterwards.
 */
#include "pagestore.h"

#include "units.h"

#include <QDataStream>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr quint32 kMagic = 0x504C5047; // "PLPG"
constexpr quint32 kFormat = 1;
constexpr double kMaxImageDpi = 300.0;
// The largest sheet side, in hundredths of a millimetre, that page
// rectangles in whole numbers can hold.
constexpr double kMaxPaperHiMetric = 2.0e9;

// The sheet as a whole-number rectangle from the origin, used as the bounds of an unpacked
// picture. A side that is not positive becomes 0, and a huge one is capped before the cast so that
// it fits an int.
QRect pictureBounds(const QSizeF &size)
{
    const auto side = [](double v) { return v > 0 ? int(std::min(v, kMaxPaperHiMetric)) : 0; };
    return QRect(0, 0, side(size.width()), side(size.height()));
}

// Fast compression: a page of text shrinks about twentyfold at this level
// already, in about half a millisecond.
constexpr int kPackLevel = 1;
} // namespace

PageStore::PageStore(QObject *parent)
    : QObject(parent)
{
    m_scratchState = pageDefaults();
    m_surface.attach(nullptr, unitsPerInch());
    m_surface.state = m_scratchState;
}

PageStore::~PageStore()
{
    m_surface.detach();
}

DrawState PageStore::pageDefaults() const
{
    DrawState s;
    // Arial with a character height of 265 screen pixels: 199 points.
    s.font.name = QStringLiteral("Arial");
    // 265 pixels at 96 to the inch are 265 * 72 / 96 = 198.75 points, rounded up.
    s.font.size = 199;
    s.font.color = Qt::black;
    return s;
}

double PageStore::unitsPerInch() const
{
    return UnitsPerInch(m_units);
}

// For a unit with 1440 to the inch, 720 becomes 720 * 2540 / 1440 = 1270.
double PageStore::toHiMetric(double v) const
{
    return v * kHiMetricPerInch / unitsPerInch();
}

double PageStore::fromHiMetric(double v) const
{
    return v * unitsPerInch() / kHiMetricPerInch;
}

void PageStore::setUnits(TUnits units)
{
    const double oldUpi = unitsPerInch();
    m_units = units;
    const double newUpi = unitsPerInch();
    // On an open page the pen width is converted so that lines keep their thickness: 100 at 2540
    // units to the inch becomes 57 at 1440. Between pages the number is left as it is.
    if (m_surface.isPage()) {
        DrawPen &pen = m_surface.state.pen;
        pen.width = int(std::clamp(std::round(pen.width * newUpi / oldUpi), -2.0e9, 2.0e9));
    }
    m_surface.setUnitsPerInch(newUpi);
}

int PageStore::paperWidth() const
{
    // At least 1, so a tiny sheet in a coarse unit does not round to a width of 0.
    return int(std::clamp(std::round(fromHiMetric(m_paper.width())), 1.0, 2.0e9));
}

int PageStore::paperHeight() const
{
    return int(std::clamp(std::round(fromHiMetric(m_paper.height())), 1.0, 2.0e9));
}

void PageStore::setPaperWidth(int width)
{
    // The width arrives in the current unit but is stored in hundredths of a millimetre, so a
    // later change of unit leaves the sheet's real size alone. Pages already stored keep their own
    // size.
    m_paper.setWidth(std::min(toHiMetric(std::max(width, 1)), kMaxPaperHiMetric));
    emit changed();
}

void PageStore::setPaperHeight(int height)
{
    m_paper.setHeight(std::min(toHiMetric(std::max(height, 1)), kMaxPaperHiMetric));
    emit changed();
}

void PageStore::setPaperColor(const QColor &c)
{
    m_paperColor = c;
    emit pagesChanged();
}

void PageStore::setBorderColor(const QColor &c)
{
    m_borderColor = c;
    emit pagesChanged();
}

void PageStore::setShadowColor(const QColor &c)
{
    m_shadowColor = c;
    emit pagesChanged();
}

void PageStore::setCurrentPageNo(int page)
{
    // Without pages the current number stays 0; otherwise it is kept between 1 and the page count.
    if (m_pages.isEmpty())
        return;
    m_current = std::clamp(page, 1, pageCount());
    emit pagesChanged();
}

PageStore::PackedPage PageStore::pack(const Page &page)
{
    QByteArray drawing
        = qCompress(reinterpret_cast<const uchar *>(page.picture.data()), int(page.picture.size()), kPackLevel);
    drawing.squeeze(); // the compressor's buffer is the size of the input
    return PackedPage{drawing, page.size, page.rasterOps};
}

PageStore::Page PageStore::page(int index) const
{
    // Repaints of the same page skip the decompression. The cache is keyed by index alone, so code
    // that changes the page list must call forgetUnpacked() or an old drawing could be returned.
    // Appending a page is the exception, as it moves no existing index.
    if (index == m_unpackedIndex)
        return m_unpacked;
    const PackedPage &packed = m_pages.at(index);
    Page page;
    page.size = packed.size;
    page.rasterOps = packed.rasterOps;
    const QByteArray drawing = qUncompress(packed.drawing);
    // Data that does not unpack leaves an empty drawing with the right page size.
    if (!drawing.isEmpty())
        page.picture.setData(drawing.constData(), uint(drawing.size()));
    page.picture.setBoundingRect(pictureBounds(page.size));
    m_unpackedIndex = index;
    m_unpacked = page;
    return page;
}

void PageStore::forgetUnpacked() const
{
    m_unpackedIndex = -1;
    m_unpacked = Page();
}

void PageStore::setState(State s)
{
    m_state = s;
    emit changed();
}

// The surface must be detached from the previous picture before this call, because replacing
// m_open destroys that picture. A background is replayed first so that new drawing lies over it;
// the page then starts with default state and pen position.
void PageStore::openPage(const QPicture *background)
{
    m_open = std::make_unique<QPicture>();
    m_surface.attach(m_open.get(), unitsPerInch());
    if (background)
        m_surface.painter().drawPicture(0, 0, *background);
    m_surface.state = pageDefaults();
    m_surface.penPos = {};
}

// Puts the surface back on no picture and restores the state saved by startDocument() or
// beginPageEdit().
void PageStore::closePage()
{
    m_surface.detach();
    m_surface.attach(nullptr, unitsPerInch());
    m_surface.state = m_scratchState;
}

void PageStore::startDocument()
{
    if (m_state != Ready || m_inPageEnd)
        return;
    if (m_usePrinterOptions && m_printerPaper)
        m_paper = *m_printerPaper;
    m_pages.clear();
    ++m_pagesVersion;
    forgetUnpacked();
    m_current = 0;
    // Saved before openPage() overwrites it with the page defaults; closePage() brings it back.
    m_scratchState = m_surface.state;
    setState(Creating);
    // Raised before a page is open, while newPage follows openPage(), so its handlers can already
    // draw on the page.
    emit beginDoc();
    openPage(nullptr);
    emit newPage();
    emit pagesChanged();
}

bool PageStore::storeOpenPage()
{
    if (m_state != Creating || m_inPageEnd)
        return false;
    // Handlers of endPage still draw on the open page. The flag makes document commands they issue
    // return at once.
    m_inPageEnd = true;
    emit endPage();
    m_inPageEnd = false;
    if (m_state != Creating)
        return false;
    // The flag is read and the surface detached before packing, so that the picture is no longer
    // being recorded when its data is copied.
    const bool rasterOps = m_surface.usedRasterOps;
    m_surface.detach();
    m_pages.append(pack(Page{*m_open, m_paper, rasterOps}));
    ++m_pagesVersion;
    return true;
}

void PageStore::startNewPage()
{
    if (!storeOpenPage())
        return;
    m_current = pageCount();
    openPage(nullptr);
    emit newPage();
    emit pagesChanged();
    emit changed();
}

void PageStore::endDocument()
{
    if (!storeOpenPage())
        return;
    m_open.reset();
    closePage();
    // A finished document is shown from its first page.
    m_current = 1;
    // Set directly rather than through setState(), so handlers of endDoc already see a ready store
    // showing page 1, and changed is raised once, at the end.
    m_state = Ready;
    emit endDoc();
    emit pagesChanged();
    emit changed();
}

bool PageStore::beginPageEdit(int pageNo)
{
    if (m_state != Ready || pageNo < 1 || pageNo > pageCount())
        return false;
    m_editIndex = pageNo - 1;
    m_scratchState = m_surface.state;
    // The edit works on a copy replayed into a new picture. The stored page stays untouched until
    // endPageEdit(), which is why cancelling only has to drop the open picture.
    const Page page = this->page(m_editIndex);
    openPage(&page.picture);
    // The replayed background may contain raster operations, so the page's flag carries over even
    // if the edit adds none.
    m_surface.usedRasterOps = page.rasterOps;
    setState(Editing);
    return true;
}

void PageStore::endPageEdit(bool cancel)
{
    if (m_state != Editing)
        return;
    const bool rasterOps = m_surface.usedRasterOps;
    m_surface.detach();
    if (!cancel) {
        // The page keeps the size it was stored with, even if the paper size has changed since.
        m_pages[m_editIndex] = pack(Page{*m_open, m_pages[m_editIndex].size, rasterOps});
        ++m_pagesVersion;
        forgetUnpacked();
    }
    m_open.reset();
    m_editIndex = -1;
    closePage();
    setState(Ready);
    emit pagesChanged();
}

void PageStore::drawPicture(int x, int y, const QImage &image)
{
    // Units per screen pixel: at 96 pixels and 2540 units to the inch, an image 96 pixels wide
    // becomes 2540 units wide.
    const double f = unitsPerInch() / ScreenDpi();
    m_surface.drawImage(QRectF(x, y, image.width() * f, image.height() * f), image);
}

namespace {
// Places a picture of the given natural size in a rectangle. Example: 400 x 400 in 200 x 100,
// proportional, scales by min(0.5, 0.25) to 100 x 100, and centring moves it 50 to the right.
// Without proportional it is stretched to the whole rectangle.
QRectF fittedRect(const QRectF &rect, QSizeF natural, bool proportional, bool shrinkOnly, bool center)
{
    QRectF r = rect.normalized();
    QSizeF size = natural;
    // With shrinkOnly, a picture that fits both ways keeps its natural size; exceeding the
    // rectangle in one direction is enough to scale it.
    const bool larger = natural.width() > r.width() || natural.height() > r.height();
    if (!shrinkOnly || larger) {
        if (proportional && !natural.isEmpty()) {
            const double s = std::min(r.width() / natural.width(), r.height() / natural.height());
            size = natural * s;
        } else {
            size = r.size();
        }
    }
    QPointF topLeft = r.topLeft();
    if (center)
        topLeft += QPointF((r.width() - size.width()) / 2, (r.height() - size.height()) / 2);
    return QRectF(topLeft, size);
}
} // namespace

void PageStore::drawPictureFitted(const QRectF &rect, const QImage &image, bool proportional, bool shrinkOnly,
                                  bool center)
{
    const double f = unitsPerInch() / ScreenDpi();
    m_surface.drawImage(fittedRect(rect, QSizeF(image.size()) * f, proportional, shrinkOnly, center), image);
}

void PageStore::drawPictureFitted(const QRectF &rect, const QPicture &picture, const QSizeF &pixelSize,
                                  bool proportional, bool shrinkOnly, bool center)
{
    const double f = unitsPerInch() / ScreenDpi();
    m_surface.drawPicture(fittedRect(rect, pixelSize * f, proportional, shrinkOnly, center), picture, pixelSize);
}

void PageStore::savePages(QIODevice *device) const
{
    QDataStream out(device);
    // The stream version is fixed so that the encoding of sizes and pictures does not vary with
    // the Qt release; loadPages() must use the same version and field order.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kFormat << quint32(m_pages.size()) << m_paper << qint32(m_units);
    for (int i = 0; i < pageCount(); ++i) {
        const Page p = page(i);
        out << p.size << p.rasterOps << p.picture;
    }
}

bool PageStore::loadPages(QIODevice *device)
{
    if (m_state != Ready)
        return false;
    QDataStream in(device);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, format = 0, count = 0;
    qint32 units = 0;
    QSizeF paper;
    in >> magic >> format >> count >> paper >> units;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return false;
    // Pages are collected in a local list, so a truncated or damaged stream leaves the store as it
    // was. The loop stops at the first read error, whatever count the header gave.
    QList<PackedPage> pages;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Page p;
        in >> p.size >> p.rasterOps >> p.picture;
        pages.append(pack(p));
    }
    if (in.status() != QDataStream::Ok)
        return false;
    m_pages = pages;
    ++m_pagesVersion;
    forgetUnpacked();
    m_paper = paper;
    // A number outside the enum is brought to its nearest end before the cast.
    m_units = TUnits(std::clamp(units, qint32(mmPixel), qint32(mmPoints)));
    m_surface.setUnitsPerInch(unitsPerInch());
    m_current = m_pages.isEmpty() ? 0 : 1;
    emit pagesChanged();
    emit changed();
    return true;
}

void PageStore::playPage(QPainter &painter, const Page &page, const QRectF &target)
{
    // An empty size would divide by zero in the scaling below.
    if (page.size.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // Maps the page's hundredths of a millimetre onto the target: a page 21000 wide on a target
    // 4200 wide is scaled by 0.2. The clip is set after this, in page coordinates, and only
    // narrows an existing clip.
    painter.scale(target.width() / page.size.width(), target.height() / page.size.height());
    painter.setClipRect(QRectF(QPointF(0, 0), page.size), Qt::IntersectClip);
    // A picture replays scaled by the device's resolution over 96: undo it.
    if (const QPaintDevice *device = painter.device())
        painter.scale(96.0 / device->logicalDpiX(), 96.0 / device->logicalDpiY());
    painter.drawPicture(0, 0, page.picture);
    painter.restore();
}

bool PageStore::printAllPages(QPagedPaintDevice &printer, int copies)
{
    if (m_state != Ready || m_pages.isEmpty())
        return false;
    m_printCanceled = false;
    // While this state lasts, starting, editing and loading are refused, so handlers run by the
    // signals below cannot change the page list through them.
    setState(Printing);
    emit beforePrint();
    const int total = int(m_pages.size());
    QPainter painter;
    const bool started = painter.begin(&printer);
    if (started) {
        // Every page goes onto the paper chosen for the printer, as large as
        // it fits there with its proportions kept: centred across, at the top.
        const QRectF paper(0, 0, printer.width(), printer.height());
        const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
        bool first = true;
        // A copy count below 1 prints one copy. Cancelling is checked before each page, so the
        // page in progress is finished.
        for (int c = 0; c < std::max(copies, 1) && !m_printCanceled; ++c) {
            for (int i = 0; i < total && !m_printCanceled; ++i) {
                const Page p = page(i);
                // The painter starts on the first sheet, so a new one is needed only from the
                // second page on, across copies too.
                if (!first)
                    printer.newPage();
                first = false;
                const QSizeF natural(HiMetricToDots(p.size.width(), dpiX), HiMetricToDots(p.size.height(), dpiY));
                const double scale = natural.isEmpty()
                    ? 1.0
                    : std::min(paper.width() / natural.width(), paper.height() / natural.height());
                const QSizeF fitted = natural * scale;
                const QRectF target(paper.left() + (paper.width() - fitted.width()) / 2, paper.top(), fitted.width(),
                                    fitted.height());
                if (p.rasterOps) {
                    // A printer may draw raster operations as a copy: print such
                    // a page through an image.
                    const double dpi = std::min(kMaxImageDpi, dpiX * scale);
                    QImage image(QSize(int(HiMetricToDots(p.size.width(), dpi)),
                                       int(HiMetricToDots(p.size.height(), dpi))),
                                 QImage::Format_RGB32);
                    image.fill(Qt::white);
                    {
                        QPainter ip(&image);
                        playPage(ip, p, QRectF(QPointF(0, 0), QSizeF(image.size())));
                    }
                    painter.drawImage(target, image);
                } else {
                    playPage(painter, p, target);
                }
                // The percentage restarts with each copy: page 1 of 4 reports 25 every time.
                emit printProgress(i + 1, total, (i + 1) * 100 / total);
            }
        }
        painter.end();
    }
    // Also reached when the printer did not start, so beforePrint is always paired with afterPrint
    // unless an exception leaves the function.
    setState(Ready);
    emit afterPrint();
    return started;
}
