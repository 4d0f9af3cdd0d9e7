/*
 * A list widget that starts with clWindow as its stored colour, written straight to m_color.
 */
#pragma once

#include "controlbase.h"

#include <QListWidget>

namespace controls {

class ListBox : public QListWidget
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)

public:
    explicit ListBox(QWidget *parent = nullptr)
        : QListWidget(parent)
    {
        m_color = clWindow;
    }
};

} // namespace controls
