#pragma once

#include "pagestore.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QSize>

// The column of page thumbnails beside the page view: one picture per page,
// numbered, the current page selected. Choosing one shows that page.
// A page's picture is drawn when its place first comes into view, so that a
// document of thousands of pages lists them at once and keeps the pictures
// of the pages looked at only.
class Thumbnails : public QListWidget
{
    Q_OBJECT

public:
    // background: the column's colour; frame: the colour of each page's
    // outline.
    Thumbnails(const QColor &background, const QColor &frame, QWidget *parent = nullptr);

    // Lists every page of the store again, to be drawn anew, unless only
    // the current page changed; selects the current one (without signalling
    // the choice).
    void rebuild(const PageStore &store);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pictureSize(int index) const;
    // A thumbnail's picture: the sheet with the page drawn on it, or empty.
    QPixmap sheet(const QSize &size, const PageStore::Page *page) const;
    QIcon blankIcon(const QSize &size);
    void drawVisiblePages();

    QColor m_frame;
    QColor m_paper;
    const PageStore *m_store = nullptr;
    quint64 m_pagesVersion = 0;
    QList<bool> m_drawn;
    QHash<QSize, QIcon> m_blank; // one empty sheet per picture size, shared
};
