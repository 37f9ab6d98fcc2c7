#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil's export and the class's results in "Postępy", by keyboard alone, as
Orca reads them.

Usage: class-results-screen-reader-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). Orca, its speech and the
private folders are those of screen-reader-end-to-end.py. The program is started
with a copy of the sample list and a learning record of three answers about it:

- F3 opens "Postępy", and F3 again moves the keyboard in: the window is spoken,
  and not the line that told how to reach it;
- Alt+U reaches the pupil's name, which is typed; Tab reaches "Eksportuj do CSV",
  spoken; Space, a file's name and Enter: what was saved is spoken, and the
  export names the pupil on every answer;
- grodomat-csv beside the program merges that export into a class's table;
- Alt+K, that table's name and Enter: "Pokazano wyniki klasy z pliku klasa.csv."
  is spoken, and the table on the bus is the class's, the pupil in it;
  Shift+Tab back into it: its name is spoken, and each town with its column's
  name, in the alphabet's order; Alt+M brings back the list's own, spoken too.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech
or the display cannot start.
"""

import os
import shutil
import subprocess
import sys
import time

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (KEY_SPACE, KEY_TAB, Program, check, find,  # noqa: E402
                        has_state, press, sample_list, text_of, type_text, wait_for)

orca = e2e.screen_reader_driver()

SHIFT_MASK = 1
ALT_MASK = 1 << 3
KEY_DOWN = 0xFF54
KEY_F3 = 0xFFC0
KEY_K, KEY_M, KEY_U = (ord(letter) for letter in "kmu")
PUPIL = "Ala Nowak"
EXPORT_BUTTON = "Eksportuj do CSV"
# More Tabs than "Postępy" has controls.
MOST_TABS = 40


said = orca.said


def never_said(lines, text, when):
    check(not any(orca.says(line, text) for line in lines),
          f"Orca said \"{text}\" {when}: {lines}")


def run(program, root, processes):
    session = orca.PrivateSession(root, processes)
    speech = orca.Speech(session.spoken_file, session.orca_log)
    session.start_speech()
    folder = os.path.join(root, "klasa")
    os.makedirs(folder)
    cities = os.path.join(folder, "miasta.gd")
    shutil.copyfile(sample_list(program), cities)
    data = os.path.join(root, "data")
    now = int(time.time())
    e2e.write_record(data, [
        e2e.record_line(now - 300, "miasta.gd", "Lubin", "dolnośląskie", "dolnośląskie", True),
        e2e.record_line(now - 200, "miasta.gd", "Lubin", "dolnośląskie", "lubuskie", False, [5]),
        e2e.record_line(now - 100, "miasta.gd", "Bieruń", "śląskie", "śląskie", True)])
    session.start_orca(speech)

    grodomat = Program(processes, program, {"XDG_CONFIG_HOME": os.path.join(root, "config"),
                                            "XDG_DATA_HOME": data}, arguments=[cities])
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    wait_for("the keyboard in the lesson", lambda: e2e.focused(window))
    app = grodomat.application()

    # F3 opens "Postępy", F3 again moves the keyboard in: the window is spoken,
    # not the opening line, which told how to get there.
    said(speech, "the opening of Postępy", "Otwarto okno Postępy", lambda: press(KEY_F3))
    progress = wait_for("the Postępy window on the bus", lambda: find(app, "frame", "Postępy"))
    progress_window = grodomat.wait_window("Postępy on the display", [main_window])
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_F3)
    orca.expect_spoken(speech, mark, "Postępy with the keyboard", "Odpowiedzi razem: 3")
    wait_for("the keyboard in Postępy", lambda: has_state(progress, e2e.pyatspi.STATE_ACTIVE))
    speech.wait_until_orca_settles()
    never_said(speech.since(mark)[0], "przenosi do niego", "with the keyboard already in Postępy")

    # Alt+U: the pupil's name, typed.
    name = find(progress, "text", "Imię i nazwisko ucznia")
    press(KEY_U, ALT_MASK)
    wait_for("the keyboard on the pupil's name",
             lambda: has_state(name, e2e.pyatspi.STATE_FOCUSED))
    type_text(PUPIL)
    wait_for("the pupil's name typed", lambda: text_of(name) == PUPIL)

    # "Eksportuj do CSV", next after the name by Tab, with Space; saved, and said.
    export = find(progress, "push button", EXPORT_BUTTON)
    said(speech, "the export button", EXPORT_BUTTON, lambda: press(KEY_TAB))
    check(has_state(export, e2e.pyatspi.STATE_FOCUSED), "Tab did not reach the export button")
    exported = os.path.join(folder, "ala.csv")
    press(KEY_SPACE)
    speech.wait_until_orca_settles()
    mark = speech.mark()
    grodomat.choose_file([main_window, progress_window], exported, EXPORT_BUTTON)
    lines = orca.expect_spoken(speech, mark, "what was exported",
                               "Zapisano 3 odpowiedzi w pliku ala.csv")
    never_said(lines, "przenosi do niego", "back in Postępy after its dialog")
    with open(exported, encoding="utf-8-sig") as csv:
        rows = csv.read().splitlines()
    check(rows[0].endswith(";Uczeń") and len(rows) == 4,
          f"the export is not three answers with the pupil's column: {rows[:2]}")
    check(all(row.endswith(f";{PUPIL}") for row in rows[1:]),
          f"the export does not name {PUPIL} on every answer: {rows[1:]}")

    # The teacher's merge, with the tool beside the program.
    merged = os.path.join(folder, "klasa.csv")
    tool = os.path.join(os.path.dirname(program), "grodomat-csv")
    merge = subprocess.run([tool, "wyniki", exported, "-o", merged], capture_output=True,
                           text=True, timeout=e2e.TIMEOUT)
    check(merge.returncode == 0, f"grodomat-csv wyniki failed: {merge.stderr}")

    # Alt+K opens it in "Postępy": spoken, and the table shown is the class's.
    press(KEY_K, ALT_MASK)
    speech.wait_until_orca_settles()
    mark = speech.mark()
    grodomat.choose_file([main_window, progress_window], merged, "Wyniki klasy")
    orca.expect_spoken(speech, mark, "the class's results shown",
                       "Pokazano wyniki klasy z pliku klasa.csv")
    table = wait_for("the class's table on the bus",
                     lambda: find(progress, "table", "Wyniki klasy z pliku klasa.csv"))
    check(any(PUPIL in (node.name or "") for node in e2e.descendants(table)),
          f"{PUPIL} is not in the class's table")
    # Shift+Tab back into the table: its name, then each cell with its column's,
    # the towns in the alphabet's order.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    for _ in range(MOST_TABS):
        if has_state(table, e2e.pyatspi.STATE_FOCUSED):
            break
        press(KEY_TAB, SHIFT_MASK)
        e2e.pump(0.5)
    check(has_state(table, e2e.pyatspi.STATE_FOCUSED), "Shift+Tab never reached the class's table")
    orca.expect_spoken(speech, mark, "the class's table by its name",
                       "Wyniki klasy z pliku klasa.csv")
    orca.expect_spoken(speech, mark, "the first town, named by its column", "Nazwa: Bieruń")
    said(speech, "the next town, named by its column", "Nazwa: Lubin", lambda: press(KEY_DOWN))

    said(speech, "the learner's own table back", "Pokazano moje wyniki",
         lambda: press(KEY_M, ALT_MASK))
    wait_for("the list's table on the bus", lambda: find(progress, "table", "Miasta z listy"))

    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)


def main():
    return orca.drive("class_results_screen_reader_end_to_end", run, "grodomat-class-")


if __name__ == "__main__":
    sys.exit(main())
