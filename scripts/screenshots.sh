#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes the README's pictures of both pages, docs/test-page.png and
# docs/edit-page.png, and of the map, docs/map-wrong-answer.png: builds the
# program, starts it on a virtual X display of a school laptop's 1366 × 768,
# loads a copy of data/miasta.gd through the open dialog, answers one question
# with nothing ticked, so that the corrections show red and underlined, and
# photographs the "Test" and then the "Edycja" page. Back on "Test", it opens the
# map with F2, moves the keyboard into it with F2 again, chooses the voivodeship
# there with Space (which hands the keyboard back to the question), answers with
# Enter, and photographs the map window, with the town's card under the map, and
# the whole screen with the map beside the lesson, docs/side-by-side.png. Last, over a learning record of four weeks'
# made-up answers about the list, it opens "Postępy" with F3 and photographs it,
# docs/progress.png. Over the same record it opens "Powtórka" with F4, answers its
# first due town with nothing ticked and photographs it, docs/review.png. Last, F5
# opens the map exercises: one click in "Gdzie leży?" and "Które miasta?" checked
# with nothing marked, docs/exercise-place.png and docs/exercise-towns.png.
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
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

# Four weeks of answers about the sample list, a quarter of them wrong, in the
# record's own format: its header, then one line an answer ending in a CRC-32.
mkdir -p "$work/data/Grodomat" "$work/config"
python3 - "$work/miasta.gd" "$work/data/Grodomat/postepy.txt" <<'PYTHON'
import random, sys, time, zlib
cities = []
data = open(sys.argv[1], "rb").read()
for start in range(0, len(data) - 87, 88):
    record = data[start:start + 88]
    text = lambda at: record[at + 1:at + 1 + record[at]].decode("cp1250")
    cities.append((text(0), text(31), [n + 1 for n in range(26) if record[62 + n]]))
voivodeships = sorted({voivodeship for _, voivodeship, _ in cities})
random.seed(7)
now = int(time.time())
offset = time.localtime().tm_gmtoff // 60
with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
    out.write("Grodomat: zapis postępów\t1\n")
    for i in range(420):
        when = now - 86400 * int(27 * (1 - i / 420) ** 1.5) - random.randrange(3600)
        name, voivodeship, features = random.choice(cities[:40])
        right = random.random() < 0.75
        answered, missed = voivodeship, ""
        if not right:
            if random.random() < 0.5:
                answered = random.choice(voivodeships)
            if features and (answered == voivodeship or random.random() < 0.5):
                missed = str(random.choice(features))
            right = answered == voivodeship and not missed
        line = (f"1\t{when}\t{offset}\tmiasta.gd\t{name}\t{voivodeship}\t{answered}\t"
                f"{int(right)}\t{missed}\t\t")
        out.write(line + format(zlib.crc32(line.encode()), "08x") + "\n")
PYTHON

XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" "$GRODOMAT_BUILD/grodomat" 2>/dev/null &
program_pid=$!
window="$(timeout 20 xdotool search --sync --name '^Grodomat$' | head -n 1)"

# The first window shown whose name matches, waited for up to 10 s.
shown_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 && return
        sleep 0.1
    done
}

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
map="$(shown_window '^Mapa Polski')"
sleep 0.5
xdotool key F2
sleep 0.5
xdotool key space
sleep 0.5
xdotool key Return
sleep 0.5
import -window "$map" "$GRODOMAT_ROOT/docs/map-wrong-answer.png"
import -window root "$GRODOMAT_ROOT/docs/side-by-side.png"

xdotool windowfocus --sync "$window"
xdotool key F3
progress="$(shown_window '^Postępy')"
sleep 0.5
import -window "$progress" "$GRODOMAT_ROOT/docs/progress.png"

# F4 opens "Powtórka" over the same record, F4 again moves the keyboard in, and
# Enter judges its first due town's empty answer: corrected in red.
xdotool windowfocus --sync "$window"
xdotool key F4
review="$(shown_window '^Powtórka')"
sleep 0.5
xdotool key F4
sleep 0.5
xdotool key Return
sleep 0.5
import -window "$review" "$GRODOMAT_ROOT/docs/review.png"
# F5 opens the map exercises; a click in the middle of their map answers
# "Gdzie leży?". Alt+K turns to "Które miasta?", and Enter checks it with nothing
# marked: the towns missed are ringed and named.
xdotool windowfocus --sync "$window"
xdotool key F5
exercises="$(shown_window '^Ćwiczenia na mapie')"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$exercises")"
xdotool mousemove --window "$exercises" $((WIDTH / 2)) $((HEIGHT * 2 / 5)) click 1
sleep 0.5
import -window "$exercises" "$GRODOMAT_ROOT/docs/exercise-place.png"
xdotool windowfocus --sync "$exercises"
xdotool key alt+k
sleep 0.5
xdotool key Return
sleep 0.5
import -window "$exercises" "$GRODOMAT_ROOT/docs/exercise-towns.png"
echo "Wrote docs/test-page.png, docs/edit-page.png, docs/map-wrong-answer.png," \
    "docs/side-by-side.png, docs/progress.png, docs/review.png," \
    "docs/exercise-place.png and docs/exercise-towns.png"
