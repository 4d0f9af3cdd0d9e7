/*
 * Builds and runs the preview window, either on its own or embedded in a host widget, around a
 * document whose page store supplies the pages. Store and document signals drive the title, wait
 * panel, thumbnails and buttons, while user actions go back to the store, the page view or the
 * printer. Several handlers process pending events in the middle of the store's work, so other
 * slots can run before that work is finished. A print run sets a flag that blocks other input and
 * makes a request to close cancel the run instead.
 */
#include "previewwindow.h"

#include "handles.h"
#include "headerfile.h"
#include "pageguides.h"
#include "pageview.h"
#include "script/conversions.h"
#include "units.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaProperty>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kNavy(0x00, 0x00, 0x80);
const QString kCaption = QStringLiteral("Aperçu");

// The value of a property named "Color" (any letter case), if the object's
// class has one.
bool readColorProperty(const QObject *object, QColor &color)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QLatin1StringView(property.name()).compare(QLatin1StringView("Color"), Qt::CaseInsensitive) != 0)
            continue;
        // A colour is taken as it is and a number goes through ColorFromValue. A property of
        // another type ends the search with false and leaves the caller's colour unchanged.
        const QVariant value = property.read(object);
        if (value.metaType().id() == QMetaType::QColor)
            color = value.value<QColor>();
        else if (value.canConvert<qint64>())
            color = ColorFromValue(std::uint32_t(value.toLongLong()));
        else
            return false;
        return true;
    }
    return false;
}

// The PDF file printed to last, offered again by the next print.
QString &lastPdfFile()
{
    // One value for the whole process, shared by all preview windows.
    static QString file;
    return file;
}

} // namespace

// The widgets must exist before the host's colour is taken and the zoom is chosen, since both act
// on the page view. The handle is registered last, when the window is complete.
TApercus::TApercus(QWidget *host)
    : QDialog(nullptr)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("Apercus"));
    // The window deletes itself once it closes, so it has to be created with new and a caller must
    // not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setAcceptDrops(true);
    // Without a print system the printer is the PDF file printer, which counts
    // as an installed printer.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
        // The file the last print of the session went to, else
        // "Impression.pdf" in the documents folder.
        m_printer->setOutputFileName(lastPdfFile().isEmpty() ? folder + QStringLiteral("/Impression.pdf")
                                                             : lastPdfFile());
    }
    m_printer->setDocName(QStringLiteral("Impression..."));
    // Puts the printer's origin at the corner of the paper instead of at the corner of its
    // printable area.
    m_printer->setFullPage(true);

    setupComponents();
    setupStoreEvents();

    if (host) {
        // The Qt::Widget flag turns the dialog from a window of its own into a child area of the
        // host.
        setParent(host, Qt::Widget);
        // Hidden on purpose, so that showing the host does not show it
        // before the host asks for it.
        hide();
        m_embedded = true;
        m_host = host;
        setProperty("Tag", 1);
        move(0, 0);
        Haut->hide();
        Bas->hide();
        takeHostColour();
    } else {
        setProperty("Tag", 0);
    }

    // Creation: the zoom list shows "Largeur de la page"; the page setup values
    // follow the default printer.
    ZoomComboBox->setCurrentIndex(4);
    if (!m_embedded)
        resize(521, 597);
    const QPageLayout layout = m_printer->pageLayout();
    // Millimetres times 100 give the store's hundredths: A4 paper, 210 by 297 mm, becomes 21000 by
    // 29700.
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size() * 100.0;
    PrintPreview().setPrinterPaper(paper);
    m_document.pageSetup().pageWidth = int(std::lround(paper.width()));
    m_document.pageSetup().pageHeight = int(std::lround(paper.height()));

    if (m_embedded) {
        // This emits zoomChanged, whose handler moves the zoom list from index 4 to 6.
        PageViewer->setZoomState(PageView::zsZoomToFit);
        // Lets eventFilter see the host's size changes; the destructor takes the filter off again.
        host->installEventFilter(this);
        resize(host->size());
    }

    loadButtonPicture(PrintButton, QStringLiteral("./res/BtPrinter.bmp"), QStringLiteral("Imprimer"));
    loadButtonPicture(BtMarges, QStringLiteral("./res/BtEdit.bmp"), QStringLiteral("Marges"));
    loadButtonPicture(btExit, QStringLiteral("./res/btFermer.bmp"), QStringLiteral("Fermer"));

    updatePrintButton();
    m_handle = PreviewHandles::add(this);
}

