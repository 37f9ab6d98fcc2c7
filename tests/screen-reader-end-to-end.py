#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca, the screen reader, speaks while the real program is used by keyboard.

Usage: screen-reader-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). Everything runs in a
private folder: HOME, XDG_RUNTIME_DIR and the configuration, a private Xvfb
display, speech-dispatcher with one output module that appends each text it is
given to a file in place of saying it, and libao's null driver as its sound
device. Orca's own start-up runs in a child Python process (the orca command
would refuse to start beside another Orca of the same user, and its --replace
would kill every one of them), with its debug log as a second record of what it
says.

The test loads the sample list, answers a question wrongly and the next one
rightly, all by keyboard, and checks that Orca speaks the verdict with every
correction, the praise and each new question, while the focus stays where the
learner left it.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech
or the display cannot start.
"""

import importlib.util
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import traceback

SKIPPED = 77
TIMEOUT = 20.0
ORCA_START_TIMEOUT = 40.0
RECORD_SIZE = 88
KEY_TAB = 0xFF09
KEY_RETURN = 0xFF0D
KEY_SPACE = 0x20
KEY_ESCAPE = 0xFF1B
KEY_DOWN = 0xFF54
FEATURE_COUNT = 26
VOIVODESHIPS = [
    "dolnośląskie", "kujawsko-pomorskie", "lubelskie", "lubuskie", "łódzkie", "małopolskie",
    "mazowieckie", "opolskie", "podkarpackie", "podlaskie", "pomorskie", "śląskie",
    "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie", "zachodniopomorskie",
]
FEATURES = [
    "węgiel kamienny", "węgiel brunatny", "ropa naftowa", "gaz ziemny", "miedź",
    "cynk i ołów", "siarka", "sól kamienna", "rafineria", "elektrownia cieplna",
    "elektrownia wodna", "huta żelaza", "huta miedzi", "huta aluminium",
    "przemysł elektromaszynowy", "przemysł sodowy", "nawozy azotowe", "nawozy fosforowe",
    "przemysł gumowy", "przemysł farmaceutyczny", "cementownia", "przemysł szklarski",
    "przemysł celulozowo-papierniczy", "przemysł włókienniczy",
    "przemysł owocowo-warzywny", "przemysł cukrowy",
]
# Orca's words in the locale the test gives it.
ORCA_STARTED = "Screen reader on."
SPEECH_OUTPUT = "SPEECH OUTPUT: '"

# Imported once the display and the private folders are set: the AT-SPI bus the
# bindings reach is started for them.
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


class Processes:
    """Every process the test starts, stopped in the reverse order, however it ends."""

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
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
                    if must_exit_when_asked:
                        problems.append(f"{name} did not exit within 10 s of being asked to")
        self.started.clear()
        return problems


class Speech:
    """What speech-dispatcher was given to say, line by line, and Orca's own log of it."""

    def __init__(self, spoken_file, orca_log):
        self.spoken_file = spoken_file
        self.orca_log = orca_log
        self.queued = 0

    def lines(self):
        if not os.path.exists(self.spoken_file):
            return []
        with open(self.spoken_file, encoding="utf-8", errors="replace") as spoken:
            return [line.rstrip("\n") for line in spoken]

    def logged(self):
        """The texts of the SPEECH OUTPUT lines of Orca's debug log."""
        if not os.path.exists(self.orca_log):
            return []
        texts = []
        with open(self.orca_log, encoding="utf-8", errors="replace") as log:
            for line in log:
                # SPEECH OUTPUT: 'the text' followed by the voice, such as {'established': False}
                start = line.find(SPEECH_OUTPUT)
                if start >= 0:
                    text = line[start + len(SPEECH_OUTPUT):].rstrip("\n")
                    texts.append(re.sub(r"'\s*\{.*\}$", "", text).rstrip("'"))
        return texts

    def orca_queue_length(self):
        """How many events Orca has queued and not yet handled, by its debug log."""
        if not os.path.exists(self.orca_log):
            return 0
        with open(self.orca_log, encoding="utf-8", errors="replace") as log:
            for line in log:
                if "EVENT MANAGER: Queueing " in line:
                    self.queued += 1
                elif "EVENT MANAGER: Dequeued " in line:
                    self.queued -= 1
                else:
                    pruned = re.search(r"EVENT MANAGER: (\d+) events pruned", line)
                    if pruned:
                        self.queued -= int(pruned.group(1))
        return self.queued

    def wait_until_orca_settles(self, quiet=0.5, timeout=60.0):
        """Waits until Orca has handled every event queued, and no new one came for a
        while. Orca drops the appearance of a notification when it falls more than 50
        events behind and a focus change comes, as after the open dialog's hundreds of
        events on a busy machine."""
        deadline = time.monotonic() + timeout
        since = None
        while time.monotonic() < deadline:
            self.queued = 0
            if self.orca_queue_length() > 0:
                since = None
            elif since is None:
                since = time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            pump(0.1)
        raise Failure(f"Orca was still {self.queued} events behind {timeout:.0f} s later")

    def mark(self):
        return len(self.lines()), len(self.logged())

    def since(self, mark):
        return self.lines()[mark[0]:], self.logged()[mark[1]:]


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


