// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTab.h"

#include <QTabBar>

// Describes one tab of a QTabBar to assistive technology by its position, as a tab is no widget of
// its own. Name, rectangle and state are read from the bar at each call, once isValid() has found
// that the bar and position still exist, so this object may outlive its tab. The press action
// makes the tab current.
AccessibleTab::AccessibleTab(QTabBar *tabBar, int index) : tabBar(tabBar), tabIndex(index) {}

bool AccessibleTab::isValid() const
{
    return tabBar && tabIndex < tabBar->count();
}

void *AccessibleTab::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QAccessibleInterface *AccessibleTab::parent() const
{
    return QAccessible::queryAccessibleInterface(tabBar.data());
}

QString AccessibleTab::text(QAccessible::Text type) const
{
    if (!isValid() || type != QAccessible::Name)
        return {};
    const QString name = tabBar->accessibleTabName(tabIndex);
    return name.isEmpty() ? tabBar->tabText(tabIndex) : name;
}

QRect AccessibleTab::rect() const
{
    if (!isValid())
        return {};
    // tabRect() counts from the bar's corner: a tab at (40, 0) in a bar at screen position (100,
    // 200) gives (140, 200).
    return tabBar->tabRect(tabIndex).translated(tabBar->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State AccessibleTab::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool current = tabIndex == tabBar->currentIndex();
    state.invisible = !tabBar->isVisible();
    state.focusable = true;
    // Keyboard focus belongs to the bar, so only its current tab can report it.
    state.focused = current && tabBar->hasFocus();
    state.selectable = true;
    state.selected = current;
    return state;
}

QStringList AccessibleTab::actionNames() const
{
    return {pressAction()};
}

void AccessibleTab::doAction(const QString &actionName)
{
    if (isValid() && actionName == pressAction())
        tabBar->setCurrentIndex(tabIndex);
}

QStringList AccessibleTab::keyBindingsForAction(const QString &) const
{
    return {};
}
