// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class MapView;

// The map as a screen reader meets it: a list of the 16 voivodeships, each an
// item with its name that can be pressed to choose it.
class AccessibleMapView : public QAccessibleWidget
{
public:
    explicit AccessibleMapView(MapView *view);
    ~AccessibleMapView() override;

    // For QAccessible::installFactory: the map, and its window as a window of
    // its own (Qt would read a tool window as a mere panel).
    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    MapView *view() const;

    // The items' interfaces, made when first asked for and kept until the map goes.
    mutable QHash<int, QAccessible::Id> items;
};
