#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the program as a learner would, on its own virtual X display: it starts,
# a 601 x 437 window titled "Grodomat" appears, "Wybierz plik" opens the open
# dialog (titled in Polish), the sample list it starts beside is chosen by name,
# "Akceptuj" judges the first question (an empty answer: corrections appear in
# red), F2 shows the answer on the map (the right voivodeship green) and the
# town's card under it (the features missed marked in red), F3 opens
# "Postępy", F4 opens "Powtórka", F4 again and Enter judge its first town (an
# empty answer: corrections in red there too), F5 opens the map exercises and a
# click on their map is judged (the town's voivodeship green), and the window, closed as a
# window manager closes it, ends the program with status 0. A .exe runs under Wine with its own fresh prefix, so nothing
# but the program's own folder is there to help it.
#
# Given the native program too, both write the worksheets of the same drawn towns
# of the sample list from the command line: the pages' text is the same, and
# every font is embedded in the PDF; and "Drukuj arkusz…" on "Edycja" saves every
# town's worksheets with the same text as the native program's.
#
#   windows-end-to-end.sh PROGRAM [PICTURES_FOLDER [NATIVE_PROGRAM]]
set -euo pipefail
program="$(realpath "$1")"
pictures="${2:-}"
native="${3:+$(realpath "$3")}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x-window.sh"
on_own_display "$0" "$@"
make_work_folder
fail() {
    echo "FAIL: $*" >&2
    [ -n "$pictures" ] && import -window root "$pictures/failure.png" 2>/dev/null || true
    exit 1
}
picture() {
    [ -n "$pictures" ] && import -window root "$pictures/$1.png"
    return 0
}
# How many pixels of the window are of a colour: red (text drawn in red, smoothed
# at its edges) or green (the map's fill of the right voivodeship).
coloured_pixels() {
    # A third argument keeps only the window's part below that share of its height.
    local crop=()
    [ -n "${3:-}" ] && crop=(-gravity south -crop "100%x$((100 - $3))%+0+0")
    import -window "$2" "${crop[@]}" -depth 8 txt:- | awk -v colour="$1" '
        function digit(c) { return index("0123456789ABCDEF", c) - 1 }
        function byte(hex) { return digit(substr(hex, 1, 1)) * 16 + digit(substr(hex, 2, 1)) }
        match($0, /#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]/) {
            hex = substr($0, RSTART + 1, 6)
            r = byte(substr(hex, 1, 2)); g = byte(substr(hex, 3, 2)); b = byte(substr(hex, 5, 2))
            if (colour == "red" && r > 200 && g < 90 && b < 90)
                count++
            if (colour == "green" && r < 60 && g > 100 && b < 60)
                count++
        }
        END { print count + 0 }'
}
red_pixels() { coloured_pixels red "$1"; }
folder="$(dirname "$program")"
command=("$program")
# Run natively, the program keeps its settings and learning record in the run's folder.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
if [[ "$program" == *.exe ]]; then
    fresh_wine_prefix "$work/wine-prefix" || fail "no Wine prefix"
    command=("$wine" "$program")
fi

cd "$folder"

# The worksheets, with no window: the program ends on its own once the PDF is written.
target_name() { if [[ "$program" == *.exe ]]; then "$wine" winepath -w "$1" | tr -d '\r'; else echo "$1"; fi; }
sheet_text() { pdftotext -layout "$1" "$2" || fail "pdftotext cannot read $1"; }
if [ -n "$native" ]; then
    request=(--arkusz miasta.gd --miast 12 --ziarno 7 -o)
    timeout 120 "${command[@]}" "${request[@]}" "$(target_name "$work/arkusz.pdf")" \
        >"$work/worksheet.log" 2>&1 || { cat "$work/worksheet.log" >&2; fail "the program wrote no worksheet"; }
    [ -s "$work/arkusz.pdf" ] || fail "the program ended well but wrote no worksheet"
    "$native" "${request[@]}" "$work/native.pdf" || fail "the native program wrote no worksheet"
    sheet_text "$work/native.pdf" "$work/native.txt"
    sheet_text "$work/arkusz.pdf" "$work/arkusz.txt"
    diff "$work/native.txt" "$work/arkusz.txt" >&2 ||
        fail "the worksheet's text differs from the native program's (above: < native, > this)"
    grep -q "ziarno 7" "$work/arkusz.txt" || fail "the worksheet prints no seed"
    # pdffonts: a header of two lines, then a font a line with "emb" fifth from the end.
    fonts="$(pdffonts "$work/arkusz.pdf" | tail -n +3)"
    [ -n "$fonts" ] || fail "the worksheet names no font"
    awk '$(NF - 4) != "yes" { bad = 1; print "not embedded: " $0 } END { exit bad }' <<<"$fonts" >&2 ||
        fail "a font of the worksheet is not embedded"
    echo "The worksheets of 12 towns drawn with seed 7: the same text as the native program's, every font embedded."
