#pragma once

#include "controlbase.h"

#include <QPixmap>
#include <QPushButton>

namespace controls {

// A push button that can show a glyph. The glyph bitmap holds NumGlyphs
// pictures side by side (normal, disabled, ...); the colour of its
// bottom-left pixel is drawn transparent.
class BitButton : public QPushButton
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Button)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QPixmap Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ numGlyphs WRITE setNumGlyphs)

public:
    explicit BitButton(QWidget *parent = nullptr);

    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);
    int numGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);

private:
    void updateIcon();

    QPixmap m_glyph;
    int m_numGlyphs = 1;
};

} // namespace controls