TApercus::~TApercus()
{
    // closeEvent may have removed the handle already; removing it twice does no harm. A window
    // destroyed without being closed is unregistered here.
    PreviewHandles::remove(m_handle);
    if (m_host)
        m_host->removeEventFilter(this);
}

void TApercus::setupComponents()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Haut = new QFrame(this);
    Haut->setObjectName(QStringLiteral("Haut"));
    Haut->setFixedHeight(33);
    auto *top = new QHBoxLayout(Haut);
    top->setContentsMargins(6, 2, 6, 2);
    Label1 = new QLabel(QStringLiteral("Zoom:"), Haut);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    ZoomComboBox = new QComboBox(Haut);
    ZoomComboBox->setObjectName(QStringLiteral("ZoomComboBox"));
    // The order is a contract: the two zoom handlers below and the constructor use these positions
    // as numbers. Entries 0 to 3 are percentages and 4 to 6 are fit modes.
    ZoomComboBox->addItems({QStringLiteral("%10"), QStringLiteral("%30"), QStringLiteral("%50"), QStringLiteral("%100"),
                            QStringLiteral("Largeur de la page"), QStringLiteral("Longueur de la page"),
                            QStringLiteral("Toute la page")});
    PrintButton = new QToolButton(Haut);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setToolTip(QStringLiteral("Imprimer"));
    BtMarges = new QToolButton(Haut);
    BtMarges->setObjectName(QStringLiteral("BtMarges"));
    BtMarges->setToolTip(QStringLiteral("Marges"));
    // Stays disabled until the document reports that rich text has been rendered.
    BtMarges->setEnabled(false);
    top->addWidget(Label1);
    top->addWidget(ZoomComboBox);
    top->addWidget(PrintButton);
    top->addWidget(BtMarges);
    top->addStretch();
    outer->addWidget(Haut);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    ThumbnailPreview = new Thumbnails(kSkyBlue, kNavy, this);
    ThumbnailPreview->setObjectName(QStringLiteral("ThumbnailPreview"));
    ThumbnailPreview->hide();
    PageViewer = new PageView(PrintPreview(), this);
    PageViewer->setObjectName(QStringLiteral("PrintPreview"));
    PageViewer->setBackground(kSkyBlue);
    PageViewer->setFrameWidth(2);
    PageViewer->setShadowWidth(4);
    PageViewer->setZoomState(PageView::zsZoomToWidth);
    // The view calls this while its annotation is switched on, which the cbBordure box controls.
    PageViewer->annotationPainter = [this](QPainter &p) { drawGuides(p); };
    middle->addWidget(ThumbnailPreview);
    middle->addWidget(PageViewer, 1);
    outer->addLayout(middle, 1);

    Bas = new QFrame(this);
    Bas->setObjectName(QStringLiteral("Bas"));
    Bas->setFixedHeight(22);
    auto *bottom = new QHBoxLayout(Bas);
    bottom->setContentsMargins(6, 0, 6, 0);
    cbBordure = new QCheckBox(QStringLiteral("Voir bordure de page :"), Bas);
    cbBordure->setObjectName(QStringLiteral("cbBordure"));
    cbBordure->setLayoutDirection(Qt::RightToLeft); // text left of the box
    cbBordure->setFont(bold);
    btExit = new QToolButton(Bas);
    btExit->setObjectName(QStringLiteral("btExit"));
    btExit->setToolTip(QStringLiteral("Fermer"));
    bottom->addWidget(cbBordure);
    bottom->addStretch();
    bottom->addWidget(btExit);
    outer->addWidget(Bas);

    // The wait panel belongs to no layout. It floats over the other widgets, and placeWaitPanel
    // centres it.
    paWait = new QFrame(this);
    paWait->setObjectName(QStringLiteral("paWait"));
    paWait->setFixedSize(246, 72);
    paWait->setFrameShape(QFrame::Panel);
    paWait->setFrameShadow(QFrame::Raised);
    paWait->setAutoFillBackground(true);
    auto *wait = new QVBoxLayout(paWait);
    Patience = new QLabel(QStringLiteral("Patience . . ."), paWait);
    Patience->setObjectName(QStringLiteral("Patience"));
    Patience->setFont(bold);
    Patience->setStyleSheet(QStringLiteral("color: red;"));
    Patience->setAlignment(Qt::AlignCenter);
    JvProgressBar = new QProgressBar(paWait);
    JvProgressBar->setObjectName(QStringLiteral("JvProgressBar"));
    BtAnnulerImpression = new QPushButton(QStringLiteral("Annuler"), paWait);
    BtAnnulerImpression->setObjectName(QStringLiteral("BtAnnulerImpression"));
    BtAnnulerImpression->hide();
    connect(BtAnnulerImpression, &QPushButton::clicked, this, [this] { PrintPreview().cancelPrint(); });
    wait->addWidget(Patience);
    wait->addWidget(JvProgressBar);
    wait->addWidget(BtAnnulerImpression, 0, Qt::AlignCenter);
    paWait->hide();

    // The activated signal comes from user choices alone, so the index set by the zoomChanged
    // handler below does not come back here as a new zoom.
    connect(ZoomComboBox, &QComboBox::activated, this, [this](int index) {
        static const int zooms[] = {10, 30, 50, 100};
        if (index >= 0 && index < 4)
            PageViewer->setZoom(zooms[index]);
        else if (index == 4)
            PageViewer->setZoomState(PageView::zsZoomToWidth);
        else if (index == 5)
            PageViewer->setZoomState(PageView::zsZoomToHeight);
        else if (index == 6)
            PageViewer->setZoomState(PageView::zsZoomToFit);
    });
    connect(PageViewer, &PageView::zoomChanged, this, [this] {
        // With -1 the list shows no entry, for instance at 110 % after zooming with the wheel.
        int index = -1;
        switch (PageViewer->zoomState()) {
        case PageView::zsZoomToWidth: index = 4; break;
        case PageView::zsZoomToHeight: index = 5; break;
        case PageView::zsZoomToFit: index = 6; break;
        case PageView::zsZoomOther:
            switch (PageViewer->zoom()) {
            case 10: index = 0; break;
            case 30: index = 1; break;
            case 50: index = 2; break;
            case 100: index = 3; break;
            default: break;
            }
        }
        ZoomComboBox->setCurrentIndex(index);
    });
    connect(PageViewer, &PageView::doubleClicked, this, &TApercus::PrintPreviewDblClick);
    connect(cbBordure, &QCheckBox::toggled, PageViewer, &PageView::setAnnotation);
    connect(PrintButton, &QToolButton::clicked, this, &TApercus::PrintButtonClick);
    connect(BtMarges, &QToolButton::clicked, this, &TApercus::BtMargesClick);
    connect(btExit, &QToolButton::clicked, this, &TApercus::btExitClick);
    connect(ThumbnailPreview, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no thumbnail is selected, and the current page then stays. Rows count
        // from 0, pages from 1.
        if (row >= 0)
            PrintPreview().setCurrentPageNo(row + 1);
    });
}

