// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleVoivodeship.h"

#include "MapView.h"

// Presents one voivodeship of the map to assistive technology as an item with a name, a place, a
// state and one action. It stores nothing but the view and an index, and asks the view afresh on
// each call, so its answers follow the map. Calls that need the view's data go through isValid
// first.
AccessibleVoivodeship::AccessibleVoivodeship(MapView *view, int index) : view(view), index(index) {}

bool AccessibleVoivodeship::isValid() const
{
    return view && index < view->voivodeshipCount();
}

void *AccessibleVoivodeship::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the pointer leaves as void*, so it must already point at the action
    // interface's part of the object.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QAccessibleInterface *AccessibleVoivodeship::parent() const
{
    return QAccessible::queryAccessibleInterface(view.data());
}

// Its name, and what its fill on the map means, as the legend tells it.
QString AccessibleVoivodeship::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name || !isValid())
        return {};
    const QString name = view->voivodeshipName(index);
    switch (view->scene().fills[std::size_t(index)]) {
    case MapScene::Fill::Right:
        return QObject::tr("%1, właściwe województwo").arg(name);
    case MapScene::Fill::Wrong:
        return QObject::tr("%1, wybrane błędnie").arg(name);
    case MapScene::Fill::Shown:
        return QObject::tr("%1, zaznaczone").arg(name);
    case MapScene::Fill::None:
        break;
    }
    return name;
}

QRect AccessibleVoivodeship::rect() const
{
    if (!isValid())
        return {};
    const QRect local = view->voivodeshipRect(index);
    // Only the corner is moved to the screen, the size stays: a rect at (10, 20) in a view whose
    // origin is at (300, 200) starts at (310, 220).
    return {view->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State AccessibleVoivodeship::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.invisible = !view->isVisible();
    const bool current = view->current() == index;
    state.selected = current;
    // The keyboard focus belongs to the view, so an item is focused only while it is current and
    // the view has the focus.
    state.focused = current && view->hasFocus();
    return state;
}

QStringList AccessibleVoivodeship::actionNames() const
{
    return {pressAction()};
}

void AccessibleVoivodeship::doAction(const QString &actionName)
{
    if (actionName == pressAction() && isValid())
        view->choose(index);
}

QStringList AccessibleVoivodeship::keyBindingsForAction(const QString &actionName) const
{
    return actionName == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList();
}
