# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end drivers share: a private Xvfb display, the processes they
start and stop, the AT-SPI bus read from outside, keys sent through its registry,
and the real program on that display.

A driver imports this module (its folder is on sys.path when it runs as a script)
and hands its own part to drive(), which runs it under a display of its own and
turns the outcome into an exit code: 0 passed, 1 failed, 77 skipped.
"""

import importlib.util
import os
import random
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

SKIPPED = 77
# Set by the project's test command, which installs every tool the tests use: there
# a test that finds one missing fails instead of passing quietly as skipped.
EVERY_TOOL_REQUIRED = bool(os.environ.get("GRODOMAT_EVERY_TOOL_REQUIRED"))
# How long a driver waits for any one state: generous, for a machine busy with a
# build beside the tests may take many seconds over a step that takes a blink.
TIMEOUT = 60.0
# How long a call on the AT-SPI bus may take before it is given up, in milliseconds:
# a key sent through the registry, which waits for every key listener (such as
# Orca) to have seen it, or a question to the program. The bindings' own default,
# under a second, gives up on a key that is then sent all the same, later.
BUS_CALL_TIMEOUT_MS = int(TIMEOUT * 1000)
# After this long without the effect of a key, a driver that may safely send the
# key again does so.
KEY_RETRY_AFTER = 15.0
RECORD_SIZE = 88
FEATURE_COUNT = 26
FEATURES = [
    "węgiel kamienny", "węgiel brunatny", "ropa naftowa", "gaz ziemny", "miedź",
    "cynk i ołów", "siarka", "sól kamienna", "rafineria", "elektrownia cieplna",
    "elektrownia wodna", "huta żelaza", "huta miedzi", "huta aluminium",
    "przemysł elektromaszynowy", "przemysł sodowy", "nawozy azotowe", "nawozy fosforowe",
    "przemysł gumowy", "przemysł farmaceutyczny", "cementownia", "przemysł szklarski",
    "przemysł celulozowo-papierniczy", "przemysł włókienniczy",
    "przemysł owocowo-warzywny", "przemysł cukrowy",
]
CONTROL_MASK = 1 << 2
KEY_TAB = 0xFF09
KEY_RETURN = 0xFF0D
KEY_SPACE = 0x20
KEY_ESCAPE = 0xFF1B
KEY_PAGE_UP = 0xFF55
KEY_DOWN = 0xFF54
KEY_UP = 0xFF52

# Imported by drive() once the display is known and the session bus has been told
# of it: the registry the bindings start sends its synthetic keys to the display
# it was started with. Read them as end_to_end.pyatspi after that.
pyatspi = None
GLib = None


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def read_cities(path):
    """The sample list: each city's voivodeship and the indexes of its features."""
    data = open(path, "rb").read()
    cities = {}
    for start in range(0, len(data) - RECORD_SIZE + 1, RECORD_SIZE):
        record = data[start:start + RECORD_SIZE]
        name = record[1:1 + record[0]].decode("cp1250")
        voivodeship = record[32:32 + record[31]].decode("cp1250")
        features = [n for n in range(FEATURE_COUNT) if record[62 + n]]
        cities.setdefault(name, (voivodeship, features))
    return cities


def sample_list(program):
    """The sample list beside the program, where its open dialog starts."""
    return os.path.join(os.path.dirname(program), "data", "miasta.gd")


class Processes:
    """Every process a driver starts, stopped in the reverse order, however it ends."""

    def __init__(self):
        self.started = []

    def start(self, name, arguments, must_exit_when_asked=False, **options):
        """Starts a process; one that must exit when asked fails the test if it does not."""
        process = subprocess.Popen(arguments, **options)
        self.started.append((name, process, must_exit_when_asked))
        return process

    def stop_all(self):
        """Stops every process; returns what went wrong on the way."""
        problems = []
        for name, process, must_exit_when_asked in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
                    if must_exit_when_asked:
                        problems.append(
                            f"{name} did not exit within {TIMEOUT:.0f} s of being asked to")
        self.started.clear()
        return problems


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          timeout=TIMEOUT)