void TApercus::setupStoreEvents()
{
    PageStore &store = PrintPreview();
    store.setBorderColor(kNavy);
    connect(&store, &PageStore::beginDoc, this, [this] {
        setWindowTitle(kCaption + QStringLiteral(" - Création des pages…"));
        ShowWait();
        PrintButton->setEnabled(false);
    });
    connect(&store, &PageStore::newPage, this, [this] {
        // The condition holds as soon as the store counts at least one page, so the list can
        // appear while pages are still being made. The endDoc handler then settles whether it
        // stays.
        if (PrintPreview().pageCount() + 1 > 1)
            ThumbnailPreview->show();
    });
    connect(&store, &PageStore::endDoc, this, [this] {
        setWindowTitle(kCaption);
        HideWait();
        ThumbnailPreview->setVisible(PrintPreview().pageCount() > 1);
        updatePrintButton();
    });
    connect(&store, &PageStore::changed, this, [this] {
        // While the store is busy, pending events are handled so that the window stays responsive.
        // Once it is ready, the print button follows the new page count.
        if (PrintPreview().state() != PageStore::Ready)
            QCoreApplication::processEvents();
        else
            updatePrintButton();
    });
    connect(&store, &PageStore::beforePrint, this, [this] {
        // Override cursors form a stack, so this call must be matched by exactly one restore, made
        // in the afterPrint handler.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setWindowTitle(kCaption + QStringLiteral(" - Préparation de l'impression…"));
        // The extra height makes room for the cancel button. It is set before ShowWait, which
        // centres the panel by its current size.
        paWait->setFixedSize(246, 104);
        BtAnnulerImpression->show();
        ShowWait();
        ShowProgress();
        // The progress signal delivers percentages, hence a maximum of 100.
        SetProgressMax(100);
        PrintButton->setEnabled(false);
        // Between pages the events are handled, so that "Annuler" can be
        // clicked; every other input waits for the end of the print run.
        m_printing = true;
        qApp->installEventFilter(this);
    });
    connect(&store, &PageStore::printProgress, this, [this](int page, int count, int percent) {
        setWindowTitle(QStringLiteral("%1 - Impression de la page %2 sur %3 (%4 % faits)…")
                           .arg(kCaption)
                           .arg(page)
                           .arg(count)
                           .arg(percent));
        // Paints the window at once, as the print run does not return to the event loop by itself.
        // The event handling below is what lets a click on the cancel button arrive during the
        // run.
        repaint();
        SetProgress(percent);
        QCoreApplication::processEvents();
    });
    connect(&store, &PageStore::afterPrint, this, [this] {
        // Undoes what the beforePrint handler set up. From here on input passes again and the
        // window can be closed.
        m_printing = false;
        qApp->removeEventFilter(this);
        BtAnnulerImpression->hide();
        paWait->setFixedSize(246, 72);
        setWindowTitle(kCaption);
        QApplication::restoreOverrideCursor();
        HideWait();
        updatePrintButton();
    });
    connect(&store, &PageStore::pagesChanged, this, [this] {
        // Several page changes before the next pass of the event loop lead to a single rebuild.
        // updateThumbnails clears the flag.
        if (m_thumbnailsDirty)
            return;
        m_thumbnailsDirty = true;
        QTimer::singleShot(0, this, &TApercus::updateThumbnails);
    });

    connect(&m_document, &PreviewDocument::waitShown, this, &TApercus::ShowWait);
    connect(&m_document, &PreviewDocument::progressShown, this, &TApercus::ShowProgress);
    connect(&m_document, &PreviewDocument::progressMaxChanged, this, &TApercus::SetProgressMax);
    connect(&m_document, &PreviewDocument::progressChanged, this, &TApercus::SetProgress);
    connect(&m_document, &PreviewDocument::waitHidden, this, &TApercus::HideWait);
    connect(&m_document, &PreviewDocument::richTextRendered, this, [this] { BtMarges->setEnabled(true); });
    connect(&m_document, &PreviewDocument::idle, this, [] { QCoreApplication::processEvents(); });
}

