#pragma once

#include "controlbase.h"

#include <QPixmap>
#include <QPushButton>

namespace controls {

// A push button that can show a glyph. The glyph bitmap holds NumGlyphs
// pictures side by side (normal, disabled, ...); the colour of its
// bottom-left pixel is drawn transparent.
// The button keeps its access letter (Alt and the letter clicks it) when
// its caption is replaced: the letter is underlined where the new caption
// holds it, else the caption's first letter is; a caption that marks its
// own letter with "&" keeps that one.
class BitButton : public QPushButton
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Button)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QPixmap Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ numGlyphs WRITE setNumGlyphs)

public:
    explicit BitButton(QWidget *parent = nullptr);

    // The caption as shown, without the access letter's mark.
    QString caption() const;
    void setCaption(const QString &caption);
    QChar mnemonic() const { return m_mnemonic; }
    void setMnemonic(QChar letter);

    // The caption with the letter marked by "&" (see above).
    static QString markMnemonic(const QString &caption, QChar letter);
    // The text without its "&" marks ("&&" stands for one "&").
    static QString withoutMarks(const QString &text);

    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);
    int numGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);

private:
    void updateIcon();

    QPixmap m_glyph;
    int m_numGlyphs = 1;
    QChar m_mnemonic;
};

} // namespace controls
