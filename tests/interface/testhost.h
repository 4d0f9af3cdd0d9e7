/*
 * Supplies a window with named child controls on which a test can apply an interface description
 * and then read the result. The controls expose their data as Qt properties, so code that does not
 * know these classes can find a child by object name and set a property by name through the
 * meta-object. TestControl carries the general properties, subclasses add a picture, a glyph or an
 * image index, and TestWindow creates one set of them. The initial values are the untouched state
 * that tests compare against.
 */
#pragma once

// A small host window for the applier: controls with the property kinds the
// program's controls offer (integer, Boolean, enumeration, set, text, other,
// read-only), a picture control, a bitmap button, an image list and pages.

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>

// Stands for the toolkit's widget: a read-only property whose name differs
// only in case from one the control declares.
class TestWidget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int width READ width)

public:
    using QObject::QObject;
    int width() const { return 10; }
};

// Width here and width in the base class are two properties to Qt, whose names are case-sensitive.
// A search that ignores case meets both and has to settle on this one, since the inherited one
// cannot be written.
class TestControl : public TestWidget
{
    Q_OBJECT
    Q_PROPERTY(int Width MEMBER m_width)
    Q_PROPERTY(QString Caption MEMBER m_caption)
    Q_PROPERTY(QString Hint MEMBER m_hint)
    Q_PROPERTY(QString Items MEMBER m_items)
    Q_PROPERTY(int Color MEMBER m_color)
    Q_PROPERTY(int BorderColor MEMBER m_borderColor)
    Q_PROPERTY(int Tag MEMBER m_tag)
    Q_PROPERTY(bool Visible MEMBER m_visible)
    Q_PROPERTY(Alignment Align MEMBER m_align)
    Q_PROPERTY(AnchorFlags Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(double Ratio MEMBER m_ratio)
    Q_PROPERTY(int Serial READ serial)

public:
    // The values run from alNone, 0, to alClient, 5. Tests compare these numbers, so the order
    // must stay.
    enum Alignment { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(Alignment)
    enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
    Q_DECLARE_FLAGS(AnchorFlags, Anchor)
    Q_FLAG(AnchorFlags)

    explicit TestControl(const QString &name, QObject *parent = nullptr)
        : TestWidget(parent)
    {
        setObjectName(name);
    }
    int serial() const { return 7; }
    AnchorFlags anchors() const { return m_anchors; }
    void setAnchors(AnchorFlags anchors) { m_anchors = anchors; }

    QString m_caption = QStringLiteral("design");
    QString m_hint;
    QString m_items;
    // 16432261 in decimal, the number a test expects when a colour is refused.
    int m_color = 0x00FABC85;
    int m_borderColor = 0;
    int m_tag = 0;
    int m_width = 10;
    bool m_visible = true;
    Alignment m_align = alNone;
    // 1 + 2 = 3, the value that remains when a set is refused.
    AnchorFlags m_anchors = AnchorFlags(akLeft | akTop);
    double m_ratio = 1.5;
};

class TestButton : public TestControl
{
    Q_OBJECT
    Q_PROPERTY(QPixmap Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs MEMBER m_numGlyphs)

public:
    using TestControl::TestControl;
    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph) { m_glyph = glyph; }
    QPixmap m_glyph;
    int m_numGlyphs = 1;
};

class TestPicture : public TestControl
{
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ picture WRITE setPicture)

public:
    using TestControl::TestControl;
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture) { m_picture = picture; }
    QPixmap m_picture;
};

class TestPage : public TestControl
{
    Q_OBJECT
    Q_PROPERTY(int ImageIndex MEMBER m_imageIndex)

public:
    using TestControl::TestControl;
    int m_imageIndex = -1;
};

class TestImageList : public QObject
{
    Q_OBJECT

public:
    explicit TestImageList(const QString &name, QObject *parent = nullptr)
        : QObject(parent)
    {
        setObjectName(name);
    }
    // Q_INVOKABLE lets the method be called by name. It returns the index of the new image: with
    // three images held, the next one gets 3. Both lists grow together, so masks[i] belongs to
    // images[i].
    Q_INVOKABLE int AddMasked(const QImage &image, const QColor &maskColor)
    {
        images.append(image);
        masks.append(maskColor);
        return int(images.size()) - 1;
    }
    Q_INVOKABLE int Count() const { return int(images.size()); }

    QList<QImage> images;
    QList<QColor> masks;
};

// The host: owns every control above; itself carries a Caption too, which a
// description cannot reach.
class TestWindow : public TestControl
{
    Q_OBJECT

public:
    // The children are parented to the window and deleted with it, so the pointers below need no
    // clean-up. edNiche hangs under the panel, and finding it takes a recursive search.
    explicit TestWindow(QObject *parent = nullptr)
        : TestControl(QStringLiteral("PendForm"), parent)
    {
        label = new TestControl(QStringLiteral("lbTitre"), this);
        panel = new TestControl(QStringLiteral("pnHaut"), this);
        nested = new TestControl(QStringLiteral("edNiche"), panel);
        button = new TestButton(QStringLiteral("btSave"), this);
        picture = new TestPicture(QStringLiteral("imgLogo"), this);
        imageList = new TestImageList(QStringLiteral("ImageGR"), this);
        pageListe = new TestPage(QStringLiteral("tsListe"), this);
        pageDico = new TestPage(QStringLiteral("tsDico"), this);
        // The sort markers the image list already holds.
        for (int i = 0; i < 3; ++i)
            imageList->AddMasked(QImage(8, 8, QImage::Format_RGB32), Qt::white);
    }

    TestControl *label;
    TestControl *panel;
    TestControl *nested;
    TestButton *button;
    TestPicture *picture;
    TestImageList *imageList;
    TestPage *pageListe;
    TestPage *pageDico;
};
