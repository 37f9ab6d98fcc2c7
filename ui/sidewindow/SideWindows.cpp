// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideWindows.h"

#include "Announcer.h"
#include "SidePlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A window's frame. Some window systems tell it only once the window shows: till
// then the main window's, which the same window manager draws, else a title bar.
QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const QWidget *main = window->parentWidget() ? window->parentWidget()->window() : window;
    const QMargins mainFrame =
        main->windowHandle() ? main->windowHandle()->frameMargins() : QMargins();
    if (!mainFrame.isNull())
        return mainFrame;
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

// The first control Tab reaches in the window, before the keyboard was ever there.
QWidget *firstControl(QWidget *window)
{
    for (QWidget *next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(window) && next->isEnabled())
            return next;
    }
    return nullptr;
}

// The property on a dialog that remembers the control that had the keyboard.
constexpr const char *ReturnToProperty = "grodomatKeyboardReturnsTo";

} // namespace

SideWindows::SideWindows(QWidget *mainWindow, CoverableArea mayCover, HandlerGuard guard)
    : QObject(mainWindow), mainWindow(mainWindow), mayCover(std::move(mayCover)),
      guard(std::move(guard))
{
    setObjectName("SideWindows");
}

int SideWindows::add(SideWindowEntry entry)
{
    const int side = int(sides.size());
    if (entry.button)
        openWith(side, entry.button);
    // The key works in the side windows too: Qt keeps a window's keys working in
    // a tool window of its own.
    auto *shortcut = new QShortcut(entry.key, mainWindow);
    connect(shortcut, &QShortcut::activated, this,
            guardedSlot(guard, [this, side] { pressKey(side); }));
    sides.push_back({std::move(entry), nullptr, false});
    return side;
}

void SideWindows::openWith(int side, QAbstractButton *button)
{
    connect(button, &QAbstractButton::clicked, this,
            guardedSlot(guard, [this, side] { open(side); }));
}

QWidget *SideWindows::window(int side) const
{
    return sides[std::size_t(side)].window;
}

QWidget *SideWindows::made(int side)
{
    Side &sideWindow = sides[std::size_t(side)];
    if (!sideWindow.window) {
        sideWindow.window = sideWindow.registration.make();
        sideWindow.window->installEventFilter(this);
    }
    return sideWindow.window;
}

void SideWindows::open(int side)
{
    guard([this, side] {
        QWidget *window = made(side);
        Side &sideWindow = sides[std::size_t(side)];
        const bool wasVisible = window->isVisible();
        if (!std::exchange(sideWindow.placed, true))
            place(sideWindow);
        if (sideWindow.registration.show)
            sideWindow.registration.show(window);
        else {
            window->show();
            window->raise();
        }
        if (!wasVisible) {
            const QString key = sideWindow.registration.key.toString(QKeySequence::NativeText);
            Announcer::announce(window,
                                tr("Otwarto okno %1. Klawisz %2 przenosi do niego klawiaturę.")
                                    .arg(window->accessibleName(), key));
        }
    });
}

void SideWindows::pressKey(int side)
{
    if (hasKeyboard(side))
        giveKeyboardBack();
    else if (window(side) && window(side)->isVisible())
        moveKeyboardIn(side);
    else
        open(side);
}

void SideWindows::moveKeyboardIn(int side)
{
    QWidget *window = made(side);
    if (!window->isVisible())
        open(side);
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->window() == mainWindow)
        cameFrom = focused;
    QWidget *control = window->focusWidget();
    giveKeyboardTo(window, control ? control : firstControl(window));
}

void SideWindows::giveKeyboardBack(QWidget *to)
{
    QWidget *control = to ? to : cameFrom.data();
    if (!control)
        control = mainWindow->focusWidget();
    giveKeyboardTo(mainWindow, control);
}

bool SideWindows::hasKeyboard(int side) const
{
    const QWidget *window = this->window(side);
    return window && window->isVisible() && QApplication::activeWindow() == window;
}

