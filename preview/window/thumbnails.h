#pragma once

#include <QColor>
#include <QListWidget>

class PageStore;

// The column of page thumbnails beside the page view: one picture per page,
// numbered, the current page selected. Choosing one shows that page.
class Thumbnails : public QListWidget
{
    Q_OBJECT

public:
    // background: the column's colour; frame: the colour of each page's
    // outline.
    Thumbnails(const QColor &background, const QColor &frame, QWidget *parent = nullptr);

    // Draws every page of the store again and selects the current one
    // (without signalling the choice).
    void rebuild(const PageStore &store);

private:
    QColor m_frame;
};