void TApercus::loadButtonPicture(QToolButton *button, const QString &file, const QString &text)
{
    // Two glyphs side by side: normal and disabled. Without the picture the
    // button shows its text.
    QImage image(file);
    // A picture less than two pixels wide cannot be split into two glyphs, so it is treated like a
    // missing one.
    if (image.isNull() || image.width() < 2) {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    // The bottom-left pixel's colour is the transparent one.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Read after the conversion, so that it has the same 32-bit form as the pixels it is compared
    // with below.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    // A picture of 32 by 16 pixels gives two glyphs of 16 by 16. With an odd width the last column
    // is dropped.
    const int w = image.width() / 2;
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image.copy(0, 0, w, image.height())), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(image.copy(w, 0, w, image.height())), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(QSize(w, image.height()));
    button->setAutoRaise(true);
}

// Asks the host for its colour first and its parent second. If neither gives a valid one, the
// background set in setupComponents stays.
void TApercus::takeHostColour()
{
    if (!m_host)
        return;
    QColor color;
    bool found = readColorProperty(m_host, color);
    if (!found && m_host->parentWidget())
        found = readColorProperty(m_host->parentWidget(), color);
    if (found && color.isValid())
        PageViewer->setBackground(color);
}

void TApercus::updatePrintButton()
{
    PrintButton->setEnabled(PrintPreview().printerInstalled() && PrintPreview().pageCount() > 0);
}

