// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTabBar.h"

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QTabBar>

namespace {

// One page tab of the bar; pressing it shows its page.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // A tab is known by its position alone: after tabs are inserted, removed or moved, this object
    // speaks for whichever tab stands at the index.
    AccessibleTab(QTabBar *tabBar, int index) : tabBar(tabBar), tabIndex(index) {}

    bool isValid() const override;
    // A tab is not a QObject, so clients reach the widget through parent() instead.
    QObject *object() const override { return nullptr; }
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    // Turns null by itself when the bar is destroyed, so isValid can detect that instead of
    // reading a dead widget.
    QPointer<QTabBar> tabBar;
    int tabIndex;
};

bool AccessibleTab::isValid() const
{
    // The count can shrink after the interface was made: with 3 tabs left, index 3 is invalid, and
    // it becomes valid again if a fourth tab is added.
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
    // A name set for accessibility takes precedence over the visible label.
    const QString name = tabBar->accessibleTabName(tabIndex);
    return name.isEmpty() ? tabBar->tabText(tabIndex) : name;
}

QRect AccessibleTab::rect() const
{
    if (!isValid())
        return {};
    // tabRect is relative to the bar, while clients expect screen coordinates: a tab at (80, 0) in
    // a bar at (100, 50) is reported at (180, 50).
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
    // The keyboard focus belongs to the bar as a whole, so only its current tab can count as
    // focused.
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

} // namespace

AccessibleTabBar::AccessibleTabBar(QTabBar *tabBar)
    : QAccessibleWidget(tabBar, QAccessible::PageTabList)
{}

// The tabs made by child are registered with QAccessible and owned through their ids, so they are
// deleted through it too, which also drops the ids.
AccessibleTabBar::~AccessibleTabBar()
{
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
    // value gives 0 for an index not in the hash, and a registered id is not 0, so 0 means the tab
    // has yet to be made.
    if (const QAccessible::Id id = tabs.value(index))
        return QAccessible::accessibleInterface(id);
    auto *tab = new AccessibleTab(tabBar(), index);
    // Keeping the id makes later calls for this index return the same object, which indexOfChild
    // needs, as it compares pointers.
    tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int AccessibleTabBar::indexOfChild(const QAccessibleInterface *child) const
{
    // Searches only tabs that child has already made, and creates none; a null or foreign pointer
    // is expected to end at -1.
    for (auto tab = tabs.cbegin(); tab != tabs.cend(); ++tab) {
        if (QAccessible::accessibleInterface(tab.value()) == child)
            return tab.key();
    }
    return -1;
}

QAccessibleInterface *AccessibleTabBar::focusChild() const
{
    // A bar without tabs has the current index -1, for which child returns null.
    return tabBar()->hasFocus() ? child(tabBar()->currentIndex()) : nullptr;
}

// Without a name of its own, the bar reads as its current page.
QString AccessibleTabBar::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && tabBar()->accessibleName().isEmpty()) {
        const QAccessibleInterface *current = child(tabBar()->currentIndex());
        return current ? current->text(type) : QString();
    }
    return QAccessibleWidget::text(type);
}
