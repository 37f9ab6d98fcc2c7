// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

// Declares the accessible item for a voivodeship, a leaf of the list that AccessibleMapView
// builds. It has no QObject behind it, so its identity is the view and the index, and its parent
// is looked up from the view.
class MapView;

// One voivodeship of the map; pressing it chooses it, as a click does.
class AccessibleVoivodeship : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessibleVoivodeship(MapView *view, int index);

    bool isValid() const override;
    // With no object to name, a focus event is sent for the view with the child's index, as
    // MapView::setCurrent() does.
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
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    // Becomes null by itself when the view is destroyed; isValid() relies on that.
    QPointer<MapView> view;
    int index;
};