void TApercus::updateThumbnails()
{
    // Cleared before the state test: if the flag stayed set after the early return, no later page
    // change would schedule a rebuild.
    m_thumbnailsDirty = false;
    PageStore &store = PrintPreview();
    if (store.state() == PageStore::Creating)
        return; // rebuilt when the document ends
    ThumbnailPreview->rebuild(store);
}

// Gives the sheet less the printer's minimum margins, in hundredths of a millimetre from the
// paper's top left corner.
QRectF TApercus::printableAreaHiMetric() const
{
    const QPageLayout layout = m_printer->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF minimum = layout.minimumMargins();
    // The minimum margins come in the layout's own unit. Read as points, a margin of 18 is 18 *
    // 25.4 / 72 = 6.35 mm, which ends up as 635 hundredths.
    const double f = layout.units() == QPageLayout::Millimeter ? 1.0 : kMmPerPoint;
    const QRectF area
        = full.adjusted(minimum.left() * f, minimum.top() * f, -minimum.right() * f, -minimum.bottom() * f);
    return QRectF(area.topLeft() * 100.0, area.size() * 100.0); // mm to hundredths of mm
}

// The page view has already scaled the painter to the store's unit, so the printer's area is
// converted to that unit before the guides are computed.
void TApercus::drawGuides(QPainter &painter)
{
    PageStore &store = PrintPreview();
    const QRectF area = printableAreaHiMetric();
    const QRectF printable(store.fromHiMetric(area.left()), store.fromHiMetric(area.top()),
                           store.fromHiMetric(area.width()), store.fromHiMetric(area.height()));
    const QSizeF paper(store.paperWidth(), store.paperHeight());
    const PageGuides guides = PageGuides::compute(printable, paper, m_document.pageSetup());
    // Width 0 keeps the lines one pixel thin at any zoom. The margin lines are drawn second and so
    // lie over the printable area's lines where they meet.
    QPen pen(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DotLine);
    painter.setPen(pen);
    painter.drawLines(guides.printable);
    pen.setColor(QColor(0xC0, 0xDC, 0xC0));
    painter.setPen(pen);
    painter.drawLines(guides.margins);
}

void TApercus::ShowWait()
{
    placeWaitPanel();
    paWait->show();
    paWait->raise();
}

void TApercus::ShowProgress()
{
    JvProgressBar->show();
}

void TApercus::SetProgressMax(int max)
{
    // A progress bar with both limits at 0 shows an endless busy animation, so the maximum is kept
    // at 1 or more.
    JvProgressBar->setMaximum(std::max(max, 1));
}

void TApercus::SetProgress(int value)
{
    // QProgressBar ignores values outside its range, so they are limited first; a value that is
    // too large then fills the bar. The repaint shows it without waiting for the event loop.
    JvProgressBar->setValue(std::clamp(value, JvProgressBar->minimum(), JvProgressBar->maximum()));
    JvProgressBar->repaint();
}

void TApercus::HideWait()
{
    paWait->hide();
    JvProgressBar->hide();
}

void TApercus::placeWaitPanel()
{
    // For a window 521 wide and a panel of 246, the left edge is at 275 / 2 = 137.
    paWait->move((width() - paWait->width()) / 2, (height() - paWait->height()) / 2);
}

void TApercus::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    placeWaitPanel();
}

