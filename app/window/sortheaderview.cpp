/*
 * Paints horizontal column titles the standard way, then a glyph from a callback on top.
 */
#include "sortheaderview.h"

#include <QPainter>

SortHeaderView::SortHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
}

void SortHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Pen, font or clip changes made by the base class must not reach the glyph.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (m_painter) {
        painter->save();
        m_painter(painter, rect, logicalIndex);
        painter->restore();
    }
}
