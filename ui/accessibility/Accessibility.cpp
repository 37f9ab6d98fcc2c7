// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include "AccessibleComboBox.h"
#include "AccessibleGauge.h"
#include "AccessibleTabBar.h"
#include "TComboBox.h"
#include "TGauge.h"

#include <QLabel>
#include <QTabBar>

namespace accessibility {

namespace {

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TGauge"))
        return new AccessibleGauge(static_cast<TGauge *>(object));
    if (className == QLatin1String("TComboBox"))
        return new AccessibleComboBox(static_cast<TComboBox *>(object));
    if (className == QLatin1String("QTabBar"))
        return new AccessibleTabBar(static_cast<QTabBar *>(object));
    return nullptr;
}

// The caption a sighted learner reads next to the widget: the text of the label
// whose buddy it is, or nothing.
QString captionOf(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return {};
    const auto labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (const QLabel *label : labels) {
        if (label->buddy() == widget)
            return label->text();
    }
    return {};
}

} // namespace

void install()
{
    // Qt keeps a factory installed once only.
    QAccessible::installFactory(createInterface);
}

void nameAfterCaption(QLabel *label)
{
    label->setAccessibleName(captionOf(label) + u' ' + label->text());
}

} // namespace accessibility
