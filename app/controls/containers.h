#pragma once

#include "controlbase.h"

#include <QFrame>
#include <QGroupBox>

namespace controls {

// A framed group of controls with a caption.
class GroupBox : public QGroupBox
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Window)
    Q_PROPERTY(QString Caption READ title WRITE setTitle)

public:
    explicit GroupBox(QWidget *parent = nullptr)
        : QGroupBox(parent)
    {
    }
};

// A plain area that holds controls (strips above and below the grid, the
// word page's header).
class Panel : public QFrame
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Window)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit Panel(QWidget *parent = nullptr)
        : QFrame(parent)
    {
    }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        update();
    }

private:
    QString m_caption;
};

} // namespace controls
