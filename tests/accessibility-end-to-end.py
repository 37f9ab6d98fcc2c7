#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program as a screen reader meets it, through the AT-SPI bus.

Usage: accessibility-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session): the bus starts the
accessibility bus and its registry when first asked. The program runs on a
private Xvfb display. The test reads the accessible tree from outside, loads
the sample list beside the program (data/miasta.gd, where the open dialog
starts), answers a question wrongly and turns the pages with the keyboard
alone, all keys sent through the registry, and waits for the verdict and the
next question to be announced. No window manager runs on the display, so
xdotool gives the input focus to a window that opens, as one would.
Exit code 77 (skipped) when Xvfb, xdotool or the Python AT-SPI bindings are
missing.
"""

import os
import re
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (CONTROL_MASK, FEATURES, KEY_PAGE_UP, KEY_RETURN, KEY_TAB, RECORD_SIZE,
                        check, descendants, find, focused, has_state, press, read_cities,
                        sample_list, text_of, wait_for)


def check_tree(window):
    """Every control of both pages is there, with its role and Polish name."""
    found = {}
    for node in descendants(window):
        found.setdefault((node.getRoleName(), node.name), []).append(node)

    def count(role, name):
        return len(found.get((role, name), []))

    expected = [("frame", "Grodomat", 1), ("filler", "Test", 1), ("filler", "Edycja", 1),
                ("page tab", "Test", 1), ("page tab", "Edycja", 1),
                ("text", "Załdowany plik:", 1), ("push button", "Wybierz plik", 1),
                ("label", "Czas pracy z programem:", 1),
                ("push button", "Akceptuj", 1), ("text", "Komentarz:", 1),
                ("spin button", "Intensywność nauki:", 1),
                ("label", "Ilość miast: 0", 2), ("label", "Nauczone: 0", 1),
                ("label", "Pozostało: 0", 1), ("progress bar", "Postęp w nauce:", 1),
                ("combo box", "Wybierz Miasto:", 1), ("push button", "Dodaj miasto", 1),
                ("push button", "Usuń miasto", 1), ("push button", "Zapisz jako", 1),
                ("text", "Nazwa miasta", 2), ("combo box", "Województwo", 2),
                ("panel", "W mieście tym występuje", 2)]
    expected += [("check box", caption, 2) for caption in FEATURES]
    for role, name, times in expected:
        check(count(role, name) == times,
              f"{role} \"{name}\" found {count(role, name)} times, not {times}")

    clock = [name for role, name in found if role == "label" and name.startswith("Czas pracy z")]
    check(any(re.fullmatch(r"Czas pracy z programem: \d\d:\d\d:\d\d", n) for n in clock),
          f"the clock reads {clock}")

    tab_lists = found.get(("page tab list", "Test"), [])
    check(len(tab_lists) == 1, "one page tab list, named after the page showing")
    tabs = [(child.getRoleName(), child.name) for child in tab_lists[0]]
    check(tabs == [("page tab", "Test"), ("page tab", "Edycja")],
          f"the page tab list holds {tabs}")
    for hidden in ("Przewiń w lewo", "Przewiń w prawo", "Scroll Left", "Scroll Right"):
        check(not any(name == hidden for _, name in found), f"\"{hidden}\" is listed")

    for (role, name), nodes in found.items():
        if role in ("push button", "check box", "combo box", "spin button", "progress bar",
                    "page tab"):
            check(name, f"an unnamed {role}")
        if role == "text" and not name:
            check(all(node.parent.getRoleName() == "combo box" for node in nodes),
                  "an unnamed text field outside a combo box")

    gauge = found[("progress bar", "Postęp w nauce:")][0].queryValue()
    check((gauge.minimumValue, gauge.maximumValue, gauge.currentValue) == (0, 100, 0),
          f"the gauge reads {gauge.minimumValue}..{gauge.maximumValue}: {gauge.currentValue}")


def run(program, root, processes):
    pyatspi = e2e.pyatspi
    sample = sample_list(program)
    cities = read_cities(sample)
    count = os.path.getsize(sample) // RECORD_SIZE
    heard = []

    def listen(event):
        try:
            source = event.source
            heard.append((event.type, source.getRoleName(), source.name, source.description))
        except Exception:  # gone already, such as a part of a closed dialog
            pass

    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-description")

    grodomat, window, main_window = e2e.start_with_own_settings(processes, program, root)
    check_tree(window)
    check(wait_for("the first focus", lambda: focused(window)).name == "Wybierz plik",
          "the focus does not start on \"Wybierz plik\"")
    print("tree read: window, both pages and every named control")

    # Loading: Space on "Wybierz plik", the sample list's name, Enter.
    grodomat.load_sample_by_keyboard(window, main_window, count)
    e2e.wait_for_focus(window, "push button", "Wybierz plik",
                       "the focus to return to \"Wybierz plik\" after loading")
    remaining = f"Pozostało: {count}"
    check(find(window, "label", "Nauczone: 0") and find(window, "label", remaining),
          f"the figures do not read \"Nauczone: 0\" and \"{remaining}\" after loading")
    question, city = e2e.question(window, cities)
    print(f"loaded by keyboard; the question is {city}")

    # Answering wrongly: Tab to the voivodeship box, leave it empty, Enter.
    e2e.tab_to_voivodeship(window)
    del heard[:]
    press(KEY_RETURN)
    expected = e2e.wrong_answer_announcement(*cities[city])

    def verdict():
        return [h for h in heard
                if h[0].endswith("accessible-description") and h[2] == "Komentarz:"]

    announced = wait_for("the verdict", verdict)
    check(announced[0][3] == expected,
          f"the verdict announced is \"{announced[0][3]}\", not \"{expected}\"")
    print(f"verdict heard: {announced[0][3]}")

    # The next Enter draws a new question, announced with the city's name.
    del heard[:]
    press(KEY_RETURN)

    def new_question():
        return [h for h in heard
                if h[0].endswith("accessible-description") and h[2] == "Nazwa miasta"
                and h[3].startswith("Nowe pytanie: ")]

    announced = wait_for("the new question", new_question)
    check(announced[0][3] == "Nowe pytanie: " + text_of(question),
          f"the new question is announced as \"{announced[0][3]}\"")
    print(f"new question heard: {announced[0][3]}")

    # Ctrl+Tab turns to "Edycja" and Ctrl+PgUp back to "Test".
    edit_tab = find(window, "page tab", "Edycja")
    press(KEY_TAB, CONTROL_MASK)
    wait_for("the \"Edycja\" page", lambda: has_state(edit_tab, pyatspi.STATE_SELECTED))
    check(has_state(find(window, "filler", "Edycja"), pyatspi.STATE_SHOWING),
          "the \"Edycja\" page is not showing")
    press(KEY_PAGE_UP, CONTROL_MASK)
    wait_for("the \"Test\" page",
             lambda: has_state(find(window, "page tab", "Test"), pyatspi.STATE_SELECTED))
    print("pages turned by Ctrl+Tab and Ctrl+PgUp")


def main():
    return e2e.drive("accessibility_end_to_end", run, prefix="grodomat-a11y-")


if __name__ == "__main__":
    sys.exit(main())
