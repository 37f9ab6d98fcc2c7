#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The map exercises by keyboard alone, as Orca speaks them.

Usage: exercises-screen-reader-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). Orca, its speech and the
private folders are those of screen-reader-end-to-end.py. The program is started
with the sample list, as a file manager starts it, and by keyboard alone:

- F5 opens "Ćwiczenia na mapie" and says so; F5 again moves the keyboard in;
- "Gdzie leży?": Tab reaches the map, which tells the voivodeship under the
  keyboard; Space chooses it and the verdict is spoken ("Dobrze!" when it is the
  town's, else "Źle — town: województwo …"); Enter asks the next town, spoken;
- Alt+K turns to "Które miasta?", whose question is spoken; Tab reaches the list
  of towns, Down and Space tick one, and Enter checks: the verdict and its count
  of the towns that have the feature are spoken.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech
or the display cannot start.
"""

import csv
import os
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (FEATURES, KEY_DOWN, KEY_RETURN, KEY_SPACE, Failure, Program,  # noqa: E402
                        check, find, focused, has_state, press, read_cities, sample_list,
                        wait_for)

orca = e2e.screen_reader_driver()

KEY_F5 = 0xFFC2
KEY_K = 0x6B
ALT_MASK = 1 << 3
COORDINATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data",
                           "map", "miasta-wspolrzedne.csv")


def located_towns(cities):
    """The sample list's towns whose place the program knows, with their features."""
    with open(COORDINATES, encoding="utf-8", newline="") as table:
        known = {(row["name"], row["voivodeship"]) for row in csv.DictReader(table, delimiter=";")}
    return {name: features for name, (voivodeship, features) in cities.items()
            if (name, voivodeship) in known}


def tab_to(window, role, name, most=8):
    """Tab until the keyboard is on the control of that role and name; returns it."""
    for _ in range(most):
        node = e2e.tab_from(window)
        if (node.getRoleName(), node.name) == (role, name):
            return node
    raise Failure(f"{most} Tabs did not reach {role} \"{name}\"; the last reached "
                  f"{e2e.describe(node)}")


def run(program, root, processes):
    session = orca.PrivateSession(root, processes)
    speech = orca.Speech(session.spoken_file, session.orca_log)
    session.start_speech()
    sample = sample_list(program)
    cities = read_cities(sample)
    located = located_towns(cities)
    session.start_orca(speech)

    grodomat = Program(processes, program, arguments=[sample])
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    wait_for("the keyboard on the lesson's voivodeship box", lambda: focused(window))
    speech.wait_until_orca_settles()

    # F5 opens the exercises and says so; F5 again moves the keyboard in.
    mark = speech.mark()
    press(KEY_F5)
    grodomat.wait_window("the exercises' window on the display", [main_window])
    app = grodomat.application()
    exercises = wait_for("the exercises on the bus",
                         lambda: find(app, "frame", "Ćwiczenia na mapie"))
    orca.expect_spoken(speech, mark, "the exercises' opening", "Otwarto okno Ćwiczenia na mapie")
    speech.wait_until_orca_settles()
    press(KEY_F5)
    wait_for("the keyboard in the exercises", lambda: focused(exercises))

    # "Gdzie leży?": Tab to the map, which tells the voivodeship under the keyboard.
    question = wait_for("a town asked", lambda: next(
        (node for node in e2e.descendants(exercises) if node.getRoleName() == "label" and
         node.name.startswith("Gdzie leży ")), None))
    town = question.name.removeprefix("Gdzie leży ").removesuffix("?")
    right = cities[town][0]
    speech.wait_until_orca_settles()
    mark = speech.mark()
    tab_to(exercises, "list", "Mapa Polski")

    def entered():
        return [name for line in speech.since(mark)[0] for name in orca.VOIVODESHIPS
                if orca.says(line, f"Mapa Polski: {name}")]

    current = wait_for("the map and its voivodeship as the keyboard enters", entered)[-1]
    print(f"Gdzie leży {town}? the keyboard on the map, at {current}")

    # Space chooses it: the verdict is spoken.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_SPACE)
    verdict = "Dobrze!" if current == right else f"Źle — {town}: województwo {right}"
    orca.expect_spoken(speech, mark, "the verdict of a voivodeship chosen by keyboard", verdict)

    # Enter asks the next town, spoken.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    orca.expect_spoken(speech, mark, "the next town asked", "Gdzie leży ")

    # Alt+K: "Które miasta?", its question spoken.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_K, ALT_MASK)
    lines = orca.expect_spoken(speech, mark, "the feature asked", "Zaznacz miasta, w których jest: ")
    asked = next(line for line in lines if orca.says(line, "Zaznacz miasta, w których jest: "))
    feature = next(n for n in sorted(range(len(FEATURES)), key=lambda n: -len(FEATURES[n]))
                   if orca.says(asked, f"w których jest: {FEATURES[n]}"))
    having = [name for name, features in located.items() if feature in features]
    print(f"Które miasta? {FEATURES[feature]}, which {len(having)} towns have")

    # Tab to the list of towns, Down and Space tick one, Enter checks.
    towns = tab_to(exercises, "list", "Miasta na mapie")
    speech.wait_until_orca_settles()
    press(KEY_DOWN)
    item = wait_for("a town under the keyboard in the list", lambda: next(
        (node for node in towns if has_state(node, e2e.pyatspi.STATE_FOCUSED)), None))
    ticked = item.name
    e2e.press_until(f"\"{ticked}\" ticked after Space",
                    lambda: has_state(item, e2e.pyatspi.STATE_CHECKED), KEY_SPACE)
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    found = 1 if ticked in having else 0
    verdict = "Dobrze!" if found == len(having) == 1 else "Źle."
    # Orca speaks a text of two sentences as two lines.
    orca.expect_spoken(speech, mark, "the verdict of the towns ticked", verdict)
    orca.expect_spoken(speech, mark, "the count of the towns ticked", f"{found} z {len(having)}")
    print(f"ticked {ticked}: the verdict spoken")

    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)


def main():
    return orca.drive("exercises_screen_reader_end_to_end", run, "grodomat-exercises-orca-")


if __name__ == "__main__":
    sys.exit(main())
