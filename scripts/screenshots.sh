#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes the README's pictures of both pages, docs/test-page.png and
# docs/edit-page.png, and of the map, docs/map-wrong-answer.png: builds the
# program, starts it on a virtual X display, loads a copy of data/miasta.gd
# through the open dialog, answers one question with nothing ticked, so that the
# corrections show red and underlined, and photographs the "Test" and then the
# "Edycja" page. Back on "Test", it opens the map with F2, chooses its first
# voivodeship there with Space, answers with Enter, and photographs the map window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" xdotool imagemagick
grodomat_configure default "$GRODOMAT_BUILD"
grodomat_build "$GRODOMAT_BUILD"

# The program gets a session bus of its own, which ends with this script: with
# none, libdbus may start one from the virtual display that outlives the program.
if [ -z "${GRODOMAT_OWN_SESSION_BUS:-}" ]; then
    GRODOMAT_OWN_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

# A fixed folder, so the loaded-file field reads the same on every machine.
work="${TMPDIR:-/tmp}/grodomat-zrzuty"
rm -rf "$work"
mkdir -p "$work"
cp "$GRODOMAT_ROOT/data/miasta.gd" "$work/miasta.gd"
server_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

"$GRODOMAT_BUILD/grodomat" 2>/dev/null &
program_pid=$!
window="$(timeout 20 xdotool search --sync --name '^Grodomat$' | head -n 1)"

# Places in the window's client area: "Wybierz plik", "Akceptuj", the "Edycja" tab.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.5
}

click 548 404
# The open dialog is the program's other visible window (or the dialog's completer list).
dialog=""
for _ in $(seq 100); do
    dialog="$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" | head -n 1 || true)"
    [ -n "$dialog" ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$dialog"
xdotool type --delay 5 "$work/miasta.gd"
xdotool key Return
# Loaded once the dialog has gone.
for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -qvx "$window" || break
    sleep 0.1
done
sleep 0.5

# A click on bare ground first closes the name completer's list, should it linger.
click 200 428
click 502 44
mkdir -p "$GRODOMAT_ROOT/docs"
import -window "$window" "$GRODOMAT_ROOT/docs/test-page.png"
click 70 12
import -window "$window" "$GRODOMAT_ROOT/docs/edit-page.png"

click 20 12
xdotool windowfocus --sync "$window"
xdotool key F2
map=""
for _ in $(seq 100); do
    map="$(xdotool search --onlyvisible --name '^Mapa Polski' 2>/dev/null | head -n 1 || true)"
    [ -n "$map" ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$map"
xdotool key space
sleep 0.5
# The map covers "Akceptuj" on this screen: Enter on the page tabs answers instead.
xdotool windowfocus --sync "$window"
xdotool key Return
sleep 0.5
import -window "$map" "$GRODOMAT_ROOT/docs/map-wrong-answer.png"
echo "Wrote docs/test-page.png, docs/edit-page.png and docs/map-wrong-answer.png"