// Returns 1 when the dialog ended with result 1, as the exit button makes it do, and 2 for every
// other ending, such as the Escape key.
int TApercus::ShowModal()
{
    // Must be set before exec, because the exit button and the double click behave differently in
    // a modal window.
    m_modal = true;
    // A window already shown without waiting becomes modal when shown again.
    if (isVisible())
        hide();
    // The window frees itself when it closes: nothing of it is used after.
    const int result = exec();
    return result == 1 ? 1 : 2;
}

// The Escape key leads here, and so does QDialog's own close handling. During a print run it asks
// the store to cancel and leaves the window open.
void TApercus::reject()
{
    if (m_printing) {
        PrintPreview().cancelPrint();
        return;
    }
    if (m_embedded)
        return; // an embedded window is closed by its host only
    QDialog::reject();
}

void TApercus::closeEvent(QCloseEvent *e)
{
    // Closing while the pages print stops the print run; the window closes
    // at the next request.
    if (m_printing) {
        PrintPreview().cancelPrint();
        e->ignore();
        return;
    }
    // The handle is dropped on closing and not first on destruction, which comes later, so a
    // lookup stops finding the window straight away.
    PreviewHandles::remove(m_handle);
    // QDialog's close handling calls reject and refuses the close if the window is still visible.
    // Since reject does nothing for an embedded window, the event is accepted here directly.
    if (m_embedded) {
        e->accept();
        return;
    }
    QDialog::closeEvent(e);
}

void TApercus::showEvent(QShowEvent *e)
{
    if (m_embedded && m_host)
        resize(m_host->size());
    QDialog::showEvent(e);
}

// Serves two filters: one on the host, for its size, and one on the whole application during a
// print run. Returning true swallows an event, while paint and timer events pass in both cases.
bool TApercus::eventFilter(QObject *watched, QEvent *event)
{
    if (m_printing) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Drop:
            // Input reaches a widget through its window: only the cancel
            // button's is let through.
            return watched->isWidgetType() && watched != BtAnnulerImpression;
        default: break;
        }
    }
    if (watched == m_host && event->type() == QEvent::Resize)
        resize(m_host->size());
    return QDialog::eventFilter(watched, event);
}

void TApercus::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TApercus::dropEvent(QDropEvent *e)
{
    // Addresses that are not local files are left out, so the list can be empty even though the
    // drag was accepted. It is copied into the delayed call because the event no longer exists by
    // then.
    QStringList files;
    for (const QUrl &url : e->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    e->acceptProposedAction();
    // Let the drag end before the questions are asked.
    QTimer::singleShot(0, this, [this, files] { dropFiles(files); });
}

// Runs the script of one dropped file on the current page or on each page in turn. Two or more
// files bring up a message and nothing is run, whichever button is pressed.
void TApercus::dropFiles(const QStringList &files)
{
    if (files.size() >= 2) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Erreur !"),
                        QStringLiteral("Vous ne pouvez glissez q''un fichier a la fois."),
                        QMessageBox::Yes | QMessageBox::No);
        box.exec();
        return;
    }
    if (files.isEmpty())
        return;
    QFile file(files.first());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString script = HeaderFile::script(file.readAll());

    QMessageBox ask(QMessageBox::Question, QStringLiteral("Ajout d'entete !"),
                    QStringLiteral("Appliquer l''entête seulement à la page en cours ?"),
                    QMessageBox::Yes | QMessageBox::No);
    if (ask.exec() == QMessageBox::Yes) {
        m_document.RunScript(script);
        return;
    }
    PageStore &store = PrintPreview();
    for (int page = 1; page <= store.pageCount(); ++page) {
        // RunScript is not told a page, so each page is made the current one before its run.
        store.setCurrentPageNo(page);
        m_document.RunScript(script);
    }
}

