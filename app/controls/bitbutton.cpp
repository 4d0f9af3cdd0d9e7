/*
 * Keeps an access letter and a glyph strip in step with what the button shows. Caption changes
 * pass through markMnemonic on the way in and withoutMarks on the way out, so callers read the
 * caption without its mark. A change of glyph or of picture count rebuilds the whole icon from the
 * stored strip.
 */
#include "bitbutton.h"

#include <QBitmap>
#include <QIcon>

namespace controls {

namespace {

QPixmap transparentSlice(const QImage &image, int index, int width)
{
    // The scan lines are read as QRgb below, which needs this 32-bit format with alpha.
    QImage slice = image.copy(index * width, 0, width, image.height()).convertToFormat(QImage::Format_ARGB32);
    if (slice.isNull())
        return {};
    // Read before the loop, which clears this very pixel.
    const QRgb transparent = slice.pixel(0, slice.height() - 1);
    for (int y = 0; y < slice.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(slice.scanLine(y));
        for (int x = 0; x < slice.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(slice);
}

} // namespace

BitButton::BitButton(QWidget *parent)
    : QPushButton(parent)
{
}

QString BitButton::caption() const
{
    return withoutMarks(text());
}

void BitButton::setCaption(const QString &caption)
{
    setText(markMnemonic(caption, m_mnemonic));
}

void BitButton::setMnemonic(QChar letter)
{
    // Taken without its mark, since a caption that still held "&" would keep the old letter.
    const QString shown = caption();
    m_mnemonic = letter;
    setCaption(shown);
}

QString BitButton::markMnemonic(const QString &caption, QChar letter)
{
    if (letter.isNull() || caption.contains(u'&'))
        return caption;
    // For "Fermer", the letter m gives "Fer&mer"; x is absent, so the first letter or digit is
    // marked: "&Fermer".
    qsizetype at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at < 0) {
        at = 0;
        while (at < caption.size() && !caption.at(at).isLetterOrNumber())
            ++at;
        if (at == caption.size())
            return caption;
    }
    QString marked = caption;
    marked.insert(at, u'&');
    return marked;
}

QString BitButton::withoutMarks(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping one "&" and copying what follows turns "&&" into "&"; a lone "&" at the very
        // end stays.
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

void BitButton::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    updateIcon();
}

void BitButton::setNumGlyphs(int count)
{
    // At least 1, because updateIcon divides by it.
    m_numGlyphs = qBound(1, count, 4);
    updateIcon();
}

void BitButton::updateIcon()
{
    if (m_glyph.isNull()) {
        setIcon(QIcon());
        return;
    }
    const QImage image = m_glyph.toImage();
    const int width = image.width() / m_numGlyphs;
    QIcon icon;
    const QPixmap normal = transparentSlice(image, 0, width);
    icon.addPixmap(normal, QIcon::Normal);
    if (m_numGlyphs >= 2)
        icon.addPixmap(transparentSlice(image, 1, width), QIcon::Disabled);
    setIcon(icon);
    setIconSize(normal.size());
}

} // namespace controls
