#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The worksheets made by keyboard alone, as Orca reads them.

Usage: worksheet-screen-reader-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). Orca, its speech and the
private folders are those of screen-reader-end-to-end.py. The program is started
with a copy of the sample list, as a file manager starts it, and by keyboard
alone:

- Ctrl+Tab turns to "Edycja" and Tab reaches "Drukuj arkusz…", which is spoken;
- Enter opens the dialog, whose name is spoken, on the towns drawn, chosen for
  so long a list;
- Alt+W chooses every town, spoken; Alt+A, Alt+M and Alt+K untick the three
  sheets, and why nothing can be made is spoken; Alt+K ticks the key again,
  "checked";
- Alt+P opens the save dialog; the name given and Enter save the PDF, and what
  was saved is spoken; the file is a PDF beside the copied list.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech
or the display cannot start.
"""

import os
import shutil
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (CONTROL_MASK, KEY_RETURN, KEY_TAB, Program, check, find,  # noqa: E402
                        focused, give_focus, has_state, press, sample_list, wait_for)

orca = e2e.screen_reader_driver()

ALT_MASK = 1 << 3
KEY_A, KEY_K, KEY_M, KEY_P, KEY_W = (ord(letter) for letter in "akmpw")
# More Tabs than the editing page has controls.
MOST_TABS = 40


said = orca.said


def tab_to(window, role, name):
    """Tabs on until the focus is on the control of this role and name."""
    for _ in range(MOST_TABS):
        node = e2e.tab_from(window)
        if (node.getRoleName(), node.name) == (role, name):
            return node
    raise e2e.Failure(f"Tab never reached {role} \"{name}\"")


def run(program, root, processes):
    session = orca.PrivateSession(root, processes)
    speech = orca.Speech(session.spoken_file, session.orca_log)
    session.start_speech()
    folder = os.path.join(root, "lekcja")
    os.makedirs(folder)
    cities = os.path.join(folder, "miasta.gd")
    shutil.copyfile(sample_list(program), cities)
    session.start_orca(speech)

    grodomat = Program(processes, program, arguments=[cities])
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    wait_for("the keyboard in the lesson", lambda: focused(window))
    app = grodomat.application()

    # Ctrl+Tab turns to "Edycja"; Tab reaches the button, whose name is spoken.
    edit_page = find(window, "page tab", "Edycja")
    press(KEY_TAB, CONTROL_MASK)
    wait_for("the \"Edycja\" page", lambda: has_state(edit_page, e2e.pyatspi.STATE_SELECTED))
    speech.wait_until_orca_settles()
    mark = speech.mark()
    tab_to(window, "push button", "Drukuj arkusz…")
    orca.expect_spoken(speech, mark, "the button that makes worksheets", "Drukuj arkusz")

    # Enter opens the dialog, spoken by its name.
    said(speech, "the worksheet dialog's name", "Drukuj arkusz", lambda: press(KEY_RETURN))
    dialog_window = grodomat.wait_window("the worksheet dialog on the display", [main_window])
    # No window manager runs on the display: the dialog is given the input focus.
    give_focus(dialog_window)
    dialog = wait_for("the worksheet dialog on the bus",
                      lambda: find(app, "dialog", "Drukuj arkusz"))
    wait_for("the keyboard in the worksheet dialog", lambda: focused(dialog))

    # The keyboard starts on the towns drawn, chosen for so long a list; every
    # town by its letter; with no sheet ticked, why nothing can be made.
    drawn = wait_for("the focus on the towns drawn", lambda: focused(dialog))
    check(drawn.name.startswith("Wylosowane"), f"the dialog starts on {e2e.describe(drawn)}")
    said(speech, "every town chosen", "Wszystkie (138)", lambda: press(KEY_W, ALT_MASK))
    for letter in (KEY_A, KEY_M):
        press(letter, ALT_MASK)
    said(speech, "why nothing can be made", "Zaznacz co najmniej jeden arkusz",
         lambda: press(KEY_K, ALT_MASK))
    # The key's box has the keyboard already: Orca says its new state alone.
    said(speech, "the key ticked again", "checked", lambda: press(KEY_K, ALT_MASK))

    # "Zapisz PDF…" by its letter: the name given, Enter, and what was saved is spoken.
    target = os.path.join(folder, "klucz.pdf")
    press(KEY_P, ALT_MASK)
    said(speech, "what was saved", "Zapisano arkusz w pliku klucz.pdf",
         lambda: grodomat.choose_file([main_window, dialog_window], target,
                                      "Zapisz arkusz jako PDF"))
    with open(target, "rb") as pdf:
        check(pdf.read(5) == b"%PDF-", f"{target} is no PDF")
    check(sorted(os.listdir(folder)) == ["klucz.pdf", "miasta.gd"],
          f"the folder holds {sorted(os.listdir(folder))}")

    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)


def main():
    return orca.drive("worksheet_screen_reader_end_to_end", run, "grodomat-sheets-")


if __name__ == "__main__":
    sys.exit(main())