// Hands the stored page setup to the printer, lets the user edit it, and reads it back if the
// dialog is accepted. On cancel the stored values stay as they were.
bool TApercus::runPageSetupDialog()
{
    PageSetupValues &setup = m_document.pageSetup();
    // The exact match keeps an unusual size as given instead of snapping it to a standard size
    // close to it.
    const QPageSize size(QSizeF(HiMetricToMm(setup.pageWidth), HiMetricToMm(setup.pageHeight)), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    // A size that is not valid, such as one with a zero side, leaves the printer's present layout
    // in place.
    if (size.isValid())
        m_printer->setPageLayout(
            QPageLayout(size, QPageLayout::Portrait,
                        QMarginsF(HiMetricToMm(setup.marginLeft), HiMetricToMm(setup.marginTop),
                                  HiMetricToMm(setup.marginRight), HiMetricToMm(setup.marginBottom)),
                        QPageLayout::Millimeter, QMarginsF()));
    QPageSetupDialog dialog(m_printer.get(), this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        const QPageLayout layout = m_printer->pageLayout();
        // The full rectangle takes the orientation into account, so choosing landscape for A4
        // stores a width of 29700 and a height of 21000.
        const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
        const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
        setup.pageWidth = MmToHiMetric(paper.width());
        setup.pageHeight = MmToHiMetric(paper.height());
        setup.marginLeft = MmToHiMetric(margins.left());
        setup.marginTop = MmToHiMetric(margins.top());
        setup.marginRight = MmToHiMetric(margins.right());
        setup.marginBottom = MmToHiMetric(margins.bottom());
    }
    return accepted;
}

void TApercus::PrintButtonClick()
{
    PageStore &store = PrintPreview();
    // The result is 0 until a run succeeds, so every early return below leaves 0 behind.
    setResult(0);
    if (store.state() != PageStore::Ready)
        return;
    // The print system's dialog: printer or PDF file, paper and margins.
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The number of copies comes from the document and is passed to printAllPages; the printer's
    // own count is set to 1 so that the two do not multiply.
    m_printer->setCopyCount(1);
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty())
        lastPdfFile() = m_printer->outputFileName();
    const bool printed = store.printAllPages(*m_printer, m_document.FCopies);
    // Tested before the failure case, so a run the user cancelled does not bring up the error
    // message.
    if (store.printCanceled()) {
        // A PDF file begun is not left half written.
        if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty())
            QFile::remove(m_printer->outputFileName());
        return;
    }
    if (!printed) {
        // Nothing was printed (for instance a file that cannot be written):
        // say so and keep the window open.
        QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("Impression impossible."), QMessageBox::Ok,
                        this);
        box.exec();
        return;
    }
    // The window stays open: the user may print again or read on.
    setResult(1);
}

void TApercus::BtMargesClick()
{
    // The answer of the dialog is not used: rich text on show is rendered again even after a
    // cancel.
    runPageSetupDialog();
    if (m_document.FRichTextShown)
        m_document.RenderRichText();
}

void TApercus::btExitClick()
{
    // In a modal window this ends exec, and ShowModal returns 1. Otherwise the result is just
    // stored and the window stays open.
    if (m_modal)
        done(1);
    else
        setResult(1);
}

// Opens a modal copy of this window's pages, passed through a buffer in memory. A modal window
// ignores the double click, so a copy does not open further copies.
void TApercus::PrintPreviewDblClick()
{
    if (m_modal)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    PrintPreview().savePages(&buffer);
    // Writing left the position at the end of the data; loading has to start from the beginning.
    buffer.seek(0);
    auto *copy = new TApercus(nullptr);
    copy->PrintPreview().loadPages(&buffer);
    copy->PrintPreview().setPaperColor(PrintPreview().paperColor());
    copy->ThumbnailPreview->setVisible(copy->PrintPreview().pageCount() > 1);
    copy->updatePrintButton();
    // The copy deletes itself when it closes, so it is neither deleted here nor used after this
    // call.
    copy->ShowModal();
}

void TApercus::RenderForm(QWidget *control, int topOffset)
{
    if (!control)
        return;
    QPicture picture;
    {
        // The painter lives in its own block so that it ends, and the recording is complete,
        // before the picture is handed on.
        QPainter p(&picture);
        control->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    // The recording is in the control's own pixels, so its size goes along with it.
    m_document.RenderFormPicture(picture, control->size(), topOffset);
}
