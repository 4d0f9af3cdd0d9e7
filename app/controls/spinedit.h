#pragma once

#include "controlbase.h"

#include <QSpinBox>

namespace controls {

// What every spin edit offers.
class SpinEditBase : public QSpinBox
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(int MinValue READ minimum WRITE setMinimum)
    Q_PROPERTY(int MaxValue READ maximum WRITE setMaximum)

public:
    explicit SpinEditBase(QWidget *parent = nullptr);
};

// The plain spin edit (the length bounds): the settings walk stores it.
class SpinEdit : public SpinEditBase
{
    Q_OBJECT

public:
    using SpinEditBase::SpinEditBase;
};

// The rhyme richness spin, of another kind: never stored.
class RichnessSpinEdit : public SpinEditBase
{
    Q_OBJECT

public:
    using SpinEditBase::SpinEditBase;
};

} // namespace controls
