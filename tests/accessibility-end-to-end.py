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
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77

import importlib.util

# Imported once the display is known: the registry the bindings start sends its
# synthetic keys to the display it was started with.
pyatspi = None
GLib = None

FEATURES = [
    "węgiel kamienny", "węgiel brunatny", "ropa naftowa", "gaz ziemny", "miedź",
    "cynk i ołów", "siarka", "sól kamienna", "rafineria", "elektrownia cieplna",
    "elektrownia wodna", "huta żelaza", "huta miedzi", "huta aluminium",
    "przemysł elektromaszynowy", "przemysł sodowy", "nawozy azotowe", "nawozy fosforowe",
    "przemysł gumowy", "przemysł farmaceutyczny", "cementownia", "przemysł szklarski",
    "przemysł celulozowo-papierniczy", "przemysł włókienniczy",
    "przemysł owocowo-warzywny", "przemysł cukrowy",
]
RECORD_SIZE = 88
CONTROL_MASK = 1 << 2
KEY_TAB = 0xFF09
KEY_RETURN = 0xFF0D
KEY_SPACE = 0x20
KEY_ESCAPE = 0xFF1B
KEY_PAGE_UP = 0xFF55
TIMEOUT = 20.0


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def read_cities(path):
    """The sample list: each city's name, voivodeship and features."""
    data = open(path, "rb").read()
    cities = {}
    for start in range(0, len(data) - RECORD_SIZE + 1, RECORD_SIZE):
        record = data[start:start + RECORD_SIZE]
        name = record[1:1 + record[0]].decode("cp1250")
        voivodeship = record[32:32 + record[31]].decode("cp1250")
        features = [FEATURES[n] for n in range(26) if record[62 + n]]
        cities.setdefault(name, (voivodeship, features))
    return cities


def pump(seconds=0.05):
    """Lets the bindings deliver the events that have arrived."""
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


def has_state(node, state):
    return node.getState().contains(state)


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pump(0.1)