def focused(window):
    for node in descendants(window):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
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


def press(keysym, times=1):
    for _ in range(times):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        pump(0.1)


def type_text(text):
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
    pump(0.1)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          timeout=TIMEOUT)


def give_focus(window_id):
    """No window manager runs on the virtual display: gives the input focus as one would."""
    check(xdotool("windowfocus", "--sync", window_id).returncode == 0,
          f"xdotool could not focus window {window_id}")


def visible_windows(pid):
    return xdotool("search", "--onlyvisible", "--pid", str(pid)).stdout.split()


class PrivateSession:
    """The folders, the display and the speech server of one run, all of its own."""

    def __init__(self, root, processes):
        self.root = root
        self.processes = processes
        self.home = os.path.join(root, "home")
        self.runtime = os.path.join(root, "runtime")
        self.config = os.path.join(self.home, ".config")
        self.speech_config = os.path.join(root, "speech-dispatcher")
        self.spoken_file = os.path.join(root, "spoken.txt")
        self.orca_log = os.path.join(root, "orca-debug.log")
        self.speechd_log = os.path.join(root, "speechd-log")

    def environment(self):
        """What every process of the run sees: private folders, a plain English locale
        for Orca's own words, settings kept in memory."""
        return {
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "GSETTINGS_BACKEND": "memory",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "LANGUAGE": "",
            "SPEECHD_ADDRESS": "unix_socket:" + self.speech_socket(),
        }

    def speech_socket(self):
        return os.path.join(self.runtime, "speech-dispatcher", "speechd.sock")

    def make_folders(self):
        for folder in (self.home, self.config, self.speechd_log,
                       os.path.join(self.speech_config, "modules")):
            os.makedirs(folder)
        os.makedirs(self.runtime, mode=0o700)
        # speech-dispatcher opens a sound device even when its module only writes a file.
        with open(os.path.join(self.home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")

    def write_speech_config(self):
        with open(os.path.join(self.speech_config, "speechd.conf"), "w") as conf:
            conf.write(
                'CommunicationMethod "unix_socket"\n'
                'SocketPath "default"\n'
                f'LogDir "{self.speechd_log}"\n'
                'LogLevel 3\n'
                'AudioOutputMethod "libao"\n'
                'DefaultLanguage "en"\n'
                # The texts as Orca sends them: Orca has put punctuation into words already.
                'SymbolsPreproc "no"\n'
                'AddModule "file" "sd_generic" "file.conf"\n'
                'DefaultModule file\n')
        # Each text goes to the file on a line of its own, in one piece. Without AddVoice
        # lines the module lists no voices, and Orca then none.
        with open(os.path.join(self.speech_config, "modules", "file.conf"), "w") as conf:
            conf.write(
                f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> \\\'{self.spoken_file}\\\'"\n'
                'GenericMaxChunkLength 100000\n'
                'GenericLanguage "en" "en" "utf-8"\n'
                'GenericLanguage "pl" "pl" "utf-8"\n'
                'AddVoice "en" "MALE1" "file"\n'
                'AddVoice "pl" "MALE1" "file"\n')

    def start_display(self, attempts=5):
        """A private Xvfb display, set as DISPLAY; a server that does not answer is replaced."""
        for _ in range(attempts):
            number = free_display_number()
            # Xvfb writes the display's number to the descriptor given once it serves it.
            # Without -noreset it resets as the last client leaves, such as the check
            # below, and refuses the clients that come meanwhile.
            xvfb = self.processes.start(
                "Xvfb", ["Xvfb", f":{number}", "-displayfd", "1", "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp", "-noreset"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            display = ":" + xvfb.stdout.readline().decode().strip()
            answers = display == f":{number}" and subprocess.run(
                ["xdotool", "getdisplaygeometry"], capture_output=True,
                env=dict(os.environ, DISPLAY=display), timeout=TIMEOUT).returncode == 0
            if answers and xvfb.poll() is None:
                os.environ["DISPLAY"] = display
                return
            xvfb.terminate()
            xvfb.wait()
        raise Skip("Xvfb did not start a display that answers")

    def start_speech(self):
        """speech-dispatcher in the foreground, so that the test ends it; Orca connects to it."""
        speechd = self.processes.start(
            "speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                  "--config-dir", self.speech_config,
                                  "--socket-path", self.speech_socket()],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def listening():
            if speechd.poll() is not None:
                raise Skip(f"speech-dispatcher ended with code {speechd.returncode}: "
                           + self.speechd_log_tail())
            return os.path.exists(self.speech_socket())

        try:
            wait_for("speech-dispatcher's socket", listening)
        except Failure:
            raise Skip("speech-dispatcher did not open its socket: " + self.speechd_log_tail())

    def speechd_log_tail(self):
        log = os.path.join(self.speechd_log, "speech-dispatcher.log")
        if not os.path.exists(log):
            return "no log"
        with open(log, encoding="utf-8", errors="replace") as lines:
            return " | ".join(line.strip() for line in lines.readlines()[-5:])

    def start_orca(self, speech):
        """Orca's own start-up in a child Python process; returns once Orca has spoken."""
        orca = self.processes.start(
            "Orca", [sys.executable, os.path.abspath(__file__), "--run-orca", self.orca_log],
            stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)

        def started():
            if orca.poll() is not None:
                raise Skip(f"Orca ended with code {orca.returncode} as it started: "
                           + orca_log_tail(self.orca_log))
            return ORCA_STARTED in speech.lines()

        try:
            wait_for(f"Orca to say \"{ORCA_STARTED}\"", started, timeout=ORCA_START_TIMEOUT)
        except Failure:
            raise Skip(f"Orca did not say \"{ORCA_STARTED}\" within {ORCA_START_TIMEOUT:.0f} s "
                       f"of starting: " + orca_log_tail(self.orca_log))
        return orca


def free_display_number():
    """A display number no X server here uses, by its lock file, its socket file or its
    abstract socket, which X clients try first and which may belong to a server
    beyond this machine's /tmp."""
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


def orca_log_tail(path, count=5):
    if not os.path.exists(path):
        return "no debug log"
    with open(path, encoding="utf-8", errors="replace") as log:
        lines = [line.strip() for line in log if line.strip()]
    return " | ".join(lines[-count:])


def run_orca(debug_log):
    """Orca's start-up as its own command does it, without the check for another Orca
    of the same user and with braille off, its debug log written line by line."""
    from orca import debug
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_log, "w", buffering=1)
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(None, {"enableBraille": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


def words(text):
    return re.findall(r"\w+(?:-\w+)*", text)


def says(line, expected):
    """Whether a spoken line says the expected words in order. Orca puts some
    punctuation into words, such as "..." into "dot dot dot", and adds the role:
    "notification Beznadziejnie dot dot dot  Poprawiono: ..."."""
    spoken = iter(words(line))
    return all(word in spoken for word in words(expected))


def expect_spoken(speech, mark, what, expected, show=True):
    """Waits until speech-dispatcher was given a line that says the expected text since
    the mark, and Orca's debug log has the text as it is; returns the lines spoken
    since the mark."""

    def spoken():
        lines, logged = speech.since(mark)
        heard = any(says(line, expected) for line in lines)
        return heard and any(expected in text for text in logged) and lines

    try:
        lines = wait_for(what, spoken)
    except Failure:
        lines, logged = speech.since(mark)
        raise Failure(f"Orca did not speak {what}, \"{expected}\"; it spoke {lines} "
                      f"(its debug log: {logged})")
    if show:
        print(f"spoken: {next(line for line in lines if says(line, expected))}")
    return lines


def spoken_before(lines, first, then):
    """Whether a line with first comes before a line with then."""
    positions = [[n for n, line in enumerate(lines) if says(line, text)] for text in (first, then)]
    return positions[0] and positions[1] and positions[0][0] < positions[1][-1]


def run(program, speech, session):
    program = os.path.abspath(program)
    sample = os.path.join(os.path.dirname(program), "data", "miasta.gd")
    cities = read_cities(sample)

    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("QT_QPA_PLATFORMTHEME", None)
    # Under AddressSanitizer, strict string checks flag a bounded strndup in the X
    # keyboard library that reads a buffer with no terminating zero, which is allowed.
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
    grodomat = session.processes.start("the program", [program], must_exit_when_asked=True,
                                        env=environment)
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
    session.start_orca(speech)
    give_focus(main_window)
    wait_for("the first focus", lambda: focused(window))

    # Loading: Space on "Wybierz plik", the sample list's name, Enter.
    press(KEY_SPACE)
    app = application()
    wait_for("the open dialog", lambda: app.childCount > 1)
    give_focus(wait_for("the open dialog on the display",
                        lambda: [w for w in visible_windows(grodomat.pid) if w != main_window])[0])
    type_text("miasta.gd")
    press(KEY_RETURN)
    total = f"Ilość miast: {os.path.getsize(sample) // RECORD_SIZE}"
    try:
        wait_for(f"\"{total}\"", lambda: find(window, "label", total), timeout=2)
    except Failure:  # Enter first closed the name completer's list
        press(KEY_RETURN)
        wait_for(f"\"{total}\"", lambda: find(window, "label", total))
    # Without a window manager the completer's list can outlive the dialog, and the
    # input focus went back to the screen with the dialog.
    press(KEY_ESCAPE)
    give_focus(main_window)
    speech.wait_until_orca_settles()
    question = find(window, "text", "Nazwa miasta")
    city = text_of(question)
    check(city in cities, f"the question \"{city}\" is not in the sample list")
    print(f"loaded by keyboard; the question is {city}")

    # Answering wrongly: Tab to the voivodeship box, leave it empty, Enter.
    press(KEY_TAB, 3)
    box = wait_for("the focus after three Tabs", lambda: focused(window))
    check((box.getRoleName(), box.name) == ("combo box", "Województwo"),
          f"three Tabs from \"Wybierz plik\" reach {box.getRoleName()} \"{box.name}\"")
    voivodeship, features = cities[city]
    verdict = f"Beznadziejnie... Poprawiono: województwo {voivodeship}"
    if features:
        verdict += "; zaznaczono: " + ", ".join(FEATURES[n] for n in features)
    mark = speech.mark()
    press(KEY_RETURN)
    expect_spoken(speech, mark, "the verdict of a wrong answer", verdict)
    check(focused(window) == box, "the focus left the voivodeship box after the verdict")

    # The next Enter draws a new question, read aloud with its city.
    mark = speech.mark()
    press(KEY_RETURN)
    expect_spoken(speech, mark, "a new question", "Nowe pytanie: ", show=False)
    city = text_of(question)
    expect_spoken(speech, mark, "the new question's city", f"Nowe pytanie: {city}")

    # Answering rightly: Down steps from before the first voivodeship to the right one,
    # Tab goes through the boxes, Space ticks one.
    voivodeship, features = cities[city]
    press(KEY_DOWN, VOIVODESHIPS.index(voivodeship) + 1)
    for n in range(FEATURE_COUNT):
        press(KEY_TAB)
        if n in features:
            press(KEY_SPACE)
    last_box = wait_for("the focus on the last box", lambda: focused(window))
    check(last_box.name == FEATURES[-1], f"the last Tab reached \"{last_box.name}\"")
    speech.wait_until_orca_settles()
    # A right answer is praised and the next question asked at once.
    mark = speech.mark()
    press(KEY_RETURN)
    expect_spoken(speech, mark, "the praise of a right answer", "Doskonale!")
    check(focused(window) == last_box, "the focus left the last box after the praise")
    city = text_of(question)
    lines = expect_spoken(speech, mark, "the question after the praise", f"Nowe pytanie: {city}")
    check(spoken_before(lines, "Doskonale!", f"Nowe pytanie: {city}"),
          f"the new question was spoken before the praise: {lines}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--run-orca":
        return run_orca(sys.argv[2])
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool", "speech-dispatcher") if not shutil.which(tool)]
    missing += [module for module in ("pyatspi", "orca", "speechd")
                if not importlib.util.find_spec(module)]
    if missing:
        print(f"SKIP   : screen_reader_end_to_end: not installed: {', '.join(missing)}")
        return SKIPPED
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no session bus: run this under dbus-run-session")
        return 1

    root = tempfile.mkdtemp(prefix="grodomat-orca-")
    processes = Processes()
    session = PrivateSession(root, processes)
    speech = Speech(session.spoken_file, session.orca_log)
    result = 0
    try:
        session.make_folders()
        session.write_speech_config()
        os.environ.update(session.environment())
        session.start_display()
        # The accessibility bus and its registry are started by the session bus, for
        # this display and these folders.
        subprocess.run(["dbus-update-activation-environment", "DISPLAY", "HOME",
                        "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                        "XDG_CACHE_HOME", "GSETTINGS_BACKEND", "LANG", "LC_ALL"],
                       check=True, timeout=TIMEOUT)
        global pyatspi, GLib
        import pyatspi
        from gi.repository import GLib
        session.start_speech()
        run(sys.argv[1], speech, session)
        print("passed")
    except Skip as skip:
        print(f"SKIP   : screen_reader_end_to_end: {skip}")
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
    return result


if __name__ == "__main__":
    sys.exit(main())
