#pragma once

#include "previewdocument.h"
#include "thumbnails.h"

#include <QDialog>
#include <QPointer>
#include <QPrinter>

#include <memory>

class PageView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The preview window behind every preview handle: stand-alone (a top-level
// window shown modally or not) or embedded in a control of the host.
class TApercus : public QDialog
{
    Q_OBJECT

public:
    // Stand-alone when host is null, otherwise embedded in host.
    explicit TApercus(QWidget *host = nullptr);
    ~TApercus() override;

    quintptr handle() const { return m_handle; }
    bool isEmbedded() const { return m_embedded; }
    PreviewDocument &document() { return m_document; }
    PageStore &PrintPreview() { return m_document.store(); }
    QPrinter &printer() { return *m_printer; }

    // Shows the window modally; 1 after a print or the exit button, 2 when
    // closed otherwise.
    int ShowModal();
    // Paints a picture of a control on the current page.
    void RenderForm(QWidget *control, int topOffset);

    // Window operations used while pages are made.
    void ShowWait();
    void ShowProgress();
    void SetProgressMax(int max);
    void SetProgress(int value);
    void HideWait();

    // Components, reachable by their names for tests.
    QFrame *Haut = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ZoomComboBox = nullptr;
    QToolButton *PrintButton = nullptr;
    QToolButton *BtMarges = nullptr;
    Thumbnails *ThumbnailPreview = nullptr;
    PageView *PageViewer = nullptr;
    QFrame *Bas = nullptr;
    QCheckBox *cbBordure = nullptr;
    QToolButton *btExit = nullptr;
    QFrame *paWait = nullptr;
    QLabel *Patience = nullptr;
    QProgressBar *JvProgressBar = nullptr;
    // Shown in the waiting panel while the pages print: stops the print run
    // (a PDF file begun is removed).
    QPushButton *BtAnnulerImpression = nullptr;

    // Opens the full-window copy (double click on the page view).
    void PrintPreviewDblClick();
    void PrintButtonClick();
    void BtMargesClick();
    void btExitClick();
    // Applies a dropped header file (one name) or refuses several.
    void dropFiles(const QStringList &files);

protected:
    void closeEvent(QCloseEvent *) override;
    void showEvent(QShowEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *) override;
    void dropEvent(QDropEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void reject() override;

private:
    void setupComponents();
    void setupStoreEvents();
    void loadButtonPicture(QToolButton *button, const QString &file, const QString &text);
    void takeHostColour();
    void updatePrintButton();
    void updateThumbnails();
    void drawGuides(QPainter &painter);
    QRectF printableAreaHiMetric() const;
    void placeWaitPanel();
    bool runPageSetupDialog();

    PreviewDocument m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QWidget> m_host;
    bool m_embedded = false;
    bool m_modal = false;
    // While the pages print, only "Annuler" takes the user's input.
    bool m_printing = false;
    quintptr m_handle = 0;
    bool m_thumbnailsDirty = false;
};
