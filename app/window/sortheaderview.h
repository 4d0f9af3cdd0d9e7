#pragma once

#include <QHeaderView>

#include <functional>

// The title row of the result grid: titles drawn as push buttons, and over
// each title a glyph painted by the window (the sort state of its column).
class SortHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    // Paints the glyph of a column in its title rectangle.
    using GlyphPainter = std::function<void(QPainter *painter, const QRect &rect, int logicalIndex)>;

    explicit SortHeaderView(QWidget *parent = nullptr);
    void setGlyphPainter(GlyphPainter painter) { m_painter = std::move(painter); }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    GlyphPainter m_painter;
};
