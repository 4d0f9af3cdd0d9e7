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
    Q_PROPERTY(QString Text READ currentText WRITE selectText)
    Q_PROPERTY(int ItemIndex READ currentIndex WRITE setCurrentIndex)

public:
    explicit ComboBox(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        m_color = clWindow;
        connect(this, &QComboBox::activated, this, [this] { emit changed(); });
    }

    // Selects the entry with that text, when there is one.
    void selectText(const QString &text)
    {
        const int index = findText(text);
        if (index >= 0)
            setCurrentIndex(index);
    }

signals:
    void changed();
};

} // namespace controls