fi

"${command[@]}" >"$work/program.log" 2>&1 &
pid=$!

form="$(window_titled Grodomat)"
[ -n "$form" ] || fail "no window titled Grodomat appeared"
eval "$(xdotool getwindowgeometry --shell "$form")"
[ "$WIDTH" = 601 ] && [ "$HEIGHT" = 437 ] || fail "the window is $WIDTH x $HEIGHT, not 601 x 437"
wait_until 60 "the window to be drawn" drawn "$form"
picture started

# "Wybierz plik" lies at 496, 392 and is 105 x 25.
xdotool mousemove --window "$form" 548 404 click 1
dialog="$(window_titled 'Otwórz')"
[ -n "$dialog" ] || fail "no open dialog titled Otwórz appeared"
wait_until 60 "the open dialog to be drawn" drawn "$dialog"
picture open-dialog
# With no window manager, the input focus is given to the dialog as one would.
xdotool windowfocus --sync "$dialog" type --delay 50 miasta.gd
xdotool key Return
dialog_closed() { ! xdotool search --onlyvisible --name '^Otwórz$' >/dev/null 2>&1; }
wait_until 60 "the open dialog to close after Enter" dialog_closed
picture loaded
[ "$(red_pixels "$form")" -eq 0 ] || fail "red shows before any answer"

# With the native program to compare with, while no side window covers the
# window: "Drukuj arkusz…" on "Edycja" saves every town's worksheets as the file
# dialog proposes, beside the list, and their text is the native program's.
if [ -n "$native" ]; then
    # The "Edycja" tab lies right of "Test" at the window's top; "Drukuj arkusz…"
    # at 496, 136 on its page, which starts 23 pixels down.
    xdotool mousemove --window "$form" 70 11 click 1
    sleep 1
    xdotool mousemove --window "$form" 540 171 click 1
    printing="$(window_titled 'Drukuj arkusz')"
    [ -n "$printing" ] || fail "\"Drukuj arkusz…\" opened no window titled Drukuj arkusz"
    wait_until 60 "the worksheet dialog to be drawn" drawn "$printing"
    picture worksheet-dialog
    # Every town (Alt+W), then "Zapisz PDF…" (Alt+P) and the name proposed.
    xdotool windowfocus --sync "$printing" key alt+w key alt+p
    saving="$(window_titled 'Zapisz arkusz jako PDF')"
    [ -n "$saving" ] || fail "\"Zapisz PDF…\" opened no window titled Zapisz arkusz jako PDF"
    wait_until 60 "the save dialog to be drawn" drawn "$saving"
    xdotool windowfocus --sync "$saving" key Return
    saved() { [ -s "$folder/miasta-arkusz.pdf" ]; }
    wait_until 60 "the worksheets saved as miasta-arkusz.pdf beside the list" saved
    sleep 1
    "$native" --arkusz miasta.gd -o "$work/native-all.pdf" || fail "the native program wrote no worksheet"
    sheet_text "$work/native-all.pdf" "$work/native-all.txt"
    sheet_text "$folder/miasta-arkusz.pdf" "$work/dialog.txt"
    diff "$work/native-all.txt" "$work/dialog.txt" >&2 ||
        fail "the dialog's worksheet text differs from the native program's (above: < native, > this)"
    rm -f "$folder/miasta-arkusz.pdf"
    xdotool windowfocus --sync "$printing" key Escape
    dialog_gone() { ! xdotool search --onlyvisible --name '^Drukuj arkusz$' >/dev/null 2>&1; }
    wait_until 60 "the worksheet dialog to close after Esc" dialog_gone
    # Back to "Test", left of "Edycja".
    xdotool mousemove --window "$form" 22 11 click 1
    echo "\"Drukuj arkusz…\" saved every town's worksheets with the same text as the native program's."
