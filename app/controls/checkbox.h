/*
 * Puts the shared control properties on Qt's check box, with Caption and Checked served by its own
 * text and state.
 */
#pragma once

#include "controlbase.h"

#include <QCheckBox>

namespace controls {

class CheckBox : public QCheckBox
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Window)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)

public:
    explicit CheckBox(QWidget *parent = nullptr)
        : QCheckBox(parent)
    {
    }
};

} // namespace controls
