// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Keeps a window at the place it was laid out at, moved no further than it must
// to lie on the screen: a small or scaled screen can leave part of it off. Done
// once, before the window first appears; from then on the learner places it.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Owned by the window.
    explicit WindowPlacement(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepOnScreen();

    QWidget *const window;
};
