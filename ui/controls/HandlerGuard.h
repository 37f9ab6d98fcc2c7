// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#ifndef Q_MOC_RUN // the slot makers are beyond what moc reads
#include <concepts>
#include <utility>
#endif

// Runs an event handler as the main window runs its own: what the handler lets
// out is told to the learner in an error box and the program goes on. Every
// window's slots go through the main window's one guard.
using HandlerGuard = std::function<void(const std::function<void()> &)>;

#ifndef Q_MOC_RUN
// A slot that runs handler, with the arguments of the signal it takes, inside
// the guard. Qt passes only as many of a signal's arguments as handler takes.
template <class Handler> auto guardedSlot(HandlerGuard guard, Handler handler)
{
    return [ guard = std::move(guard), handler = std::move(handler) ]<class... Arguments>(
        Arguments && ...arguments) requires std::invocable<const Handler &, Arguments &...>
    {
        guard([&] { std::invoke(handler, arguments...); });
    };
}

// The same for a member function of a receiver.
template <class Receiver, class... Parameters>
auto guardedSlot(HandlerGuard guard, Receiver *receiver, void (Receiver::*handler)(Parameters...))
{
    return guardedSlot(std::move(guard), [receiver, handler](Parameters... arguments) {
        (receiver->*handler)(std::forward<Parameters>(arguments)...);
    });
}
#endif
