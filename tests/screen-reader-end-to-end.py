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
correction and then the key that shows its reasons, the praise and each new question, while the focus stays where the
learner left it.

Exit code 77 (skipped, with the reason on a "SKIP" line) where Orca, its speech
or the display cannot start.
"""

import os
import re
import subprocess
import sys
import time

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (FEATURE_COUNT, FEATURES, KEY_DOWN, KEY_RETURN, KEY_SPACE,
                        RECORD_SIZE, Failure, Program, Skip, check, find, focused, give_focus,
                        has_state, press, press_until, pump, read_cities, sample_list, text_of,
                        wait_for)

ORCA_START_TIMEOUT = 120.0
VOIVODESHIPS = [
    "dolnośląskie", "kujawsko-pomorskie", "lubelskie", "lubuskie", "łódzkie", "małopolskie",
    "mazowieckie", "opolskie", "podkarpackie", "podlaskie", "pomorskie", "śląskie",
    "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie", "zachodniopomorskie",
]
# Orca's words in the locale the test gives it.
ORCA_STARTED = "Screen reader on."
SPEECH_OUTPUT = "SPEECH OUTPUT: '"
# Beside DISPLAY, what the accessibility bus and its registry are to see.
SESSION_VARIABLES = ["HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                     "XDG_CACHE_HOME", "GSETTINGS_BACKEND", "LANG", "LC_ALL"]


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


class PrivateSession:
    """The folders and the speech server of one run, all of its own."""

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


def said(speech, what, expected, action):
    """Does the action once Orca has settled and waits until it speaks the expected
    text; returns the lines spoken since the action."""
    speech.wait_until_orca_settles()
    mark = speech.mark()
    action()
    return expect_spoken(speech, mark, what, expected)


def spoken_before(lines, first, then):
    """Whether a line with first comes before a line with then."""
    positions = [[n for n, line in enumerate(lines) if says(line, text)] for text in (first, then)]
    return positions[0] and positions[1] and positions[0][0] < positions[1][-1]


def prepare(root, processes):
    """The private folders and the speech server's settings, in the environment of
    every process started from now on."""
    session = PrivateSession(root, processes)
    session.make_folders()
    session.write_speech_config()
    os.environ.update(session.environment())


def run(program, root, processes):
    session = PrivateSession(root, processes)
    speech = Speech(session.spoken_file, session.orca_log)
    session.start_speech()
    sample = sample_list(program)
    cities = read_cities(sample)

    grodomat = Program(processes, program)
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    session.start_orca(speech)
    give_focus(main_window)
    wait_for("the first focus", lambda: focused(window))

    # Loading: Space on "Wybierz plik", the sample list's name, Enter.
    grodomat.load_sample_by_keyboard(window, main_window, os.path.getsize(sample) // RECORD_SIZE)
    speech.wait_until_orca_settles()
    question, city = e2e.question(window, cities)
    print(f"loaded by keyboard; the question is {city}")

    # Answering wrongly: Tab to the voivodeship box, leave it empty, Enter.
    box = e2e.tab_to_voivodeship(window)
    verdict = e2e.wrong_answer_verdict(*cities[city])
    mark = speech.mark()
    press(KEY_RETURN)
    expect_spoken(speech, mark, "the verdict of a wrong answer", verdict)
    # Orca speaks each sentence as a line of its own: a pause before the key.
    lines = expect_spoken(speech, mark, "how to reach the reasons", e2e.DETAILS_HINT)
    check(spoken_before(lines, verdict, e2e.DETAILS_HINT),
          f"the key was spoken before the verdict: {lines}")
    check(focused(window) == box, "the focus left the voivodeship box after the verdict")

    # The next Enter draws a new question, read aloud with its city.
    mark = speech.mark()
    press(KEY_RETURN)
    expect_spoken(speech, mark, "a new question", "Nowe pytanie: ", show=False)
    city = text_of(question)
    expect_spoken(speech, mark, "the new question's city", f"Nowe pytanie: {city}")

    # Answering rightly: Down steps from before the first voivodeship to the right one,
    # Tab goes through the boxes, Space ticks one.
    # Each key is waited for: the box's text, the focus or the tick it changes.
    voivodeship, features = cities[city]
    box_text = find(box, "text")
    for step in VOIVODESHIPS[:VOIVODESHIPS.index(voivodeship) + 1]:
        press_until(f"\"{step}\" in the voivodeship box after Down",
                    lambda: text_of(box_text) == step, KEY_DOWN)
    for n in range(FEATURE_COUNT):
        feature = e2e.tab_from(window)
        check((feature.getRoleName(), feature.name) == ("check box", FEATURES[n]),
              f"Tab {n + 1} from the voivodeship box reached {e2e.describe(feature)}")
        if n in features:
            press_until(f"\"{FEATURES[n]}\" ticked after Space",
                        lambda: has_state(feature, e2e.pyatspi.STATE_CHECKED), KEY_SPACE)
    last_box = feature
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


def drive(name, run, prefix, tools=()):
    """Runs a test with Orca, as its main(): Orca, its speech and the display are
    prepared, and where one of them cannot start the test is skipped."""
    return e2e.drive(name, run, prefix=prefix, tools=["speech-dispatcher", *tools],
                     modules=["orca", "speechd"], variables=SESSION_VARIABLES,
                     prepare=prepare, display_failure=Skip)


def main():
    # PrivateSession starts Orca through this file.
    if len(sys.argv) == 3 and sys.argv[1] == "--run-orca":
        return run_orca(sys.argv[2])
    return drive("screen_reader_end_to_end", run, "grodomat-orca-")


if __name__ == "__main__":
    sys.exit(main())
