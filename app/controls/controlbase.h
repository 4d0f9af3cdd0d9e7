#pragma once

#include <QPalette>
#include <QWidget>

// The component layer of the main window: Qt widgets that carry the
// properties the window's description files and settings walk address by
// name (Caption, Hint, Color, Tag, Visible, Enabled, Left, Top, Width,
// Height, Text, Checked, ...). Colours are the toolkit's BGR numbers:
// red + 256 * green + 65536 * blue, or a system colour $FF0000nn.
namespace controls {

// System colours as BGR numbers (the high byte marks a system colour).
inline constexpr int clBtnFace = int(0xFF00000Fu);
inline constexpr int clWindow = int(0xFF000005u);

// Turns a BGR colour number into a colour; a system colour becomes the
// colour of that role in the application's palette.
QColor colorFromBgr(int value);
// The BGR number of a colour.
int bgrFromColor(const QColor &color);
// Paints the widget's role in the colour (system colours restore the role
// from the parent's palette).
void applyColor(QWidget *widget, int value, QPalette::ColorRole role);

// How a control follows the size of its container, as the toolkit's Align
// property does: docked to an edge or filling what is left.
enum class Align { None, Top, Bottom, Left, Right, Client };

// Docks the control; docking is applied by the container's arranger, in
// the order the controls were created.
void setAlign(QWidget *control, Align align);
// Which edges of a control keep their distance to the container's edges
// when the container resizes. Left and right together stretch the control;
// right alone moves it (the same for top and bottom).
enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
void setAnchors(QWidget *control, int anchors);
// Remembers the present distances to the container's edges for anchored
// controls after their bounds were changed by hand.
void updateAnchorGaps(QWidget *control);
// Makes the container place its docked and anchored children whenever it is
// resized. Safe to call more than once.
void arrangeChildren(QWidget *container);

} // namespace controls

// The properties every control of the window carries. COLOR_ROLE is the
// palette role the Color property paints. Used inside a QWidget subclass
// right after Q_OBJECT.
#define LEXISCAN_CONTROL(COLOR_ROLE)                                                                                   \
    Q_PROPERTY(QString Hint READ hint WRITE setHint)                                                                   \
    Q_PROPERTY(int Color READ color WRITE setColor)                                                                    \
    Q_PROPERTY(int Tag READ tag WRITE setTag)                                                                          \
    Q_PROPERTY(bool Visible READ isShown WRITE setVisible)                                                             \
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)                                                           \
    Q_PROPERTY(int Left READ left WRITE setLeft)                                                                       \
    Q_PROPERTY(int Top READ top WRITE setTop)                                                                          \
    Q_PROPERTY(int Width READ controlWidth WRITE setControlWidth)                                                      \
    Q_PROPERTY(int Height READ controlHeight WRITE setControlHeight)                                                   \
public:                                                                                                                \
    QString hint() const                                                                                               \
    {                                                                                                                  \
        return toolTip();                                                                                              \
    }                                                                                                                  \
    void setHint(const QString &text)                                                                                  \
    {                                                                                                                  \
        setToolTip(text);                                                                                              \
    }                                                                                                                  \
    int color() const                                                                                                  \
    {                                                                                                                  \
        return m_color;                                                                                                \
    }                                                                                                                  \
    void setColor(int value)                                                                                           \
    {                                                                                                                  \
        m_color = value;                                                                                               \
        controls::applyColor(this, value, COLOR_ROLE);                                                                 \
    }                                                                                                                  \
    int tag() const                                                                                                    \
    {                                                                                                                  \
        return m_tag;                                                                                                  \
    }                                                                                                                  \
    void setTag(int value)                                                                                             \
    {                                                                                                                  \
        m_tag = value;                                                                                                 \
    }                                                                                                                  \
    bool isShown() const                                                                                               \
    {                                                                                                                  \
        return !isHidden();                                                                                            \
    }                                                                                                                  \
    int left() const                                                                                                   \
    {                                                                                                                  \
        return x();                                                                                                    \
    }                                                                                                                  \
    void setLeft(int value)                                                                                            \
    {                                                                                                                  \
        setBounds(value, y(), width(), height());                                                                      \
    }                                                                                                                  \
    int top() const                                                                                                    \
    {                                                                                                                  \
        return y();                                                                                                    \
    }                                                                                                                  \
    void setTop(int value)                                                                                             \
    {                                                                                                                  \
        setBounds(x(), value, width(), height());                                                                      \
    }                                                                                                                  \
    int controlWidth() const                                                                                           \
    {                                                                                                                  \
        return width();                                                                                                \
    }                                                                                                                  \
    void setControlWidth(int value)                                                                                    \
    {                                                                                                                  \
        setBounds(x(), y(), value, height());                                                                          \
    }                                                                                                                  \
    int controlHeight() const                                                                                          \
    {                                                                                                                  \
        return height();                                                                                               \
    }                                                                                                                  \
    void setControlHeight(int value)                                                                                   \
    {                                                                                                                  \
        setBounds(x(), y(), width(), value);                                                                           \
    }                                                                                                                  \
    void setBounds(int l, int t, int w, int h)                                                                         \
    {                                                                                                                  \
        setGeometry(l, t, w, h);                                                                                       \
        controls::updateAnchorGaps(this);                                                                              \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    int m_tag = 0;                                                                                                     \
    int m_color = controls::clBtnFace;                                                                                 \
                                                                                                                       \
public:
