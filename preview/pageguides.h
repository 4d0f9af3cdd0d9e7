#pragma once

#include "pagesetupvalues.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>

// The guide lines drawn over a shown page, in the store's unit: the edges of
// the printer's printable area across the whole sheet, and the margins of
// the page setup values taken as coordinates as they are.
struct PageGuides
{
    QList<QLineF> printable; // silver
    QList<QLineF> margins; // money green

    static PageGuides compute(const QRectF &printableArea, const QSizeF &paper, const PageSetupValues &setup)
    {
        PageGuides g;
        const double w = paper.width(), h = paper.height();
        g.printable = {QLineF(printableArea.left(), 0, printableArea.left(), h),
                       QLineF(printableArea.right(), 0, printableArea.right(), h),
                       QLineF(0, printableArea.top(), w, printableArea.top()),
                       QLineF(0, printableArea.bottom(), w, printableArea.bottom())};
        const double right = double(setup.pageWidth) - setup.marginRight;
        const double bottom = double(setup.pageHeight) - setup.marginBottom;
        g.margins
            = {QLineF(setup.marginLeft, 0, setup.marginLeft, setup.pageHeight),
               QLineF(right, 0, right, setup.pageHeight), QLineF(0, setup.marginTop, setup.pageWidth, setup.marginTop),
               QLineF(0, bottom, setup.pageWidth, bottom)};
        return g;
    }
};
