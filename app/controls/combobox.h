#pragma once

#include "controlbase.h"

#include <QComboBox>

namespace controls {

// A pick-only drop-down list. changed() is raised when the user picks an
// entry, not when code selects one.
class ComboBox : public QComboBox
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)
    Q_PROPERTY(QString Text READ currentText)
    Q_PROPERTY(int ItemIndex READ currentIndex WRITE setCurrentIndex)

public:
    explicit ComboBox(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        m_color = clWindow;
        connect(this, &QComboBox::activated, this, [this] { emit changed(); });
    }

signals:
    void changed();
};

} // namespace controls
