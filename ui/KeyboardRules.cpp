// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardRules.h"

#include "EnterKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <utility>

KeyboardRules::KeyboardRules(QWidget *window, QTabWidget *pages, QPushButton *defaultButton)
    : QObject(window), window(window), pages(pages), defaultButton(defaultButton)
{
    // The default button stays so when it loses the focus.
    defaultButton->setAutoDefault(false);
    defaultButton->setDefault(true);
    createPageShortcuts();

    window->installEventFilter(this);
    for (int index = 0; index < pages->count(); ++index)
        pages->widget(index)->installEventFilter(this);
    connect(pages, &QTabWidget::currentChanged, this, &KeyboardRules::keepFocusOffTheShownPage);
    connect(qApp, &QApplication::focusChanged, this,
            [this](const QWidget *, const QWidget *focused) { markDefaultButton(focused); });
}

void KeyboardRules::createPageShortcuts()
{
    const auto addShortcut = [this](const QList<QKeySequence> &keys, int step) {
        auto *shortcut = new QShortcut(window);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, [this, step] { turnPage(step); });
    };
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                1);
    addShortcut(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        -1);
}

void KeyboardRules::turnPage(int step)
{
    const int count = pages->count();
    pages->setCurrentIndex((pages->currentIndex() + step + count) % count);
}

bool KeyboardRules::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::KeyPress)
        return pressDefaultButton(static_cast<const QKeyEvent *>(event));
    // A page is hidden before the other shows: the focus is still where it was.
    if (watched != window && event->type() == QEvent::Hide && !event->spontaneous())
        notePageHidden(static_cast<const QWidget *>(watched));
    return false;
}

// Enter reaches the window when no control took it.
bool KeyboardRules::pressDefaultButton(const QKeyEvent *event)
{
    const QWidget *page = pages->currentWidget();
    if (!isPlainEnter(event) || !page || !page->isAncestorOf(defaultButton))
        return false;
    defaultButton->click();
    return true;
}

// Enter presses the default button unless another button of the window has the
// focus and takes Enter itself.
void KeyboardRules::markDefaultButton(const QWidget *focused)
{
    const auto *button = qobject_cast<const QPushButton *>(focused);
    const bool anotherTakesEnter =
        button && button != defaultButton && button->window() == defaultButton->window();
    defaultButton->setDefault(!anotherTakesEnter);
}

void KeyboardRules::notePageHidden(const QWidget *page)
{
    // Not when the whole window hides or is minimised: no page change follows.
    if (!window->isVisible())
        return;
    const QWidget *focused = QApplication::focusWidget();
    focusWasOnHiddenPage = focused && page->isAncestorOf(focused);
}

// Qt would hand the focus of the hidden page to a field of the page shown: the
// page tabs take it, as on Windows.
void KeyboardRules::keepFocusOffTheShownPage()
{
    if (std::exchange(focusWasOnHiddenPage, false))
        pages->setFocus();
}
