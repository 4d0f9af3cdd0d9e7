#pragma once

#include "controlbase.h"

#include <QPointer>
#include <QTabWidget>

namespace controls {

class ImageList;
class PageControl;

// One page of a page control. Its Caption is the tab's text and its
// ImageIndex the picture of the page control's image list shown on the tab
// (-1 for none).
class TabSheet : public QWidget
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Window)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int ImageIndex READ imageIndex WRITE setImageIndex)

public:
    explicit TabSheet(PageControl *pageControl);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    PageControl *pageControl() const { return m_pageControl; }

private:
    PageControl *m_pageControl;
    QString m_caption;
    int m_imageIndex = -1;
};

// Pages with tabs drawn as flat buttons.
class PageControl : public QTabWidget
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Window)
    Q_PROPERTY(int ActivePageIndex READ currentIndex WRITE setCurrentIndex)

public:
    explicit PageControl(QWidget *parent = nullptr);

    // Creates a page at the end.
    TabSheet *addPage(const QString &name, const QString &caption);
    void setImages(ImageList *images);
    ImageList *images() const { return m_images; }
    // Shows the page's caption and picture on its tab.
    void updateTab(TabSheet *page);

private:
    QPointer<ImageList> m_images;
};

} // namespace controls
