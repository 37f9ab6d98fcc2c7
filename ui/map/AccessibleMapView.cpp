// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleMapView.h"

#include "AccessibleVoivodeship.h"
#include "MapView.h"
#include "MapWindow.h"

// Presents the map to assistive tools as a list whose children stand for the voivodeships. child()
// makes an item when it is first asked for, registers it with QAccessible and keeps its id under
// its index. childAt() and focusChild() get an index from the view and end in child(), so they
// hand out the same registered items, and indexOfChild() searches the kept ids the other way.
AccessibleMapView::AccessibleMapView(MapView *view) : QAccessibleWidget(view, QAccessible::List) {}

AccessibleMapView::~AccessibleMapView()
{
    // Registration handed the items over to QAccessible, so they are deleted through it by id, not
    // with delete.
    for (const QAccessible::Id id : std::as_const(items))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *AccessibleMapView::create(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<MapView *>(object))
        return new AccessibleMapView(view);
    if (auto *window = qobject_cast<MapWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

MapView *AccessibleMapView::view() const
{
    return static_cast<MapView *>(widget());
}

int AccessibleMapView::childCount() const
{
    return view()->voivodeshipCount();
}

QAccessibleInterface *AccessibleMapView::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // value() gives 0 for an index not made yet, which is never the id of a registered interface.
    if (const QAccessible::Id id = items.value(index))
        return QAccessible::accessibleInterface(id);
    auto *item = new AccessibleVoivodeship(view(), index);
    items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int AccessibleMapView::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        if (QAccessible::accessibleInterface(item.value()) == child)
            return item.key();
    }
    return -1;
}

QAccessibleInterface *AccessibleMapView::childAt(int x, int y) const
{
    // Off every voivodeship the view answers -1, which child() turns into nullptr.
    return child(view()->voivodeshipAt(view()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface *AccessibleMapView::focusChild() const
{
    return view()->hasFocus() ? child(view()->current()) : nullptr;
}
