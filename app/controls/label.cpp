/*
 * Labels report clicks and take their text colour as a BGR number, applied through the palette;
 * LinkLabel only presets the look.
 */
#include "label.h"

#include <QMouseEvent>

namespace controls {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
}

void Label::setFontColor(int value)
{
    m_fontColor = value;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colorFromBgr(value));
    setPalette(palette);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release here even when the pointer has left the label; such a release does not
    // count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

LinkLabel::LinkLabel(QWidget *parent)
    : Label(parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFontColor(0x00A00000);
    setCursor(Qt::PointingHandCursor);
}

} // namespace controls