fi

# "Akceptuj" lies at 416, 8 on the page, below the page tabs. On a display with
# no window manager the first click after a modal dialog may be lost: a click that
# brought no answer in 20 seconds is tried again (a second click on an answer
# judged would ask the next question, so never sooner).
corrections_shown() { [ "$(red_pixels "$form")" -gt 50 ]; }
for _ in 1 2 3; do
    xdotool mousemove --window "$form" 500 44 click 1
    deadline=$((SECONDS + 20))
    until corrections_shown || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.5; done
    corrections_shown && break
done
picture answered
corrections_shown || fail "no corrections in red after three clicks on Akceptuj, 20 s apart"

# F2 opens the map beside the window: after the wrong answer its right
# voivodeship is filled green. F3 opens "Postępy" beside it.
xdotool key F2
map="$(window_titled 'Mapa Polski — Grodomat')"
[ -n "$map" ] || fail "F2 opened no window titled Mapa Polski — Grodomat"
right_voivodeship_green() { [ "$(coloured_pixels green "$map")" -gt 500 ]; }
wait_until 60 "the map to show the right voivodeship in green after a wrong answer" \
    right_voivodeship_green
# Under it the town's card marks each feature missed, "Pominięto.", in red; the
# legend's small red square lies above the card's lower part, where this looks.
card_marks_missed() { [ "$(coloured_pixels red "$map" 80)" -gt 40 ]; }
wait_until 60 "the town's card under the map to mark the features missed in red" \
    card_marks_missed
picture map
xdotool key F3
progress="$(window_titled 'Postępy — Grodomat')"
[ -n "$progress" ] || fail "F3 opened no window titled Postępy — Grodomat"
wait_until 60 "Postępy to be drawn" drawn "$progress"
picture progress

# F4 opens "Powtórka" beside them, F4 again moves the keyboard into it, and Enter
# judges its first town's empty answer: the corrections show red in it.
xdotool key F4
review="$(window_titled 'Powtórka — Grodomat')"
[ -n "$review" ] || fail "F4 opened no window titled Powtórka — Grodomat"
wait_until 60 "Powtórka to be drawn" drawn "$review"
[ "$(red_pixels "$review")" -eq 0 ] || fail "red shows in Powtórka before any answer"
review_corrected() { [ "$(red_pixels "$review")" -gt 50 ]; }
xdotool key F4
for _ in 1 2 3; do
    xdotool key Return
    deadline=$((SECONDS + 20))
    until review_corrected || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.5; done
    review_corrected && break
done
picture review
review_corrected || fail "no corrections in red in Powtórka after F4 and Enter"

# F5 opens the map exercises beside them; a click in the middle of their map, in
# Poland, is judged: the asked town's voivodeship is filled green.
xdotool key F5
exercises="$(window_titled 'Ćwiczenia na mapie — Grodomat')"
[ -n "$exercises" ] || fail "F5 opened no window titled Ćwiczenia na mapie — Grodomat"
wait_until 60 "the exercises to be drawn" drawn "$exercises"
eval "$(xdotool getwindowgeometry --shell "$exercises")"
place_judged() { [ "$(coloured_pixels green "$exercises")" -gt 500 ]; }
for _ in 1 2 3; do
    xdotool mousemove --window "$exercises" $((WIDTH / 2)) $((HEIGHT * 2 / 5)) click 1
    deadline=$((SECONDS + 20))
    until place_judged || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.5; done
    place_judged && break
done
picture exercises
place_judged || fail "a click on the exercises' map was not judged: no voivodeship green"

close_window "$form"
status=0
timeout 60 tail --pid="$pid" -f /dev/null || fail "the program did not end when its window was closed"
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$work/program.log" >&2; fail "the program ended with status $status"; }
echo "The program started, loaded the sample list, judged an answer, showed it on the map with the town's card, opened \"Postępy\", judged a town in \"Powtórka\", a click in the map exercises, and closed cleanly."
