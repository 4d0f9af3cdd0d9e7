/*
 * Spin edits are built on QSpinBox and given clWindow through setColor.
 */
#include "spinedit.h"

namespace controls {

SpinEditBase::SpinEditBase(QWidget *parent)
    : QSpinBox(parent)
{
    setColor(clWindow);
}

} // namespace controls
