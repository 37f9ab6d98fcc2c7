#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The daily review "Powtórka" by keyboard alone, as Orca speaks it.

Usage: review-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). Orca, its speech and the
private folders are those of screen-reader-end-to-end.py. Before the program
starts, its learning record is given right answers about five towns of the
sample list, nine to five days old, so that those five are due today, the
oldest first. The program is started with the sample list, as a file manager
starts it, and by keyboard alone:

- "Postępy" tells on its button that five towns are due;
- F4 opens "Powtórka" and F4 again moves the keyboard into it, on the first due
  town's voivodeship box;
- Enter on an empty answer: the verdict with every correction is spoken, then
  "Szczegóły: F2.", the key that shows the reasons; the
  next Enter asks the second due town, which is spoken;
- the right voivodeship and boxes, Enter: the praise and the third due town are
  spoken;
- Tab to "Nie wiem", Space: the right answer is spoken, then the same key;
- the record then holds the three review answers, of the review's kind.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech
or the display cannot start.
"""

import os
import sys
import time

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (FEATURE_COUNT, FEATURES, KEY_DOWN, KEY_RETURN, KEY_SPACE,  # noqa: E402
                        Program, check, find, focused, has_state, press, press_until,
                        read_cities, sample_list, text_of, wait_for)


orca = e2e.screen_reader_driver()

KEY_F4 = 0xFFC1
DUE_TOWNS = 5
DAY = 24 * 60 * 60


def record_with_due_towns(root, cities, names):
    """Right answers about the towns, the first nine days ago, the next a day later."""
    now = int(time.time())
    lines = []
    for n, name in enumerate(names):
        voivodeship, _ = cities[name]
        lines.append(e2e.record_line(now - (9 - n) * DAY, "miasta.gd", name, voivodeship,
                                     voivodeship, True))
    e2e.write_record(os.environ["XDG_DATA_HOME"], lines)
    return os.path.join(os.environ["XDG_DATA_HOME"], "Grodomat", "postepy.txt")


def review_entries(path):
    with open(path, encoding="utf-8") as record:
        return [line for line in record.read().splitlines()[1:] if line.startswith("2\t")]


def corrections(voivodeship, features):
    """What the review says of an answer left empty: every correction the town needs."""
    return e2e.wrong_answer_verdict(voivodeship, features).removeprefix("Beznadziejnie... ")


def answer_rightly(review, box, voivodeship, features):
    """Down from before the first voivodeship to the right one, Tab through the boxes,
    Space on each the town has; returns the last box."""
    box_text = find(box, "text")
    for step in orca.VOIVODESHIPS[:orca.VOIVODESHIPS.index(voivodeship) + 1]:
        press_until(f"\"{step}\" in the review's voivodeship box after Down",
                    lambda: text_of(box_text) == step, KEY_DOWN)
    for n in range(FEATURE_COUNT):
        feature = e2e.tab_from(review)
        check((feature.getRoleName(), feature.name) == ("check box", FEATURES[n]),
              f"Tab {n + 1} from the review's voivodeship box reached {e2e.describe(feature)}")
        if n in features:
            press_until(f"\"{FEATURES[n]}\" ticked after Space",
                        lambda: has_state(feature, e2e.pyatspi.STATE_CHECKED), KEY_SPACE)
    return feature


def run(program, root, processes):
    session = orca.PrivateSession(root, processes)
    speech = orca.Speech(session.spoken_file, session.orca_log)
    session.start_speech()
    sample = sample_list(program)
    cities = read_cities(sample)
    due = list(cities)[:DUE_TOWNS]
    record = record_with_due_towns(root, cities, due)
    session.start_orca(speech)

    grodomat = Program(processes, program, arguments=[sample])
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    wait_for("the keyboard on the lesson's voivodeship box", lambda: focused(window))
    caption = f"Postępy · {DUE_TOWNS} do powtórki"
    wait_for(f"\"{caption}\" on the main window's button",
             lambda: find(window, "push button", caption))
    print(f"started with the sample list; the button says \"{caption}\"")
    speech.wait_until_orca_settles()

    # F4 opens "Powtórka" with the most overdue town; F4 again moves the keyboard in.
    mark = speech.mark()
    press(KEY_F4)
    grodomat.wait_window("the review window on the display", [main_window])
    app = grodomat.application()
    review = wait_for("Powtórka on the bus", lambda: find(app, "frame", "Powtórka"))
    orca.expect_spoken(speech, mark, "the review's opening", "Otwarto okno Powtórka")
    question = wait_for("the review's question", lambda: find(review, "text", "Nazwa miasta"))
    wait_for(f"\"{due[0]}\" asked first", lambda: text_of(question) == due[0])
    speech.wait_until_orca_settles()
    press(KEY_F4)

    def on_the_box():
        node = focused(review)
        return node if node is not None and \
            (node.getRoleName(), node.name) == ("combo box", "Województwo") else None

    box = wait_for("the keyboard on the review's voivodeship box", on_the_box)
    print(f"F4 twice: the keyboard in Powtórka, asking {due[0]}")

    # An empty answer: every correction spoken, the keyboard stays in the box.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    # Orca speaks a text of two sentences as two lines.
    orca.expect_spoken(speech, mark, "the review's verdict of a wrong answer", "Źle.")
    said = corrections(*cities[due[0]])
    lines = orca.expect_spoken(speech, mark, "the corrections of a wrong answer", said)
    lines = orca.expect_spoken(speech, mark, "how to reach the reasons", e2e.DETAILS_HINT)
    check(orca.spoken_before(lines, said, e2e.DETAILS_HINT),
          f"the key was spoken before the corrections: {lines}")
    check(on_the_box() == box, "the keyboard left the review's box after the verdict")

    # The next Enter asks the second due town.
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    orca.expect_spoken(speech, mark, "the second due town", f"Powtórka: {due[1]}")
    check(text_of(question) == due[1], f"the review asks {text_of(question)}, not {due[1]}")

    # A right answer: the praise, then the third due town.
    last_box = answer_rightly(review, box, *cities[due[1]])
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_RETURN)
    lines = orca.expect_spoken(speech, mark, "the review's praise", "Dobrze!")
    lines = orca.expect_spoken(speech, mark, "the third due town", f"Powtórka: {due[2]}")
    check(orca.spoken_before(lines, "Dobrze!", f"Powtórka: {due[2]}"),
          f"the third town was spoken before the praise: {lines}")
    check(focused(review) == last_box, "the keyboard left the last box after the praise")

    # "Nie wiem", by Tab and Space: the right answer is spoken.
    for _ in range(3):
        node = e2e.tab_from(review)
        if (node.getRoleName(), node.name) == ("push button", "Nie wiem"):
            break
    check((node.getRoleName(), node.name) == ("push button", "Nie wiem"),
          f"Tab from the last box reached {e2e.describe(node)}, not \"Nie wiem\"")
    speech.wait_until_orca_settles()
    mark = speech.mark()
    press(KEY_SPACE)
    said = corrections(*cities[due[2]])
    orca.expect_spoken(speech, mark, "the right answer after \"Nie wiem\"", said)
    lines = orca.expect_spoken(speech, mark, "how to reach the reasons after \"Nie wiem\"",
                               e2e.DETAILS_HINT)
    check(orca.spoken_before(lines, said, e2e.DETAILS_HINT),
          f"the key was spoken before the right answer: {lines}")

    wait_for("three review answers in the record", lambda: len(review_entries(record)) == 3)
    kinds = [line.split("\t")[-2] for line in review_entries(record)]
    check(kinds == ["powtórka"] * 3, f"the review's answers were recorded as {kinds}")
    verdicts = [line.split("\t")[7] for line in review_entries(record)]
    check(verdicts == ["0", "1", "0"], f"the review's verdicts were recorded as {verdicts}")
    print("three due towns answered in Powtórka by keyboard, each verdict spoken and recorded")

    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)


def main():
    return orca.drive("review_end_to_end", run, "grodomat-review-")


if __name__ == "__main__":
    sys.exit(main())
