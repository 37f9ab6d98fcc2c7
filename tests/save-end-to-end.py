#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program saving under a file-size limit and over a named pipe.

Usage: save-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). The program runs on a
private Xvfb display, started as a shell starts it after "ulimit -f 5": every
signal at its default and no file larger than 5 KiB. With the keyboard and the
AT-SPI bus the test loads a list of 138 cities (12 kB) and saves it with
"Zapisz jako" over an older file: the save fails with "Disk full." in an error
box, the program goes on, the old file stays and no temporary file is left.
Then it saves over a named pipe: refused with "File access denied.", and the
pipe stays a pipe. Exit code 77 (skipped) when Xvfb, xdotool or the Python
AT-SPI bindings are missing.
"""

import os
import resource
import shutil
import signal
import stat
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (CONTROL_MASK, KEY_RETURN, KEY_SPACE, KEY_TAB, RECORD_SIZE, Program,
                        check, descendants, find, give_focus, has_state, press,
                        sample_list, wait_for)

FILE_SIZE_LIMIT = 5 * 1024


def limited_like_ulimit():
    """In the program's process: what "ulimit -f 5" in a shell leaves it."""
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


class SavingProgram(Program):
    """The program under the file-size limit, with its file dialogs and error boxes."""

    def __init__(self, processes, path, environment):
        super().__init__(processes, path, environment, preexec_fn=limited_like_ulimit)

    def error_box(self, text):
        """Waits for an error box reading text; the program must not end meanwhile."""
        def shown():
            for node in descendants(self.application()):
                if node.getRoleName() == "alert" and find(node, "label", text):
                    return node
            return None
        return wait_for(f"an error box reading \"{text}\"", shown)


def leftovers(folder):
    return [name for name in os.listdir(folder) if name.startswith(".grodomat-save-")]


def run(program_path, folder, processes):
    pyatspi = e2e.pyatspi
    cities = os.path.join(folder, "lista.gd")
    target = os.path.join(folder, "miasta.gd")
    pipe = os.path.join(folder, "potok.gd")
    shutil.copyfile(sample_list(program_path), cities)
    with open(target, "wb") as old:
        old.write(b"stare miasta")
    os.mkfifo(pipe)
    count = os.path.getsize(cities) // RECORD_SIZE
    check(count * RECORD_SIZE > FILE_SIZE_LIMIT, "the list fits under the file-size limit")

    program = SavingProgram(processes, program_path,
                            {"XDG_CONFIG_HOME": os.path.join(folder, "config"),
                             "XDG_CACHE_HOME": os.path.join(folder, "cache")})
    main_window = program.new_window("a new window")
    window = program.frame()

    # "Wybierz plik" has the focus at the start.
    press(KEY_SPACE)
    program.choose_file([main_window], cities)
    wait_for(f"{count} cities loaded", lambda: find(window, "label", f"Ilość miast: {count}"))
    print(f"{count} cities loaded under the file-size limit")
    give_focus(main_window)
    press(KEY_TAB, CONTROL_MASK)
    edit_page = find(window, "page tab", "Edycja")
    wait_for("the \"Edycja\" page", lambda: has_state(edit_page, pyatspi.STATE_SELECTED))
    save_button = find(window, "push button", "Zapisz jako")

    def save_as(path):
        give_focus(main_window)
        save_button.queryComponent().grabFocus()
        wait_for("the focus on \"Zapisz jako\"",
                 lambda: has_state(save_button, pyatspi.STATE_FOCUSED))
        press(KEY_SPACE)
        program.choose_file([main_window], path)

    save_as(target)
    box = program.error_box("Disk full.")
    print("a save past the file-size limit: \"Disk full.\", and the program goes on")
    with open(target, "rb") as kept:
        check(kept.read() == b"stare miasta", "the old file was not kept")
    check(not leftovers(folder), f"temporary files left: {leftovers(folder)}")
    box.queryComponent().grabFocus()
    press(KEY_RETURN)
    wait_for("the error box to close", lambda: find(program.application(), "alert") is None)

    save_as(pipe)
    program.error_box("File access denied.")
    check(stat.S_ISFIFO(os.lstat(pipe).st_mode), "the named pipe was replaced")
    check(not leftovers(folder), f"temporary files left: {leftovers(folder)}")
    print("a save over a named pipe: \"File access denied.\", and the pipe stays")


def main():
    return e2e.drive("save_end_to_end", run, prefix="grodomat-save-test-")


if __name__ == "__main__":
    sys.exit(main())
