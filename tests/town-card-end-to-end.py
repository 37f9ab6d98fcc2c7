#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The town's card under the map, as Orca reads it, by keyboard alone.

Usage: town-card-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). Orca, its speech and the
private folders are those of screen-reader-end-to-end.py. The program is started
with the sample list, as a file manager starts it, and by keyboard alone:

- Enter on an empty answer: the verdict is spoken, ending with "Szczegóły: F2.";
- F2 opens the map, F2 again moves the keyboard into it, and Tab reaches the
  town's card, which is spoken by its name;
- Down reads the card line by line down to the first feature missed, marked
  "Pominięto", with its note; Up reads it back up to its first line, the town
  and its voivodeship;
- Tab in the card selects a source, a link named by its site, which is spoken.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech
or the display cannot start.
"""

import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (FEATURES, KEY_DOWN, KEY_RETURN, KEY_TAB, KEY_UP, Program, check, find,  # noqa: E402
                        focused, press, read_cities, sample_list, wait_for)

orca = e2e.screen_reader_driver()

KEY_F2 = 0xFFBF
# More Downs than any card of the sample list has lines before its first feature.
MOST_LINES = 12


def selected_text(node):
    """The text selected in an accessible text, or None."""
    text = node.queryText()
    if text.getNSelections() == 0:
        return None
    start, end = text.getSelection(0)
    return text.getText(start, end) or None


def read_to(speech, key, what, expected):
    """Presses the key, a line at a time, until Orca speaks the expected line."""
    speech.wait_until_orca_settles()
    mark = speech.mark()
    for _ in range(MOST_LINES):
        press(key)
        speech.wait_until_orca_settles()
        lines, _ = speech.since(mark)
        if any(orca.says(line, expected) for line in lines):
            break
    orca.expect_spoken(speech, mark, what, expected)


def run(program, root, processes):
    session = orca.PrivateSession(root, processes)
    speech = orca.Speech(session.spoken_file, session.orca_log)
    session.start_speech()
    sample = sample_list(program)
    cities = read_cities(sample)
    session.start_orca(speech)

    grodomat = Program(processes, program, arguments=[sample])
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    wait_for("the keyboard on the lesson's voivodeship box", lambda: focused(window))
    _, city = e2e.question(window, cities)
    voivodeship, features = cities[city]
    check(features, f"{city} has no feature to be missed")
    print(f"started with the sample list; the question is {city}")

    # An empty answer: the verdict ends with the key that shows why.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    orca.expect_spoken(speech, mark, "the verdict of a wrong answer",
                       e2e.wrong_answer_verdict(voivodeship, features))
    orca.expect_spoken(speech, mark, "how to reach the reasons", e2e.DETAILS_HINT)

    # F2 opens the map, F2 again moves the keyboard into it, Tab reaches the card.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_F2)
    grodomat.wait_window("the map window on the display", [main_window])
    app = grodomat.application()
    map_frame = wait_for("the map on the bus", lambda: find(app, "frame", "Mapa Polski"))
    orca.expect_spoken(speech, mark, "the map's opening", "Otwarto okno Mapa Polski")
    speech.wait_until_orca_settles()
    press(KEY_F2)
    wait_for("the keyboard in the map window", lambda: focused(map_frame))
    speech.wait_until_orca_settles()
    mark = speech.mark()
    card = e2e.tab_from(map_frame)
    check(card.name == "Karta miasta", f"Tab from the map reached {e2e.describe(card)}")
    orca.expect_spoken(speech, mark, "the card's name", "Karta miasta")
    heading = f"{city}, województwo {voivodeship}"
    text = e2e.text_of(card)
    check(text.startswith(heading), f"the card begins \"{text[:80]}\", not \"{heading}\"")

    # Down, line by line, to the first feature missed, marked and with its note;
    # then Up, line by line, back to the town and its voivodeship.
    first_missed = f"{FEATURES[features[0]]} — Pominięto."
    check(first_missed in text, f"the card does not mark \"{first_missed}\": \"{text}\"")
    read_to(speech, KEY_DOWN, "the first feature missed, read by Down", first_missed)
    read_to(speech, KEY_UP, "the card's first line, read by Up", heading)

    # Tab in the card goes to the first source, a link named by its site, which is
    # selected and spoken.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_TAB)
    site = wait_for("a source selected after Tab in the card", lambda: selected_text(card))
    check("." in site and " " not in site and "/" not in site,
          f"Tab in the card selected \"{site}\", not a link named by its site")
    orca.expect_spoken(speech, mark, "the source's site", site)
    check(focused(map_frame) == card, "Tab to the first source left the card")

    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)


def main():
    return orca.drive("town_card_end_to_end", run, "grodomat-card-")


if __name__ == "__main__":
    sys.exit(main())
