/*
 * Single-line edits are built on QLineEdit and given clWindow through setColor.
 */
#include "edit.h"

namespace controls {

EditBase::EditBase(QWidget *parent)
    : QLineEdit(parent)
{
    setColor(clWindow);
}

} // namespace controls
