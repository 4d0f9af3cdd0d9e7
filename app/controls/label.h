#pragma once

#include "controlbase.h"

#include <QLabel>

namespace controls {

// A caption on the window (also the data-bound texts of the word page).
class Label : public QLabel
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Window)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(int FontColor READ fontColor WRITE setFontColor)

public:
    explicit Label(QWidget *parent = nullptr);

    int fontColor() const { return m_fontColor; }
    void setFontColor(int value);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_fontColor = 0;
};

// A label that shows a web address and opens it when clicked: bold, in a
// dark blue, with a hand cursor.
class LinkLabel : public Label
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);
};

} // namespace controls