def press_with_control(keysym):
    pyatspi.Registry.generateKeyboardEvent(CONTROL_MASK, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(CONTROL_MASK, None, pyatspi.KEY_UNLOCKMODIFIERS)
    pump(0.1)


def type_text(text):
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
    pump(0.1)


def give_focus(window_id):
    """No window manager runs on the virtual display: gives the input focus as one would."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=TIMEOUT)


def visible_windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=TIMEOUT)
    return found.stdout.split()


def focused(window):
    for node in descendants(window):
        if has_state(node, pyatspi.STATE_FOCUSED):
            return node
    return None


def find(window, role, name):
    for node in descendants(window):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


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


def run(program):
    program = os.path.abspath(program)
    sample = os.path.join(os.path.dirname(program), "data", "miasta.gd")
    cities = read_cities(sample)
    heard = []

    def listen(event):
        try:
            source = event.source
            heard.append((event.type, source.getRoleName(), source.name, source.description))
        except Exception:  # gone already, such as a part of a closed dialog
            pass

    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-description")

    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       XDG_CONFIG_HOME=tempfile.mkdtemp(prefix="grodomat-a11y-"))
    environment.pop("QT_QPA_PLATFORMTHEME", None)
    # Under AddressSanitizer, strict string checks flag a bounded strndup in the X
    # keyboard library that reads a buffer with no terminating zero, which is allowed.
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
    grodomat = subprocess.Popen([program], env=environment)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for app in desktop:
                if app is not None and app.name == "grodomat" and app.childCount:
                    return app
            return None

        def shown_window():
            if grodomat.poll() is not None:
                raise Failure(f"the program ended with code {grodomat.returncode}")
            return find(application(), "frame", "Grodomat")

        window = wait_for("the window on the bus", shown_window)
        main_window = wait_for("the window on the display",
                               lambda: visible_windows(grodomat.pid))[0]
        give_focus(main_window)
        check_tree(window)
        check(wait_for("the first focus", lambda: focused(window)).name == "Wybierz plik",
              "the focus does not start on \"Wybierz plik\"")
        print("tree read: window, both pages and every named control")

        # Loading: Space on "Wybierz plik", the sample list's name, Enter.
        press(KEY_SPACE)
        app = application()
        wait_for("the open dialog", lambda: app.childCount > 1)
        give_focus(wait_for("the open dialog on the display",
                            lambda: [w for w in visible_windows(grodomat.pid)
                                     if w != main_window])[0])
        type_text("miasta.gd")
        press(KEY_RETURN)
        total = f"Ilość miast: {os.path.getsize(sample) // RECORD_SIZE}"

        def loaded():
            return find(window, "label", total)

        try:
            wait_for(f"\"{total}\"", loaded, timeout=2)
        except Failure:  # Enter first closed the name completer's list
            press(KEY_RETURN)
            wait_for(f"\"{total}\"", loaded)
        # Without a window manager the completer's list can outlive the dialog, and
        # the input focus went back to the screen with the dialog.
        press(KEY_ESCAPE)
        give_focus(main_window)
        check(wait_for("the focus after loading", lambda: focused(window)).name == "Wybierz plik",
              "the focus does not return to \"Wybierz plik\" after loading")
        remaining = f"Pozostało: {os.path.getsize(sample) // RECORD_SIZE}"
        check(find(window, "label", "Nauczone: 0") and find(window, "label", remaining),
              f"the figures do not read \"Nauczone: 0\" and \"{remaining}\" after loading")
        question = find(window, "text", "Nazwa miasta")
        city = text_of(question)
        check(city in cities, f"the question \"{city}\" is not in the sample list")
        print(f"loaded by keyboard; the question is {city}")

        # Answering wrongly: Tab to the voivodeship box, leave it empty, Enter.
        for _ in range(3):
            press(KEY_TAB)
        box = wait_for("the focus after three Tabs", lambda: focused(window))
        check((box.getRoleName(), box.name) == ("combo box", "Województwo"),
              f"three Tabs from \"Wybierz plik\" reach {box.getRoleName()} \"{box.name}\"")
        del heard[:]
        press(KEY_RETURN)
        voivodeship, features = cities[city]
        expected = f"Beznadziejnie... Poprawiono: województwo {voivodeship}"
        if features:
            expected += "; zaznaczono: " + ", ".join(features)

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
        press_with_control(KEY_TAB)
        wait_for("the \"Edycja\" page", lambda: has_state(edit_tab, pyatspi.STATE_SELECTED))
        check(has_state(find(window, "filler", "Edycja"), pyatspi.STATE_SHOWING),
              "the \"Edycja\" page is not showing")
        press_with_control(KEY_PAGE_UP)
        wait_for("the \"Test\" page",
                 lambda: has_state(find(window, "page tab", "Test"), pyatspi.STATE_SELECTED))
        print("pages turned by Ctrl+Tab and Ctrl+PgUp")
    finally:
        grodomat.terminate()
        try:
            grodomat.wait(timeout=10)
        except subprocess.TimeoutExpired:
            grodomat.kill()
            raise Failure("the program did not exit within 10 s of being asked to")


def start_display(xvfb_program, attempts=3):
    """A private Xvfb display, set as DISPLAY; a server that does not answer is replaced."""
    for _ in range(attempts):
        # Xvfb picks a free display and writes its number to the descriptor given.
        # Without -noreset it resets as its last client leaves, such as the check
        # below, and the program may then find no display.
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
    xvfb = start_display(xvfb_program)
    if not xvfb:
        print("Xvfb did not start a display that answers")
        return 1
    try:
        # The accessibility bus and its registry are started by the session bus.
        subprocess.run(["dbus-update-activation-environment", "DISPLAY"], check=True)
        global pyatspi, GLib
        import pyatspi
        from gi.repository import GLib
        run(sys.argv[1])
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
