/*
 * Keeps each tab in step with its page. The page holds the caption and image index, and its
 * setters call PageControl::updateTab, which copies both to the tab; a change in the image list
 * refreshes the tabs by the same path.
 */
#include "pagecontrol.h"
#include "imagelist.h"

#include <QTabBar>

namespace controls {

TabSheet::TabSheet(PageControl *pageControl)
    : QWidget(pageControl)
    , m_pageControl(pageControl)
{
}

void TabSheet::setCaption(const QString &caption)
{
    m_caption = caption;
    m_pageControl->updateTab(this);
}

void TabSheet::setImageIndex(int index)
{
    m_imageIndex = index;
    m_pageControl->updateTab(this);
}

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    setDocumentMode(true);
    tabBar()->setDrawBase(false);
    tabBar()->setExpanding(false);
    setStyleSheet(QStringLiteral("QTabBar::tab { border: 1px solid palette(mid); border-radius: 3px; padding: 3px 10px;"
                                 " margin: 2px 2px 2px 0px; background: palette(button); }"
                                 "QTabBar::tab:selected { background: palette(light); border-color: palette(dark);"
                                 " font-weight: bold; }"
                                 "QTabBar::tab:hover:!selected { background: palette(midlight); }"));
}

TabSheet *PageControl::addPage(const QString &name, const QString &caption)
{
    auto *page = new TabSheet(this);
    page->setObjectName(name);
    addTab(page, caption);
    // addTab sets only the tab's text. The page must hold the caption too, or the next updateTab
    // would blank the tab.
    page->setCaption(caption);
    return page;
}

void PageControl::setImages(ImageList *images)
{
    // Without this the former list would go on refreshing the tabs.
    if (m_images)
        disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images) {
        connect(images, &ImageList::changed, this, [this] {
            for (int i = 0; i < count(); ++i) {
                // A QTabWidget accepts any widget, so those that are not a TabSheet are passed
                // over.
                if (auto *page = qobject_cast<TabSheet *>(widget(i)))
                    updateTab(page);
            }
        });
    }
}

void PageControl::updateTab(TabSheet *page)
{
    // A page has no tab until addTab has run; its setters then only store their values.
    const int index = indexOf(page);
    if (index < 0)
        return;
    setTabText(index, page->caption());
    setTabIcon(index, m_images ? m_images->icon(page->imageIndex()) : QIcon());
}

} // namespace controls
