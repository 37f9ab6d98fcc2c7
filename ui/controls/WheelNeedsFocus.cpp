// SPDX-License-Identifier: GPL-3.0-or-later
#include "WheelNeedsFocus.h"

#include <QEvent>
#include <QWidget>

WheelNeedsFocus::WheelNeedsFocus(QWidget *box) : QObject(box)
{
    // Not Qt's wheel focus: a wheel turned over the box must not focus it first.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
}

bool WheelNeedsFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || static_cast<QWidget *>(watched)->hasFocus())
        return false;
    // Kept from the box, and ignored so that Qt hands it on to the box's parent.
    event->ignore();
    return true;
}
