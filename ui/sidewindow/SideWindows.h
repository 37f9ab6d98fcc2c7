// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HandlerGuard.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

// One side window as the main window registers it.
struct SideWindowEntry
{
    // Its button in the main window, if any (see SideWindows::openWith), and its key.
    QAbstractButton *button = nullptr;
    QKeySequence key;
    // Makes the window, a child of the main window, on its first use.
    std::function<QWidget *()> make;
    // Shows the made window; show() and raise() when empty.
    std::function<void(QWidget *)> show;
    // The least size it stays legible at.
    QSize minimum;
};

// The rules every side window of the main window keeps, so that each new one
// gets them as it is registered:
// - its button opens it and its key opens it beside the main window, where it
//   leaves the keyboard; once open, the key moves the keyboard into it, and the
//   key again, or Esc, gives the keyboard back to where it was in the main window
//   (Esc also closes it);
// - it opens in the free space beside the main window, the first time only: from
//   then on it keeps where the learner put it;
// - after a dialog of its own the keyboard comes back to the control that opened it;
// - its opening is announced.
// These hold with and without a window manager: the program moves the keyboard itself.
class SideWindows : public QObject
{
    Q_OBJECT

public:
    // The part of the main window, in its own coordinates, a side window may
    // cover on a screen too narrow for both.
    using CoverableArea = std::function<QRect()>;
    // Owned by the main window. guard runs its slots and each opening as the
    // main window runs its event handlers.
    SideWindows(QWidget *mainWindow, CoverableArea mayCover, HandlerGuard guard);

    // Returns the side window's number.
    int add(SideWindowEntry entry);
    // One more button that opens the side window, as its own does: one in
    // another side window, made after the main window registered them all.
    void openWith(int side, QAbstractButton *button);
    // The window, once made; nullptr before.
    QWidget *window(int side) const;

    // Opens it beside the main window, leaving the keyboard where it is.
    void open(int side);
    // What its key does: opens it, moves the keyboard in or gives it back.
    void pressKey(int side);
    void moveKeyboardIn(int side);
    // To the control given, else to the one the keyboard came from.
    void giveKeyboardBack(QWidget *to = nullptr);
    // Whether the keyboard is in that side window.
    bool hasKeyboard(int side) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Side
    {
        SideWindowEntry registration;
        QPointer<QWidget> window;
        bool placed = false;
    };

    QWidget *made(int side);
    void place(Side &side);
    int sideOf(const QObject *object) const;
    void watchDialog(QObject *child);
    void dialogShown(QWidget *dialog);
    void dialogHidden(QWidget *dialog);
    static void giveKeyboardTo(QWidget *window, QWidget *control);

    QWidget *const mainWindow;
    const CoverableArea mayCover;
    const HandlerGuard guard;
    std::vector<Side> sides;
    // Where the keyboard was in the main window before it moved into a side window.
    QPointer<QWidget> cameFrom;
};
