// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcement.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace {

// Makes a zero-size widget whose accessible name is the text to speak, and a factory that gives it
// the notification role. For other class names the factory returns null, leaving them to Qt's
// other factories.
QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcement::Announcement(const QString &text, QWidget *parent) : QWidget(parent)
{
    // Qt keeps a factory installed once only.
    QAccessible::installFactory(createInterface);
    setObjectName(QStringLiteral("Announcement"));
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    // The widget is the timer's context, so nothing fires if the parent deletes it first.
    QTimer::singleShot(Lifetime, this, &QObject::deleteLater);
}
