#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program started with a city list, as a file manager starts it.

Usage: command-line-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). On a private Xvfb display
the program is started five times, read through the AT-SPI bus: with the
sample list under a Polish path followed by a second, broken list (the first is
loaded and the lesson starts, with no box); with an empty argument, "--", a
list whose name begins with "-" and "--help" (that list is loaded); with a
list whose name holds a byte that is no UTF-8, as a Linux file system allows
(it loads, its name shown with U+FFFD); with a broken list (its error box, then an empty window); and with a
list that does not exist ("File not found.", then an empty window). Exit code 77
(skipped) when Xvfb, xdotool or the Python AT-SPI bindings are missing.
"""

import os
import shutil
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (KEY_RETURN, RECORD_SIZE, Program, check, descendants, find, give_focus,
                        press, pump, read_cities, sample_list, text_of, wait_for)


def started_with(processes, program_path, folder, *arguments, **options):
    environment = {"XDG_CONFIG_HOME": os.path.join(folder, "config"),
                   "XDG_CACHE_HOME": os.path.join(folder, "cache")}
    program = Program(processes, program_path, environment, arguments=arguments, **options)
    main_window = program.new_window("the window")
    return program, main_window, program.frame()


def loaded_file(window):
    return text_of(find(window, "text", "Załdowany plik:"))


def error_box(program, text):
    def shown():
        for node in descendants(program.application()):
            if node.getRoleName() == "alert" and find(node, "label", text):
                return node
        return None
    return wait_for(f"an error box reading \"{text}\"", shown)


def stop(program):
    """Ends the program before the next one starts: the bus then holds one."""
    program.check_running()
    program.process.terminate()
    program.process.wait(timeout=e2e.TIMEOUT)


def run(program_path, folder, processes):
    cities = read_cities(sample_list(program_path))
    count = os.path.getsize(sample_list(program_path)) // RECORD_SIZE
    polish = os.path.join(folder, "Łódź – listy", "żółte miasta.gd")
    os.makedirs(os.path.dirname(polish))
    shutil.copyfile(sample_list(program_path), polish)
    broken = os.path.join(folder, "zepsuta.gd")
    with open(broken, "wb") as file:
        file.write(b"\xff" * RECORD_SIZE)
    missing = os.path.join(folder, "nie ma takiej.gd")

    program, main_window, window = started_with(processes, program_path, folder, polish, broken)
    wait_for(f"{count} cities loaded", lambda: find(window, "label", f"Ilość miast: {count}"))
    check(loaded_file(window) == polish, f"the loaded file reads \"{loaded_file(window)}\"")
    question = text_of(find(window, "text", "Nazwa miasta"))
    check(question in cities, f"the question \"{question}\" is not in the list")
    pump(0.5)
    check(find(program.application(), "alert") is None, "a box came up for the second list")
    print(f"a Polish path: {count} cities loaded, the lesson asks about {question}")
    stop(program)

    # A name that begins with "-" after "--", from the folder it is in: an empty
    # argument before names nothing, and "--help" after it is a second name.
    dashed = os.path.join(folder, "-lista.gd")
    shutil.copyfile(sample_list(program_path), dashed)
    program, main_window, window = started_with(processes, program_path, folder,
                                                 "", "--", "-lista.gd", "--help", cwd=folder)
    wait_for(f"{count} cities loaded", lambda: find(window, "label", f"Ilość miast: {count}"))
    check(loaded_file(window) == dashed, f"the loaded file reads \"{loaded_file(window)}\"")
    print(f"\"\" -- -lista.gd --help: {count} cities loaded from {dashed}")
    stop(program)

    # The name reaches the program as these bytes, and must reach the file system so.
    not_utf8 = os.path.join(folder, os.fsdecode(b"lista \xff.gd"))
    try:
        shutil.copyfile(sample_list(program_path), not_utf8)
    except OSError as refused:
        print(f"a name that is no UTF-8: skipped, the file system refuses it ({refused})")
    else:
        program, main_window, window = started_with(processes, program_path, folder, not_utf8)

        def loaded_or_refused():
            if find(window, "label", f"Ilość miast: {count}"):
                return "loaded"
            return find(program.application(), "alert") and "refused"
        outcome = wait_for(f"{count} cities loaded or an error box", loaded_or_refused)
        check(outcome == "loaded", "an error box came up instead of the list")
        shown = os.path.join(folder, "lista \ufffd.gd")
        check(loaded_file(window) == shown, f"the loaded file reads \"{loaded_file(window)}\"")
        print(f"a name that is no UTF-8: {count} cities loaded, shown as \"{shown}\"")
        stop(program)

    for path, error in ((broken, "Nieprawidłowy plik miast (rekord nr 1)."),
                        (missing, "File not found.")):
        program, main_window, window = started_with(processes, program_path, folder, path)
        box = error_box(program, error)
        box.queryComponent().grabFocus()
        give_focus(program.wait_window("the error box on the display", [main_window]))
        press(KEY_RETURN)
        wait_for("the error box to close", lambda: find(program.application(), "alert") is None)
        check(find(window, "label", "Ilość miast: 0") is not None, "the window is not empty")
        check(loaded_file(window) == "", f"the loaded file reads \"{loaded_file(window)}\"")
        check(text_of(find(window, "text", "Nazwa miasta")) == "", "a question is asked")
        print(f"{os.path.basename(path)}: \"{error}\", then an empty window")
        stop(program)


def main():
    return e2e.drive("command_line_end_to_end", run, prefix="grodomat-command-line-test-")


if __name__ == "__main__":
    sys.exit(main())
