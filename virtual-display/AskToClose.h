// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>

// Asks the window to close as a window manager does when its close button is pressed.
void askToClose(Display *display, Window window);
