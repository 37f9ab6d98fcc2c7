// SPDX-License-Identifier: GPL-3.0-or-later
#include "AskToClose.h"

// Sends the window a WM_PROTOCOLS message carrying WM_DELETE_WINDOW, which leaves the closing to
// the window's own program.
void askToClose(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Xlib buffers requests: unflushed, the message could wait unsent.
    XFlush(display);
}
