// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnterKey.h"

#include <QKeyEvent>

// Recognises Enter in key events, with or without regard to modifiers.
bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isPlainEnter(const QKeyEvent *event)
{
    // Qt marks keypad keys with KeypadModifier, so it is masked out; Shift or Ctrl still fails the
    // test.
    return isEnterKey(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
