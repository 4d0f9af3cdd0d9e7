#pragma once

#include <QObject>
#include <QWidget>

namespace controls {

// The title of the window that owns it, as a component: its Caption is the
// window's title, so that an interface description can set it by name.
class WindowTitle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit WindowTitle(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }
    QString caption() const { return m_window->windowTitle(); }
    void setCaption(const QString &caption) { m_window->setWindowTitle(caption); }

private:
    QWidget *m_window;
};

} // namespace controls
