#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the scripts that drive a program on a virtual X display share: finding its
# windows, reading them and closing them as a window manager does, and a fresh
# Wine prefix for a Windows program. Sourcing it only defines them.

# The newest visible window with exactly this title, waiting up to 60 seconds for it.
window_titled() {
    timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1
}

# The text in a part of a window, read by OCR: window_text WINDOW WIDTHxHEIGHT+X+Y
# Magnified four times in grey, the program's small captions read reliably.
window_text() {
    import -window "$1" -crop "$2" +repage -colorspace Gray -resize 400% png:- |
        tesseract stdin stdout --psm 6 2>/dev/null
}

# Asks the window to close, as a window manager does when its close button is pressed.
close_window() {
    python3 - "$1" <<'PYTHON'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("padding", ctypes.c_long * 12)]

display = x11.XOpenDisplay(None)
event = ClientMessage()
event.type = 33  # ClientMessage
event.window = int(sys.argv[1])
event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.format = 32
event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, event.window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PYTHON
}

# A new Wine prefix in FOLDER, set up as WINEPREFIX with wine and wineserver named:
# nothing but what the program brings is there to help it. Wine's menu builder is
# off, so that no shortcut or file type reaches the desktop of the user running it.
fresh_wine_prefix() {
    wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
    wineserver="$(dirname "$wine")/wineserver"
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    "$wine" wineboot --init >"$1.log" 2>&1 || { cat "$1.log" >&2; return 1; }
    "$wineserver" -w
}
