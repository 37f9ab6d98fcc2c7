// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QTabBar;

// The page tabs as a screen reader meets them: one child per tab and nothing
// else. Qt's own also lists the two scroll buttons, which are never seen here.
class AccessibleTabBar : public QAccessibleWidget
{
public:
    explicit AccessibleTabBar(QTabBar *tabBar);
    ~AccessibleTabBar() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text type) const override;

private:
    QTabBar *tabBar() const;

    // The tabs' interfaces, made when first asked for and kept until the bar goes.
    mutable QHash<int, QAccessible::Id> tabs;
};
