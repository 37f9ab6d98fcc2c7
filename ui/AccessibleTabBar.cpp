// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTabBar.h"

#include "AccessibleTab.h"

#include <QTabBar>

// Exposes a QTabBar as a list of tabs, creating each AccessibleTab when child() is first asked for
// it. The tabs map keeps registered ids by index, so repeated queries reach the same object and
// indexOfChild() can search for it. Focus and a missing bar name are answered through the current
// tab.
AccessibleTabBar::AccessibleTabBar(QTabBar *tabBar)
    : QAccessibleWidget(tabBar, QAccessible::PageTabList)
{}

AccessibleTabBar::~AccessibleTabBar()
{
    // The tabs have no QObject whose end would remove them from Qt's registry.
    for (const QAccessible::Id id : std::as_const(tabs))
        QAccessible::deleteAccessibleInterface(id);
}

QTabBar *AccessibleTabBar::tabBar() const
{
    return static_cast<QTabBar *>(widget());
}

int AccessibleTabBar::childCount() const
{
    return tabBar()->count();
}

QAccessibleInterface *AccessibleTabBar::child(int index) const
{
    if (index < 0 || index >= tabBar()->count())
        return nullptr;
    // value() gives 0, never a registered id, for an index without an interface yet.
    if (const QAccessible::Id id = tabs.value(index))
        return QAccessible::accessibleInterface(id);
    auto *tab = new AccessibleTab(tabBar(), index);
    tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int AccessibleTabBar::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto tab = tabs.cbegin(); tab != tabs.cend(); ++tab) {
        if (QAccessible::accessibleInterface(tab.value()) == child)
            return tab.key();
    }
    return -1;
}

QAccessibleInterface *AccessibleTabBar::focusChild() const
{
    return tabBar()->hasFocus() ? child(tabBar()->currentIndex()) : nullptr;
}

// Without a name of its own, the bar reads as its current page.
QString AccessibleTabBar::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && tabBar()->accessibleName().isEmpty()) {
        const QAccessibleInterface *current = child(tabBar()->currentIndex());
        // Without tabs currentIndex() is -1, so child() gives null and the name stays empty.
        return current ? current->text(type) : QString();
    }
    return QAccessibleWidget::text(type);
}
