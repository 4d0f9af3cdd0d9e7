#pragma once

#include "controlbase.h"

#include <QLineEdit>

namespace controls {

// What every single-line edit offers.
class EditBase : public QLineEdit
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit EditBase(QWidget *parent = nullptr);
};

// The plain single-line edit: the settings walk stores it by its Tag.
class Edit : public EditBase
{
    Q_OBJECT

public:
    using EditBase::EditBase;
};

// The edit of the word to search, of another kind: never stored.
class WordEdit : public EditBase
{
    Q_OBJECT

public:
    using EditBase::EditBase;
};

} // namespace controls
