/*
 * Converts colour numbers and lays out child controls without Qt layouts. Alignment, anchors and
 * edge gaps are stored as dynamic properties on each control, so any QWidget can take part. The
 * setters record these values and then have the parent arranged; the parent's event filter repeats
 * the arrangement on later resize, show and layout events. Gaps are measured when bounds or
 * anchors are set, and arranging only reads them.
 */
#include "controlbase.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace controls {

namespace {

constexpr char kAlign[] = "_lexiscan_align";
constexpr char kAnchors[] = "_lexiscan_anchors";
constexpr char kRightGap[] = "_lexiscan_right_gap";
constexpr char kBottomGap[] = "_lexiscan_bottom_gap";
constexpr char kArranged[] = "_lexiscan_arranged";

// Indexes without a case of their own fall back to the button colour.
QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 5: return QPalette::Base; // clWindow
    case 8: return QPalette::Text; // clWindowText
    case 13: return QPalette::Highlight; // clHighlight
    case 14: return QPalette::HighlightedText;
    case 18: return QPalette::ButtonText; // clBtnText
    case 24: return QPalette::ToolTipBase; // clInfoBk
    default: return QPalette::Button; // clBtnFace and the rest
    }
}

// Places the docked and anchored children of one container.
class Arranger : public QObject
{
public:
    using QObject::QObject;

    // The static cast relies on arrangeChildren, which installs this filter on widgets only.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            arrange(static_cast<QWidget *>(watched));
        // False lets the container handle the event itself as well.
        return false;
    }

    // For a group box this is the style's contents area, which leaves out the frame and title; if
    // the style gives no valid rectangle, the plain contents rectangle stays.
    static QRect clientRect(QWidget *container)
    {
        QRect r = container->contentsRect();
        if (auto *box = qobject_cast<QGroupBox *>(container)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxFrame;
            const QRect frame
                = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
            if (frame.isValid())
                r = frame;
        }
        return r;
    }

    // Each docked child takes its strip from r, so earlier children get the outer edges and later
    // ones share what is left. Hidden children take no room.
    static void arrange(QWidget *container)
    {
        QRect r = clientRect(container);
        const auto children = container->children();
        for (QObject *object : children) {
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || child->isWindow() || child->isHidden())
                continue;
            // A control without the property reads as 0, which is Align::None.
            const auto align = Align(child->property(kAlign).toInt());
            switch (align) {
            case Align::None: {
                const int anchors = child->property(kAnchors).toInt();
                QRect g = child->geometry();
                // In a container 300 wide with a gap of 10, right is 290. A child at x 20 anchored
                // left and right becomes 270 wide; one 80 wide anchored right alone moves to x
                // 210.
                if (anchors & AnchorRight) {
                    const int right = container->width() - child->property(kRightGap).toInt();
                    if (anchors & AnchorLeft)
                        g.setWidth(qMax(0, right - g.x()));
                    else
                        g.moveLeft(right - g.width());
                }
                if (anchors & AnchorBottom) {
                    const int bottom = container->height() - child->property(kBottomGap).toInt();
                    if (anchors & AnchorTop)
                        g.setHeight(qMax(0, bottom - g.y()));
                    else
                        g.moveTop(bottom - g.height());
                }
                if (g != child->geometry())
                    child->setGeometry(g);
                break;
            }
            case Align::Top:
                child->setGeometry(r.left(), r.top(), r.width(), child->height());
                r.setTop(r.top() + child->height());
                break;
            case Align::Bottom:
                // QRect's bottom is top + height - 1, hence the + 1. With r from 0 to 99 and a
                // child 30 high, the child starts at 70 and r then ends at 69.
                child->setGeometry(r.left(), r.bottom() + 1 - child->height(), r.width(), child->height());
                r.setBottom(r.bottom() - child->height());
                break;
            case Align::Left:
                child->setGeometry(r.left(), r.top(), child->width(), r.height());
                r.setLeft(r.left() + child->width());
                break;
            case Align::Right:
                child->setGeometry(r.right() + 1 - child->width(), r.top(), child->width(), r.height());
                r.setRight(r.right() - child->width());
                break;
            // Left for the second pass, since children further on may still dock and shrink r.
            case Align::Client: break;
            }
        }
        // What is left goes to the client-aligned controls.
        for (QObject *object : children) {
            // Several client-aligned children all receive the same rectangle and overlap.
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !child->isHidden()
                && Align(child->property(kAlign).toInt()) == Align::Client)
                child->setGeometry(r);
        }
    }
};

} // namespace

QColor colorFromBgr(int value)
{
    const auto bits = quint32(value);
    // A high byte of FF marks a system colour: $FF000005 looks up index 5, the Base role.
    // Otherwise red is the low byte, so 255 is pure red.
    if ((bits & 0xFF000000u) == 0xFF000000u)
        return QApplication::palette().color(systemRole(int(bits & 0xFFu)));
    return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

// Alpha is dropped, and a system colour comes back as plain red, green and blue.
int bgrFromColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void applyColor(QWidget *widget, int value, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    if ((quint32(value) & 0xFF000000u) == 0xFF000000u) {
        const QPalette inherited = widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette();
        palette.setColor(role, inherited.color(role));
        // Without its own fill the widget lets the parent's background show; an explicit colour
        // needs the fill to be seen.
        if (role == QPalette::Window)
            widget->setAutoFillBackground(false);
    } else {
        palette.setColor(role, colorFromBgr(value));
        if (role == QPalette::Window)
            widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setAlign(QWidget *control, Align align)
{
    control->setProperty(kAlign, int(align));
    if (control->parentWidget())
        arrangeChildren(control->parentWidget());
}

void setAnchors(QWidget *control, int anchors)
{
    control->setProperty(kAnchors, anchors);
    // The gaps must be stored before arranging, which would otherwise place the control by old or
    // missing ones.
    updateAnchorGaps(control);
    if (control->parentWidget())
        arrangeChildren(control->parentWidget());
}

void updateAnchorGaps(QWidget *control)
{
    // Without a parent there is nothing to measure against, so the stored gaps stay as they were.
    QWidget *container = control->parentWidget();
    if (!container)
        return;
    const QRect g = control->geometry();
    const int anchors = control->property(kAnchors).toInt();
    // The inverse of the sum in arrange: 300 wide, x 210 and width 80 give a gap of 10.
    if (anchors & AnchorRight)
        control->setProperty(kRightGap, container->width() - g.x() - g.width());
    if (anchors & AnchorBottom)
        control->setProperty(kBottomGap, container->height() - g.y() - g.height());
}

void arrangeChildren(QWidget *container)
{
    // The flag keeps repeated calls from stacking filters; the arranger is a child of the
    // container and is deleted with it.
    if (!container->property(kArranged).toBool()) {
        container->setProperty(kArranged, true);
        container->installEventFilter(new Arranger(container));
    }
    Arranger::arrange(container);
}

} // namespace controls
