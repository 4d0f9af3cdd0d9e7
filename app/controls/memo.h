/*
 * Two multi-line text areas that differ in their Qt base class. Text is plain text in both: read
 * from a RichMemo it loses the formatting, and markup written to it is shown literally.
 */
#pragma once

#include "controlbase.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace controls {

// A multi-line plain-text area.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)
    Q_PROPERTY(QString Text READ toPlainText WRITE setPlainText)

public:
    explicit Memo(QWidget *parent = nullptr)
        : QPlainTextEdit(parent)
    {
        m_color = clWindow;
    }
};

// A multi-line area that shows rich text.
class RichMemo : public QTextEdit
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)
    Q_PROPERTY(QString Text READ toPlainText WRITE setPlainText)

public:
    explicit RichMemo(QWidget *parent = nullptr)
        : QTextEdit(parent)
    {
        m_color = clWindow;
    }
};

} // namespace controls
