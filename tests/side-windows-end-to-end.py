#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The map and "Postępy" beside the lesson, by keyboard alone, as Orca speaks them.

Usage: side-windows-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). Orca, its speech and the
private folders are those of screen-reader-end-to-end.py. The program is started
with the sample list, as a file manager starts it, twice: first with no window
manager on the display, then under openbox. Each time, by keyboard alone:

- the keyboard starts on the question's voivodeship box;
- F2 opens the map, which says so, and leaves the keyboard in the lesson;
- F2 again moves the keyboard into the map, which tells its name;
- an arrow and Enter choose a voivodeship: it is put in the box and spoken
  ("Wybrano: ..."), and the keyboard is back in the box;
- the next Enter judges the answer, and the verdict is spoken;
- F3 opens "Postępy" and F3 again moves the keyboard in; Tab reaches "Wyczyść
  zapis", Space asks the clearing question, Esc cancels it, and the keyboard is
  back on that button in "Postępy", not in the lesson.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech,
openbox or the display cannot start.
"""

import os
import subprocess
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (KEY_ESCAPE, KEY_RETURN, KEY_SPACE, KEY_TAB, Failure, Program,  # noqa: E402
                        Skip, check, find, focused, has_state, press, read_cities, sample_list,
                        text_of, wait_for)


orca = e2e.screen_reader_driver()

KEY_RIGHT = 0xFF53
KEY_F2 = 0xFFBF
KEY_F3 = 0xFFC0
CLEAR_BUTTON = "Wyczyść zapis"


def start_openbox(processes):
    """openbox on the display; returns once it manages windows."""
    processes.start("openbox", ["openbox", "--sm-disable"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def managing():
        found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                               capture_output=True, text=True, timeout=e2e.TIMEOUT)
        return "window id" in found.stdout

    try:
        wait_for("openbox to manage the display", managing)
    except Failure:
        raise Skip("openbox did not start managing the display")


def is_box(node):
    return node is not None and (node.getRoleName(), node.name) == ("combo box", "Województwo")


def lesson_by_keyboard(program, speech, processes, how):
    sample = sample_list(program)
    cities = read_cities(sample)
    grodomat = Program(processes, program, arguments=[sample])
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    box = wait_for("the keyboard on the voivodeship box after the list given at start",
                   lambda: (lambda node: node if is_box(node) else None)(focused(window)))
    wait_for("the sample list loaded", lambda: find(window, "label", f"Ilość miast: {len(cities)}"))
    print(f"{how}: started with the sample list, the keyboard on the voivodeship box")
    speech.wait_until_orca_settles()

    # F2 opens the map beside the lesson and says so; the keyboard stays in the box.
    mark = speech.mark()
    press(KEY_F2)
    grodomat.wait_window("the map window on the display", [main_window])
    app = grodomat.application()
    map_frame = wait_for("the map on the bus", lambda: find(app, "frame", "Mapa Polski"))
    orca.expect_spoken(speech, mark, "the map's opening", "Otwarto okno Mapa Polski")
    check(focused(window) == box, "opening the map took the keyboard from the box")

    # F2 again: the keyboard in the map, which tells its name.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_F2)
    wait_for("the keyboard in the map", lambda: focused(map_frame))
    def entered():
        return [line for line in speech.since(mark)[0] for name in orca.VOIVODESHIPS
                if orca.says(line, f"Mapa Polski: {name}")]

    try:
        print(f"spoken: {wait_for('the map and its voivodeship as the keyboard enters', entered)[0]}")
    except Failure:
        raise Failure("entering the map did not tell the voivodeship under the keyboard; "
                      f"Orca spoke {speech.since(mark)[0]}")

    # An arrow and Enter choose; the choice is spoken and the keyboard is back in the box.
    press(KEY_RIGHT)
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    lines = orca.expect_spoken(speech, mark, "the choice made on the map", "Wybrano: ")
    wait_for("the keyboard back on the voivodeship box", lambda: focused(window) == box)
    chosen = text_of(find(box, "text"))
    check(any(orca.says(line, f"Wybrano: {chosen}") for line in lines),
          f"the choice spoken, {lines}, is not \"{chosen}\" in the box")
    print(f"{how}: chose {chosen} on the map by keyboard; the keyboard is back in the box")

    # The next Enter judges the answer in the lesson.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    comment = find(window, "text", "Komentarz:")
    verdict = wait_for("the verdict", lambda: comment is not None and text_of(comment))
    orca.expect_spoken(speech, mark, "the verdict", verdict)
    check(focused(window) == box, "the keyboard left the box after the verdict")

    # F3 opens "Postępy", F3 again moves the keyboard in. Its table has a focused
    # cell whenever it has a current one: only the button's own state tells.
    press(KEY_F3)
    progress = wait_for("the Postępy window on the bus", lambda: find(app, "frame", "Postępy"))
    clear = wait_for(f"\"{CLEAR_BUTTON}\" on the bus", lambda: find(progress, "push button",
                                                                     CLEAR_BUTTON))
    speech.wait_until_orca_settles()
    press(KEY_F3)
    wait_for("the keyboard in Postępy", lambda: has_state(progress, e2e.pyatspi.STATE_ACTIVE))
    for _ in range(30):
        if has_state(clear, e2e.pyatspi.STATE_FOCUSED):
            break
        press(KEY_TAB)
    wait_for(f"the keyboard on \"{CLEAR_BUTTON}\"",
             lambda: has_state(clear, e2e.pyatspi.STATE_FOCUSED))

    # The clearing question, cancelled with Esc: the keyboard is back on the button.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_SPACE)
    orca.expect_spoken(speech, mark, "the clearing question", "Wyczyścić cały zapis postępów?")
    speech.wait_until_orca_settles()
    press(KEY_ESCAPE)

    def back_on_the_button():
        return has_state(clear, e2e.pyatspi.STATE_FOCUSED) and \
            has_state(progress, e2e.pyatspi.STATE_ACTIVE) and \
            not has_state(window, e2e.pyatspi.STATE_ACTIVE)

    wait_for(f"the keyboard back on \"{CLEAR_BUTTON}\" in Postępy", back_on_the_button)
    e2e.pump(1.0)  # the window system has its say once the question is gone
    check(back_on_the_button(),
          f"the keyboard left \"{CLEAR_BUTTON}\" in Postępy a moment after the question")
    print(f"{how}: the clearing question cancelled, the keyboard still in Postępy")

    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)


def run(program, root, processes):
    session = orca.PrivateSession(root, processes)
    speech = orca.Speech(session.spoken_file, session.orca_log)
    session.start_speech()
    session.start_orca(speech)
    lesson_by_keyboard(program, speech, processes, "without a window manager")
    start_openbox(processes)
    lesson_by_keyboard(program, speech, processes, "under openbox")


def main():
    return orca.drive("side_windows_end_to_end", run, "grodomat-side-", tools=["openbox", "xprop"])


if __name__ == "__main__":
    sys.exit(main())
