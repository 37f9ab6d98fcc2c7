// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include "Announcement.h"

#include <QAccessible>
#include <QWidget>

void Announcer::announce(QWidget *near, const QString &text)
{
    near->setAccessibleDescription(text);
    // With no screen reader listening, or no window on screen, nobody hears a
    // notification; one shown later with the window would be stale.
    QWidget *window = near->window();
    if (!QAccessible::isActive() || !window->isVisible())
        return;
    auto *announcement = new Announcement(text, window);
    announcement->move(near->mapTo(window, QPoint(0, 0)));
    announcement->show();
}

QString Announcer::sentences(const QStringList &parts)
{
    QStringList ended;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        const bool hasEnd = part.endsWith(u'.') || part.endsWith(u'!') || part.endsWith(u'?');
        ended << (hasEnd ? part : part + u'.');
    }
    return ended.join(u' ');
}