// Activated by the program itself: with no window manager nobody else does it.
void SideWindows::giveKeyboardTo(QWidget *window, QWidget *control)
{
    window->raise();
    window->activateWindow();
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

// Beside the main window, which moves over when no side has room.
void SideWindows::place(Side &side)
{
    QWidget *window = side.window;
    const QMargins frame = frameOf(window);
    const QRect mainFrame = mainWindow->frameGeometry();
    const QPoint frameOffset = mainWindow->geometry().topLeft() - mainFrame.topLeft();
    SidePlacementRequest request;
    request.area = mainWindow->screen()->availableGeometry();
    request.mainFrame = mainFrame;
    request.mainMayCover = mayCover().translated(frameOffset);
    request.preferred = window->size().grownBy(frame);
    // Never smaller than its controls allow: the window system would push a
    // larger one back over the main window.
    request.minimum =
        side.registration.minimum.expandedTo(window->minimumSizeHint().grownBy(frame));
    for (const Side &other : sides) {
        if (other.window && other.window != window && other.window->isVisible())
            request.others << other.window->frameGeometry();
    }
    const SidePlacement placement = placeSideWindow(request);
    if (placement.mainFrame != mainFrame)
        mainWindow->move(placement.mainFrame.topLeft());
    // A window's position is its frame's, its size what lies inside the frame.
    window->resize(
        placement.sideFrame.marginsRemoved(frame).size().expandedTo(window->minimumSize()));
    window->move(placement.sideFrame.topLeft());
}

int SideWindows::sideOf(const QObject *object) const
{
    for (std::size_t i = 0; i < sides.size(); ++i) {
        if (sides[i].window == object)
            return int(i);
    }
    return -1;
}

bool SideWindows::eventFilter(QObject *watched, QEvent *event)
{
    const int side = sideOf(watched);
    if (side < 0) {
        // A dialog of a side window.
        if (event->type() == QEvent::Show)
            dialogShown(static_cast<QWidget *>(watched));
        else if (event->type() == QEvent::Hide)
            dialogHidden(static_cast<QWidget *>(watched));
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            const bool hadKeyboard = hasKeyboard(side);
            window(side)->close();
            if (hadKeyboard)
                giveKeyboardBack();
            return true;
        }
        break;
    }
    case QEvent::Hide:
        // Closed by the window system while it had the keyboard: nobody else gives it back.
        if (!event->spontaneous() && QApplication::activeWindow() == window(side))
            QTimer::singleShot(0, this, guardedSlot(guard, [this] { giveKeyboardBack(); }));
        break;
    case QEvent::WindowActivate:
        // The opening line tells how to reach the window: once it has the
        // keyboard the line is stale, and a screen reader would read it again
        // each time the window is active, as after each of its dialogs.
        window(side)->setAccessibleDescription(QString());
        break;
    case QEvent::ChildPolished:
        watchDialog(static_cast<QChildEvent *>(event)->child());
        break;
    default:
        break;
    }
    return false;
}

void SideWindows::watchDialog(QObject *child)
{
    auto *dialog = qobject_cast<QDialog *>(child);
    if (!dialog || dialog->property(ReturnToProperty).isValid())
        return;
    dialog->setProperty(ReturnToProperty, QVariant::fromValue(QPointer<QWidget>()));
    dialog->installEventFilter(this);
    // Polished as it shows: the first showing is under way.
    dialogShown(dialog);
}

void SideWindows::dialogShown(QWidget *dialog)
{
    QWidget *owner = dialog->parentWidget()->window();
    QWidget *control = QApplication::focusWidget();
    if (!control || control->window() != owner)
        control = owner->focusWidget();
    dialog->setProperty(ReturnToProperty, QVariant::fromValue(QPointer<QWidget>(control)));
}

// Once the dialog is gone, and again after the window system had its say.
void SideWindows::dialogHidden(QWidget *dialog)
{
    QWidget *owner = dialog->parentWidget()->window();
    const QPointer<QWidget> control = dialog->property(ReturnToProperty).value<QPointer<QWidget>>();
    const QPointer<QWidget> window(owner);
    const QPointer<QWidget> hidden(dialog);
    const auto giveBack = [window, control, hidden] {
        // A dialog shown since, as an error box after a question, keeps the
        // keyboard and stays on top; it gives the keyboard back as it goes.
        const QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != hidden)
            return;
        if (window && window->isVisible())
            giveKeyboardTo(window, control);
    };
    giveBack();
    QTimer::singleShot(0, this, guardedSlot(guard, giveBack));
}
