#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the scripts that drive the program on a virtual X display share: finding
# its windows, reading them and closing them as a window manager does, and a
# fresh Wine prefix for the Windows program. Sourcing it only defines them; those
# about the program's window use the caller's fail, and set or use form and pid.

# Runs the calling script again, with its arguments, on a virtual X display of its
# own, unless it runs on one already: on_own_display "$0" "$@"
on_own_display() {
    [ -n "${GRODOMAT_END_TO_END_DISPLAY:-}" ] && return 0
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
        env GRODOMAT_END_TO_END_DISPLAY=1 "$@"
}

# Sets work to a new folder for the run; at exit the program started (pid) and
# Wine's server end, and the folder goes.
make_work_folder() {
    work="$(mktemp -d)"
    pid=""
    trap end_run EXIT
}
end_run() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "${WINEPREFIX:-}" ] && "${wineserver:-true}" -k 2>/dev/null || true
    rm -rf "$work"
}

# Waits until a command succeeds, trying it again and again for up to SECONDS, and
# fails saying what it waited for when it never does:
#   wait_until SECONDS DESCRIPTION COMMAND [ARGUMENT...]
# Uses the caller's fail.
wait_until() {
    local seconds="$1" what="$2" deadline
    shift 2
    deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after $seconds s waiting for $what"
        sleep 0.2
    done
}

# Whether a window shows anything drawn: more than one colour.
drawn() {
    [ "$(import -window "$1" -format %k info: 2>/dev/null || echo 0)" -gt 1 ]
}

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

# Qt's options that make the Windows program's text readable by OCR under Wine:
# there Windows' own font engine draws it unsmoothed, one pixel thin, and 8 reads
# as 3; FreeType, which Qt's Windows platform also has, smooths it as on Linux.
readable_text=(-platform windows:fontengine=freetype)

# Waits up to two minutes for the program's 601 x 437 window, told from a box over
# it by its size, and sets form to it.
program_window() {
    local deadline=$((SECONDS + 120))
    while [ "$SECONDS" -lt "$deadline" ]; do
        for form in $(xdotool search --onlyvisible --name '^Grodomat$' 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$form")"
            [ "$WIDTH" = 601 ] && [ "$HEIGHT" = 437 ] && return 0
        done
        sleep 0.5
    done
    fail "timed out after 120 s waiting for a 601 x 437 window titled Grodomat"
}

# The figure after "Ilość miast:" on the Test page of the window in form.
cities_shown() {
    window_text "$form" 185x22+410+244 | sed -n 's/.*miast:\? *\([0-9][0-9]*\).*/\1/p'
}

# Waits up to a minute for the window in form to show this many cities.
expect_cities() {
    local shown="" deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        shown="$(cities_shown)"
        [ "$shown" = "$1" ] && return 0
        sleep 1
    done
    fail "timed out after 60 s waiting for the window to show $1 cities; it shows \"$shown\""
}

# The text of a box over the window in form, once one shows and its text reads,
# which Enter then closes.
answer_box() {
    local box="" text="" deadline=$((SECONDS + 60))
    while [ -z "$box" ] && [ "$SECONDS" -lt "$deadline" ]; do
        box="$(xdotool search --onlyvisible --name '^Grodomat$' 2>/dev/null | grep -vx "$form" | tail -n 1 || true)"
        [ -n "$box" ] || sleep 0.5
    done
    [ -n "$box" ] || fail "timed out after 60 s waiting for a box over the window"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    # A box shows before its text is drawn.
    while [ "$SECONDS" -lt "$deadline" ]; do
        text="$(window_text "$box" "${WIDTH}x${HEIGHT}+0+0" | tr '\n' ' ' | sed 's/  *$//')"
        [[ "$text" == *[[:alpha:]]* ]] && break
        sleep 0.5
    done
    [[ "$text" == *[[:alpha:]]* ]] || fail "timed out after 60 s waiting for the box's text"
    echo "$text"
    xdotool windowfocus --sync "$box" key Return
}

# Closes the window in form and waits for the program, pid, to end with status 0.
close_and_wait() {
    local status=0
    close_window "$form"
    timeout 60 tail --pid="$pid" -f /dev/null || fail "the program did not end when its window was closed"
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
