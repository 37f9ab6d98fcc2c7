// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Where frame goes to lie inside area, moved no further than it must: a
// coordinate that fits stays, and a frame bigger than the area keeps its
// top-left corner (and so its title bar) inside.
QPoint positionInside(const QRect &frame, const QRect &area)
{
    const auto fit = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {fit(frame.x(), frame.width(), area.x(), area.width()),
            fit(frame.y(), frame.height(), area.y(), area.height())};
}

} // namespace

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), window(window)
{
    window->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // Shown by code, not given back by the window system after a minimise.
    if (watched == window && event->type() == QEvent::Show && !event->spontaneous()) {
        window->removeEventFilter(this);
        keepOnScreen();
    }
    return false;
}

void WindowPlacement::keepOnScreen()
{
    const QWindow *handle = window->windowHandle();
    QMargins frame = handle ? handle->frameMargins() : QMargins();
    // Some window systems tell the frame only once the window shows: allow for a title bar.
    if (frame.isNull())
        frame.setTop(window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QScreen *screen = QGuiApplication::screenAt(window->pos());
    if (!screen)
        screen = window->screen();
    const QRect outline(window->pos(), window->size().grownBy(frame));
    window->move(positionInside(outline, screen->availableGeometry()));
}
