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

import importlib.util
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
RECORD_SIZE = 88
FILE_SIZE_LIMIT = 5 * 1024
CONTROL_MASK = 1 << 2
KEY_TAB = 0xFF09
KEY_RETURN = 0xFF0D
KEY_SPACE = 0x20
TIMEOUT = 20.0

# Imported once the display is known: the registry the bindings start sends its
# synthetic keys to the display it was started with.
pyatspi = None
GLib = None


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds=0.05):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            result = probe()
        except Failure:
            raise
        except Exception:  # the tree changes under the reader
            result = None
        if result:
            return result
        pump()
    raise Failure(f"timed out waiting for {what}")


def descendants(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for child in node:
        yield from descendants(child, depth + 1)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def press(keysym, modifiers=0):
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)
    pump(0.1)


def give_focus(window_id):
    """No window manager runs on the virtual display: gives the input focus as one would."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=TIMEOUT)


def visible_windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=TIMEOUT)
    return found.stdout.split()


def limited_like_ulimit():
    """In the program's process: what "ulimit -f 5" in a shell leaves it."""
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


class Program:
    def __init__(self, path, environment):
        self.process = subprocess.Popen([path], env=environment, preexec_fn=limited_like_ulimit)
        self.desktop = pyatspi.Registry.getDesktop(0)

    def check_running(self):
        code = self.process.poll()
        if code is not None:
            how = f"signal {-code}" if code < 0 else f"code {code}"
            raise Failure(f"the program ended with {how}")

    def application(self):
        self.check_running()
        for app in self.desktop:
            if app is not None and app.name == "grodomat" and app.childCount:
                return app
        return None

    def new_window(self, known):
        """Waits for a window of the program other than the known ones, and focuses it."""
        def shown():
            self.check_running()
            return [w for w in visible_windows(self.process.pid) if w not in known]
        window = wait_for("a new window", shown)[0]
        give_focus(window)
        return window

    def choose_file(self, known_windows, path):
        """In the file dialog that has just opened: the file's full name, then Enter."""
        self.new_window(known_windows)
        # The dialogs are kept once built: the one showing is the one just opened.
        dialog = wait_for("the file dialog", lambda: next(
            (n for n in self.application() if n.getRoleName() == "dialog"
             and n.getState().contains(pyatspi.STATE_SHOWING)), None))
        name = wait_for("the file name field", lambda: find(dialog, "text", "Nazwa pliku:"))
        # Set whole rather than typed: typing would open the name completer's list.
        name.queryEditableText().setTextContents(path)
        pump(0.2)
        press(KEY_RETURN)

    def error_box(self, text):
        """Waits for an error box reading text; the program must not end meanwhile."""
        def shown():
            for node in descendants(self.application()):
                if node.getRoleName() == "alert" and find(node, "label", text):
                    return node
            return None
        return wait_for(f"an error box reading \"{text}\"", shown)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the program did not exit within 10 s of being asked to")


def leftovers(folder):
    return [name for name in os.listdir(folder) if name.startswith(".grodomat-save-")]


def run(program_path, sample):
    folder = tempfile.mkdtemp(prefix="grodomat-save-test-")
    cities = os.path.join(folder, "lista.gd")
    target = os.path.join(folder, "miasta.gd")
    pipe = os.path.join(folder, "potok.gd")
    shutil.copyfile(sample, cities)
    with open(target, "wb") as old:
        old.write(b"stare miasta")
    os.mkfifo(pipe)
    count = os.path.getsize(cities) // RECORD_SIZE
    check(count * RECORD_SIZE > FILE_SIZE_LIMIT, "the list fits under the file-size limit")

    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       XDG_CONFIG_HOME=os.path.join(folder, "config"),
                       XDG_CACHE_HOME=os.path.join(folder, "cache"))
    environment.pop("QT_QPA_PLATFORMTHEME", None)
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
    program = Program(program_path, environment)
    try:
        main_window = program.new_window([])
        window = wait_for("the window on the bus",
                          lambda: find(program.application(), "frame", "Grodomat"))

        # "Wybierz plik" has the focus at the start.
        press(KEY_SPACE)
        program.choose_file([main_window], cities)
        wait_for(f"{count} cities loaded", lambda: find(window, "label", f"Ilość miast: {count}"))
        print(f"{count} cities loaded under the file-size limit")
        give_focus(main_window)
        press(KEY_TAB, CONTROL_MASK)
        edit_page = find(window, "page tab", "Edycja")
        wait_for("the \"Edycja\" page",
                 lambda: edit_page.getState().contains(pyatspi.STATE_SELECTED))
        save_button = find(window, "push button", "Zapisz jako")

        def save_as(path):
            give_focus(main_window)
            save_button.queryComponent().grabFocus()
            wait_for("the focus on \"Zapisz jako\"",
                     lambda: save_button.getState().contains(pyatspi.STATE_FOCUSED))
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
    finally:
        program.stop()
        shutil.rmtree(folder, ignore_errors=True)


def start_display(xvfb_program, attempts=3):
    """A private Xvfb display, set as DISPLAY; a server that does not answer is replaced."""
    for _ in range(attempts):
        # Without -noreset the server resets as its last client leaves, such as the
        # check below, and the program may then find no display.
        xvfb = subprocess.Popen([xvfb_program, "-displayfd", "1", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        display = ":" + xvfb.stdout.readline().decode().strip()
        answers = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                                 env=dict(os.environ, DISPLAY=display), timeout=TIMEOUT)
        if display != ":" and answers.returncode == 0:
            os.environ["DISPLAY"] = display
            return xvfb
        xvfb.terminate()
        xvfb.wait()
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    xvfb_program = shutil.which("Xvfb")
    if not xvfb_program or not shutil.which("xdotool"):
        print("Xvfb or xdotool is not installed; skipped")
        return SKIPPED
    if not importlib.util.find_spec("pyatspi"):
        print("no AT-SPI bindings for Python (python3-pyatspi); skipped")
        return SKIPPED
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no session bus: run this under dbus-run-session")
        return 1
    program = os.path.abspath(sys.argv[1])
    sample = os.path.join(os.path.dirname(program), "data", "miasta.gd")
    xvfb = start_display(xvfb_program)
    if not xvfb:
        print("Xvfb did not start a display that answers")
        return 1
    try:
        subprocess.run(["dbus-update-activation-environment", "DISPLAY"], check=True)
        global pyatspi, GLib
        import pyatspi
        from gi.repository import GLib
        run(program, sample)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