def free_display_number():
    """A display number no X server here uses, by its lock file, its socket file or its
    abstract socket, which X clients try first and which may belong to a server
    beyond this machine's /tmp. Drawn at random, so that drivers running side by side
    seldom pick the same one; Xvfb's lock file settles it when they do."""
    while True:
        number = random.randrange(100, 1000)
        if os.path.exists(f"/tmp/.X{number}-lock") or \
                os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
            try:
                probe.connect(f"\0/tmp/.X11-unix/X{number}")
            except OSError:
                return number


def start_display(processes, attempts=5):
    """A private Xvfb display, set as DISPLAY; a server that does not answer, or that
    lost the display number to another, is replaced. Returns whether one answers."""
    for _ in range(attempts):
        number = free_display_number()
        # Xvfb writes the display's number to the descriptor given once it serves it,
        # and exits without a word when another server holds the number. Without
        # -noreset it resets as its last client leaves, such as the check below, and
        # refuses the clients that come meanwhile.
        xvfb = processes.start(
            "Xvfb", ["Xvfb", f":{number}", "-displayfd", "1", "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        display = ":" + xvfb.stdout.readline().decode().strip()
        answers = display == f":{number}" and subprocess.run(
            ["xdotool", "getdisplaygeometry"], capture_output=True,
            env=dict(os.environ, DISPLAY=display), timeout=TIMEOUT).returncode == 0
        if answers and xvfb.poll() is None:
            os.environ["DISPLAY"] = display
            return True
        xvfb.terminate()
        xvfb.wait()
    return False


def pump(seconds=0.05):
    """Lets the bindings deliver the events that have arrived."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, probe, timeout=TIMEOUT):
    """Waits until probe returns something true, and returns it; Failure and Skip
    from the probe end the wait at once."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            result = probe()
        except (Failure, Skip):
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


def focused(root):
    for node in descendants(root):
        if has_state(node, pyatspi.STATE_FOCUSED):
            return node
    return None


def find(root, role, name=None):
    """The first node of the role, and of the name where one is given."""
    for node in descendants(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(keysym, modifiers=0, times=1):
    """Presses a key through the registry, held with the modifiers given. Each call
    returns once the registry has sent the key, not once the program has seen it:
    wait for the key's effect (press_until, tab_until) before reading the program."""
    for _ in range(times):
        if modifiers:
            pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        if modifiers:
            pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)
        pump(0.1)


def type_text(text):
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
    pump(0.1)


def press_until(what, probe, keysym, modifiers=0, timeout=TIMEOUT):
    """Presses a key once and waits for its effect, what probe finds; returns it."""
    press(keysym, modifiers)
    return wait_for(what, probe, timeout)


def identity(node):
    """What tells one control from another when the bus hands out two objects for it."""
    if node is None:
        return None
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return node.getRoleName(), node.name, extents.x, extents.y


def describe(node):
    return "nothing" if node is None else f"{node.getRoleName()} \"{node.name}\""


def wait_for_focus(window, role, name, what=None):
    """Waits until the focus is on the control of this role and name; returns it."""
    def there():
        node = focused(window)
        return node if node is not None and (node.getRoleName(), node.name) == (role, name) \
            else None
    try:
        return wait_for(what or f"the focus on {role} \"{name}\"", there)
    except Failure as failure:
        raise Failure(f"{failure}; it is on {describe(focused(window))}") from None


def tab_from(window, keysym=KEY_TAB, modifiers=0):
    """Moves the focus on with a key (Tab unless told) and waits until it has left
    the control it was on; returns the control it reached."""
    before = wait_for("the focus in the window", lambda: focused(window))
    left = identity(before)

    def moved():
        node = focused(window)
        return node if node is not None and identity(node) != left else None
    return press_until(f"the focus to leave {describe(before)}", moved, keysym, modifiers)


def give_focus(window_id):
    """No window manager runs on the virtual display: gives the input focus as one would."""
    check(xdotool("windowfocus", "--sync", window_id).returncode == 0,
          f"xdotool could not focus window {window_id}")


def visible_windows(pid):
    return xdotool("search", "--onlyvisible", "--pid", str(pid)).stdout.split()


class Program:
    """The real program on the display, as xdotool and the AT-SPI bus see it. It must
    exit when asked to at the end."""

    def __init__(self, processes, path, environment=None, arguments=(), **options):
        own = environment or {}
        # A program given a settings folder of its own keeps its learning record beside
        # it, never in the user's.
        if "XDG_CONFIG_HOME" in own and "XDG_DATA_HOME" not in own:
            own = dict(own, XDG_DATA_HOME=os.path.join(os.path.dirname(own["XDG_CONFIG_HOME"]),
                                                       "data"))
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **own)
        environment.pop("QT_QPA_PLATFORMTHEME", None)
        # Under AddressSanitizer, strict string checks flag a bounded strndup in the X
        # keyboard library that reads a buffer with no terminating zero, which is allowed.
        if "ASAN_OPTIONS" in environment:
            environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
        self.process = processes.start("the program", [path, *arguments], must_exit_when_asked=True,
                                       env=environment, **options)
        self.desktop = pyatspi.Registry.getDesktop(0)

    def check_running(self):
        code = self.process.poll()
        if code is not None:
            how = f"signal {-code}" if code < 0 else f"code {code}"
            raise Failure(f"the program ended with {how}")

    def application(self):
        """The program on the bus; a program that ended fails the test."""
        self.check_running()
        for app in self.desktop:
            if app is not None and app.name == "grodomat" and app.childCount:
                return app
        return None

    def frame(self):
        """Waits for the main window on the bus."""
        return wait_for("the window on the bus",
                        lambda: find(self.application(), "frame", "Grodomat"))

    def wait_window(self, what, known=()):
        """Waits for a window of the program on the display other than the known ones."""
        def shown():
            self.check_running()
            return [w for w in visible_windows(self.process.pid) if w not in known]
        return wait_for(what, shown)[0]

    def new_window(self, what, known=()):
        """Waits for a window other than the known ones, and gives it the focus."""
        window = self.wait_window(what, known)
        give_focus(window)
        return window

    def showing_dialog(self):
        """The program's dialog showing on the bus, if one is."""
        app = self.application()
        return next((node for node in app if node.getRoleName() == "dialog"
                     and has_state(node, pyatspi.STATE_SHOWING)), None)

    def choose_file(self, known_windows, path, title=None):
        """In the file dialog that has just opened (of this title, when given): the
        file's full name, then Enter."""
        self.new_window("a new window", known_windows)
        # The dialogs are kept once built: the one showing is the one just opened,
        # or, over another dialog, the one of its title.
        dialog = wait_for(f"the file dialog {title or ''}", lambda: next(
            (node for node in self.application() if node.getRoleName() == "dialog"
             and title in (None, node.name) and has_state(node, pyatspi.STATE_SHOWING)), None))
        name = wait_for("the file name field", lambda: find(dialog, "text", "Nazwa pliku:"))
        # Set whole rather than typed: typing would open the name completer's list.
        name.queryEditableText().setTextContents(path)
        wait_for("the file's name in the file name field", lambda: text_of(name) == path)
        press(KEY_RETURN)

    def load_sample_by_keyboard(self, window, main_window, count):
        """With the focus on "Wybierz plik": Space, the sample list's name in the open
        dialog, Enter; waits until the window counts the cities, and gives the focus
        back to the main window."""
        wait_for_focus(window, "push button", "Wybierz plik")
        press(KEY_SPACE)
        dialog_window = self.new_window("the open dialog on the display", [main_window])
        dialog = wait_for("the open dialog on the bus", self.showing_dialog)
        field = wait_for("the open dialog's file name field",
                         lambda: find(dialog, "text", "Nazwa pliku:"))
        # Once the dialog has read its folder, the name completer, which shares what it
        # read, answers typing at once.
        wait_for("the sample list among the open dialog's files",
                 lambda: any(node.name == "miasta.gd" and node.getRoleName() != "text"
                             for node in descendants(dialog)))
        type_text("miasta.gd")
        wait_for("\"miasta.gd\" typed in the file name field",
                 lambda: text_of(field) == "miasta.gd")
        self.accept_open_dialog(main_window, dialog_window)
        total = f"Ilość miast: {count}"
        wait_for(f"\"{total}\"", lambda: find(window, "label", total))
        # The name completer's list, which typing opened, closes with its dialog:
        # nothing of the program but its window stays on the display.
        try:
            wait_for("only the main window on the display after the dialog", lambda: not [
                w for w in visible_windows(self.process.pid) if w != main_window])
        except Failure:
            left = [w for w in visible_windows(self.process.pid) if w != main_window]
            raise Failure(f"windows left on the display after the dialog: {left}") from None
        # Without a window manager the input focus went back to the screen with the dialog.
        give_focus(main_window)

    def accept_open_dialog(self, main_window, dialog_window):
        """Enter in the open dialog until it closes. While the name completer's list
        shows, Enter only closes the list; the list may come up a moment after the
        typing, and take an Enter sent meanwhile. An Enter that closed the list or
        did nothing is safe to send again; one that closes the dialog is the last."""
        def shown():
            return visible_windows(self.process.pid)

        def completer_list():
            return [w for w in shown() if w not in (main_window, dialog_window)]

        for _ in range(4):
            list_before = completer_list()
            press(KEY_RETURN)
            if list_before:
                wait_for("the name completer's list to close after Enter",
                         lambda: not completer_list())
                if dialog_window not in shown():
                    return
                continue
            seen = []

            def effect():
                windows = shown()
                if dialog_window not in windows:
                    return "closed"
                others = [w for w in windows if w not in (main_window, dialog_window)]
                if others:
                    seen.append(others)
                elif seen:
                    return "list closed"
                return None
            try:
                if wait_for("the open dialog to close after Enter", effect,
                            timeout=KEY_RETRY_AFTER) == "closed":
                    return
            except Failure:
                pass  # the list came up and took the Enter unseen
        raise Failure("the open dialog did not close after four Enters")



def start_with_own_settings(processes, program, root):
    """The program started with a settings folder of its own under root, its window
    on the display and focused: the program, its frame on the bus, its X window."""
    config = os.path.join(root, "config")
    os.makedirs(config)
    grodomat = Program(processes, program, {"XDG_CONFIG_HOME": config})
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    give_focus(main_window)
    return grodomat, window, main_window


def question(window, cities):
    """The question's field and the city it asks about, which must be in the list."""
    field = find(window, "text", "Nazwa miasta")
    city = text_of(field)
    check(city in cities, f"the question \"{city}\" is not in the sample list")
    return field, city


def tab_to_voivodeship(window):
    """Three Tabs from "Wybierz plik" must reach the voivodeship box; returns it.
    Each Tab is waited for until the focus leaves the control it was on."""
    for _ in range(3):
        box = tab_from(window)
    check((box.getRoleName(), box.name) == ("combo box", "Województwo"),
          f"three Tabs from \"Wybierz plik\" reach {box.getRoleName()} \"{box.name}\"")
    return box


def wrong_answer_verdict(voivodeship, features):
    """The verdict of an answer left empty, with every correction the city needs."""
    verdict = f"Beznadziejnie... Poprawiono: województwo {voivodeship}"
    if features:
        verdict += "; zaznaczono: " + ", ".join(FEATURES[n] for n in features)
    return verdict


# The last sentence a screen reader hears of a wrong verdict: the key that shows why.
DETAILS_HINT = "Szczegóły: F2."


def wrong_answer_announcement(voivodeship, features):
    """All that is announced of an answer left empty: its verdict, ended as a sentence,
    then how to reach the reasons."""
    return f"{wrong_answer_verdict(voivodeship, features)}. {DETAILS_HINT}"


def screen_reader_driver():
    """Orca's private session and its speech, from the screen reader's own driver, for
    the drivers that listen to Orca too."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen-reader-end-to-end.py")
    found = importlib.util.spec_from_file_location("screen_reader_end_to_end", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


RECORD_HEADER = "Grodomat: zapis postępów\t1\n"


def record_line(utc_seconds, list_name, city, voivodeship, answered, correct, missed=(),
                wrong=()):
    """One answer in the learning record's first line format, which every later
    version reads as an answer of the lesson: UTC time, offset 0, the texts, the
    verdict, the features left out and wrongly ticked, and a CRC-32 of it all."""
    texts = (list_name, city, voivodeship, answered)
    check(not any(c in text for text in texts for c in "\\\t\n\r"),
          "a record line's text needs no escapes here")
    fields = ["1", str(utc_seconds), "0", *texts, "1" if correct else "0",
              ",".join(map(str, missed)), ",".join(map(str, wrong))]
    line = "\t".join(fields) + "\t"
    return line + f"{zlib.crc32(line.encode('utf-8')):08x}\n"


def write_record(data_home, lines):
    """The learning record of a program whose XDG_DATA_HOME is data_home."""
    folder = os.path.join(data_home, "Grodomat")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "postepy.txt"), "w", encoding="utf-8", newline="") as record:
        record.write(RECORD_HEADER + "".join(lines))


def drive(name, run, *, prefix, tools=(), modules=(), variables=(), prepare=None,
          display_failure=Failure):
    """A driver's whole run, returning its exit code. With PROGRAM its one argument,
    under its own session bus: skipped where Xvfb, xdotool, the AT-SPI bindings or
    the driver's own tools and modules are missing. In a private folder, on a
    private display: prepare(root, processes), where given, readies what the display
    and the buses are to see, and variables are the environment variables beyond
    DISPLAY the session bus passes to the accessibility bus it starts. Then
    run(program, root, processes) does the driver's part. Whatever ends it, every
    process started is stopped and the folder removed. A display that does not
    answer raises display_failure."""
    if len(sys.argv) != 2:
        print(sys.modules["__main__"].__doc__)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool", *tools) if not shutil.which(tool)]
    missing += [module for module in ("pyatspi", *modules)
                if not importlib.util.find_spec(module)]
    if missing:
        print(f"SKIP   : {name}: not installed: {', '.join(missing)}")
        return SKIPPED
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no session bus: run this under dbus-run-session")
        return 1

    program = os.path.abspath(sys.argv[1])
    root = tempfile.mkdtemp(prefix=prefix)
    processes = Processes()
    result = 0
    try:
        if prepare:
            prepare(root, processes)
        if not start_display(processes):
            raise display_failure("Xvfb did not start a display that answers")
        # The accessibility bus and its registry are started by the session bus, for
        # this display and these variables.
        subprocess.run(["dbus-update-activation-environment", "DISPLAY", *variables],
                       check=True, timeout=TIMEOUT)
        global pyatspi, GLib
        import pyatspi
        from gi.repository import Atspi, GLib
        Atspi.set_timeout(BUS_CALL_TIMEOUT_MS, BUS_CALL_TIMEOUT_MS)
        run(program, root, processes)
    except Skip as skip:
        if EVERY_TOOL_REQUIRED:
            print(f"FAILED: {name} cannot run, though every tool should be installed: {skip}")
            result = 1
        else:
            print(f"SKIP   : {name}: {skip}")
            result = SKIPPED
    except Failure as failure:
        print(f"FAILED: {failure}")
        result = 1
    except Exception:  # such as an AT-SPI call the program did not answer
        traceback.print_exc()
        print("FAILED: an unexpected error")
        result = 1
    finally:
        for problem in processes.stop_all():
            print(f"FAILED: {problem}")
            result = 1
        shutil.rmtree(root, ignore_errors=True)
    if result == 0:
        print("passed")
    return result
