// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleGauge.h"

#include "TGauge.h"

// Exposes a TGauge as a read-only progress bar: text gives the printed percentage, and the value
// methods give the number and its bounds, read from the gauge at each call.
AccessibleGauge::AccessibleGauge(TGauge *gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar)
{}

TGauge *AccessibleGauge::gauge() const
{
    return static_cast<TGauge *>(widget());
}

void *AccessibleGauge::interface_cast(QAccessible::InterfaceType type)
{
    // The cast selects the right base before the pointer becomes void *; with two bases, a plain
    // this could carry the wrong address.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleGauge::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return gauge()->text();
    return QAccessibleWidget::text(type);
}

QVariant AccessibleGauge::currentValue() const
{
    return gauge()->Progress();
}

// The gauge only shows the lesson's progress; nothing outside may set it.
void AccessibleGauge::setCurrentValue(const QVariant &) {}

QVariant AccessibleGauge::maximumValue() const
{
    return TGauge::Maximum;
}

QVariant AccessibleGauge::minimumValue() const
{
    return TGauge::Minimum;
}

QVariant AccessibleGauge::minimumStepSize() const
{
    return 1;
}
