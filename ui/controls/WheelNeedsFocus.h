// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Lets the wheel change a box only while the box has the focus. Turned over the
// box otherwise, the wheel neither focuses nor changes it, and goes on to what
// lies beneath: scrolling past a box must not change its value unnoticed.
class WheelNeedsFocus : public QObject
{
    Q_OBJECT

public:
    // Watches the box, which owns it.
    explicit WheelNeedsFocus(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
