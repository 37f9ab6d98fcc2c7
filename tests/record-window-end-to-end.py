#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The learning record across two runs of the real program, on a private Xvfb display.

Usage: record-window-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). The test starts the program
with settings and data folders of its own, loads the sample list by keyboard and
answers five questions with Enter, each kept in the record as it is judged. It
closes the program, starts it again, loads the list, opens "Postępy" with F3 and
finds the five answers there on the AT-SPI bus: in all, as the lesson's, in the
table of cities and among the confused voivodeships. Exit code 77 (skipped) when Xvfb, xdotool
or the Python AT-SPI bindings are missing.
"""

import os
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (KEY_RETURN, RECORD_SIZE, Program, check, descendants, find,  # noqa: E402
                        give_focus, press, press_until, question, read_cities, sample_list,
                        tab_to_voivodeship, text_of, wait_for)

KEY_F3 = 0xFFC0
ANSWERS = 5


def record_entries(path):
    """The entries in the record's file: every line but its header."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as record:
        return [line for line in record.read().splitlines()[1:] if line]


def started(processes, program, root, count):
    """The program with the root's settings and data, the sample list loaded."""
    grodomat = Program(processes, program, {"XDG_CONFIG_HOME": os.path.join(root, "config"),
                                            "XDG_DATA_HOME": os.path.join(root, "data")})
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    give_focus(main_window)
    grodomat.load_sample_by_keyboard(window, main_window, count)
    return grodomat, window, main_window


def run(program, root, processes):
    sample = sample_list(program)
    cities = read_cities(sample)
    count = os.path.getsize(sample) // RECORD_SIZE
    record = os.path.join(root, "data", "Grodomat", "postepy.txt")

    grodomat, window, main_window = started(processes, program, root, count)
    tab_to_voivodeship(window)
    asked = []
    for answer in range(1, ANSWERS + 1):
        _, city = question(window, cities)
        asked.append(city)
        press(KEY_RETURN)  # judged: nothing chosen, so wrong
        wait_for(f"answer {answer} in the record", lambda: len(record_entries(record)) == answer)
        # The next question clears the voivodeship box the verdict filled.
        press_until(f"question {answer + 1} after Enter",
                    lambda: text_of(find(find(window, "combo box", "Województwo"), "text")) == "",
                    KEY_RETURN)
    print(f"answered {ANSWERS} questions: {', '.join(asked)}")

    # Each a line of the entries' version 2, as the lesson's answer.
    for entry in record_entries(record):
        fields = entry.split("\t")
        check(fields[0] == "2" and fields[-2] == "test",
              f"not a lesson's answer of version 2: {entry!r}")
    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)
    check(len(record_entries(record)) == ANSWERS, "the record changed as the program closed")
    print("closed the program")

    grodomat, window, main_window = started(processes, program, root, count)
    press(KEY_F3)
    app = grodomat.application()
    progress = wait_for("the Postępy window on the bus",
                        lambda: find(app, "frame", "Postępy"))
    wait_for(f"\"Odpowiedzi razem: {ANSWERS}\"",
             lambda: find(progress, "label", f"Odpowiedzi razem: {ANSWERS}"))
    names = [node.name for node in descendants(progress)]
    for figure in (f"Na teście: {ANSWERS}", "W powtórce: 0"):
        check(figure in names, f"\"{figure}\" is not among the figures")
    for city in set(asked):
        # A cell reads with its column's name.
        check(f"Miasto: {city}" in names, f"{city} is not in the table of cities")
        expected = f"nie wybrano województwa, właściwe: {cities[city][0]}"
        check(any(name.startswith(f"{city}: ") and expected in name for name in names),
              f"\"{city}: {expected}\" is not among the mistakes")
    print(f"after a restart, \"Postępy\" shows the {ANSWERS} answers")


def main():
    return e2e.drive("record_window_end_to_end", run, prefix="grodomat-progress-")


if __name__ == "__main__":
    sys.exit(main())
