#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the Orca screen reader against the program, headless, and checks what
a child hears at each step: Start pressed with Space, the range field reached
with Tab; a whole first sheet answered row by row with Tab, each row heard by
its own exercise the moment the child enters it; a rejected answer's message
heard once and whole; a second sheet with empty and rejected answers in
several rows, a step back with Shift+Tab and a click into a row; the result
with its time in words, and the history read line by line.

Orca speaks through a speech-dispatcher of its own whose one output module
writes every utterance to a file (sound goes to ALSA's null device). Run
inside an X server and a D-Bus session of its own, for example:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 orca_hears.py build/cifrator
Exits with 77 (skipped) where Orca, speech-dispatcher, openbox or pyatspi is
missing, or where another Orca of this user runs: that one is left alone.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_checks import answer, check, failures, find_window, pyatspi, rows_of, wait_for
from on_screen import stop

IN_WORDS = re.compile(r"\d+ (?:krát|děleno|plus|minus) \d+ rovná se")
WITH_SIGNS = re.compile(r"\d+ [.:+-] \d+ =")
NOT_A_NUMBER = "Hodnota musí být číslo."


def message_once(said):
    """What is wrong with the number message in what was said for its box,
    or None where it was said exactly once, whole. Each utterance is a line
    of its own; one cut short is not written at all, so a part of the text
    alone would be a line of another utterance that carries it."""
    lines = [line.strip() for line in said.splitlines()]
    whole = lines.count(NOT_A_NUMBER)
    parts = sum(1 for line in lines if "Hodnota" in line and line != NOT_A_NUMBER)
    if whole == 1 and parts == 0:
        return None
    return f"said whole {whole} times" + (f", and in part {parts} times" if parts else "")


class Speech:
    """What Orca has said, read from the file that the output module writes."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def all(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def until(self, action, heard, settle=0.5, timeout=8):
        """Runs action and returns what was said once heard(said) holds and
        Orca has then been quiet for settle seconds, or at the timeout."""
        self.seen = len(self.all())
        action()
        deadline = time.monotonic() + timeout
        last, quiet_since = self.all(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.all()
            if now != last:
                last, quiet_since = now, time.monotonic()
            elif heard(now[self.seen:]) and time.monotonic() - quiet_since >= settle:
                break
        return last[self.seen:]

    def after(self, action, settle=2.0):
        """Runs action and returns what was said from then until Orca has
        been quiet for a moment (twice as long while it has said nothing)."""
        began = time.monotonic()
        said = self.until(action, lambda s: s.strip() or time.monotonic() - began >= settle, settle, timeout=15)
        print("      heard: " + " | ".join(line for line in said.splitlines() if line.strip()))
        return said


def key(*keys):
    return lambda: subprocess.run(["xdotool", "key", *keys], check=True)


def type_text(text):
    return lambda: subprocess.run(["xdotool", "type", text], check=True)


def typed_then_click(field, text, target):
    """Types text into field, then clicks target once the keys have reached
    the field. While a screen reader listens to the keyboard, Qt's
    accessibility bridge holds each key until the accessibility registry has
    answered, but not a mouse click: on a slow bus a click right after the
    keys overtakes the last of them, which then land in the clicked field.
    That is a fault of the bridge, not of what the program does with the keys
    it gets, so the child here waits for the keys to arrive."""
    def act():
        type_text(text)()
        deadline = time.monotonic() + 10
        while field.queryText().getText(0, -1) != text and time.monotonic() < deadline:
            time.sleep(0.05)
        click(target)()
    return act


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    return lambda: subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


class Walk:
    """Goes through the rows of a sheet and checks that each row the focus
    enters is heard by its own exercise, and no other row is."""

    def __init__(self, speech, rows):
        self.speech = speech
        self.rows = rows
        self.words = [row.name.strip() for row in rows]
        self.silent = []
        self.wrong = []

    def enters(self, action, row, what):
        """Runs action, which takes the child into row (0-based), or to Konec
        when row is 64; returns what was heard."""
        expected = "Konec" if row == 64 else self.words[row]
        said = self.speech.until(action, lambda s: expected in s)
        print(f"      {what}: " + " | ".join(line for line in said.splitlines() if line.strip()))
        heard = IN_WORDS.findall(said)
        if expected not in said:
            self.silent.append(f"{what} (row {row + 1}: {expected})")
        elif any(words != expected for words in heard):
            self.wrong.append(f"{what} (row {row + 1}: {expected}, heard {heard})")
        return said

    def answer_and_tab(self, row):
        """The right answer in row and Tab: the next row is heard."""
        return self.enters(lambda: (type_text(str(answer(self.words[row])))(), key("Tab")()), row + 1,
                           f"a right answer in row {row + 1} + Tab")

    def report(self, what):
        check(not self.silent, f"{what}: every row the focus enters is heard" +
              (f"; silent: {self.silent}" if self.silent else ""))
        # Every row was answered right; a row that holds something else lost
        # or gained a key on the way.
        typed = [(n + 1, row.queryText().getText(0, -1), answer(self.words[n])) for n, row in enumerate(self.rows)]
        wrong = [f"row {n}: {text!r}, not {right}" for n, text, right in typed if text != str(right)]
        check(not wrong, f"{what}: every row holds the answer typed" + (f"; {wrong}" if wrong else ""))
        check(not self.wrong, f"{what}: no row is named but the one the focus is in" +
              (f"; named wrong: {self.wrong}" if self.wrong else ""))


def write_speech_setup(config, spoken):
    folder = os.path.join(config, "speech-dispatcher")
    os.makedirs(os.path.join(folder, "modules"))
    with open(os.path.join(folder, "speechd.conf"), "w") as f:
        f.write('AddModule "file" "sd_generic" "file.conf"\n'
                'DefaultModule file\n'
                'DefaultLanguage "cs"\n'
                'AudioOutputMethod "alsa"\n'
                'AudioALSADevice "null"\n')
    with open(os.path.join(folder, "modules", "file.conf"), "w") as f:
        # Each utterance on a line of its own, in UTF-8 whatever the language.
        f.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {spoken}"\n')
        for language in ("cs", "en", "en-US"):
            f.write(f'AddVoice "{language}" "male1" "{language}"\n'
                    f'GenericLanguage "{language}" "{language}" "utf-8"\n')


def main():
    program_path = os.path.abspath(sys.argv[1])
    for tool in ("orca", "speech-dispatcher", "openbox", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is not installed")
            return 77
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.DEVNULL).returncode == 0:
        print("another Orca of this user is running; it is left alone and this check is skipped")
        return 77

    home = tempfile.mkdtemp(prefix="cifrator-orca-")
    env = dict(os.environ, HOME=os.path.join(home, "home"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_RUNTIME_DIR=os.path.join(home, "run"))
    for folder in ("home", "data", "cache", "run"):
        os.makedirs(os.path.join(home, folder))
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
    # Orca speaks Czech, as for a Czech child: a Czech locale made here, in
    # the temporary folder, where the system has none.
    locales = os.path.join(home, "locale")
    os.makedirs(locales)
    if shutil.which("localedef") and subprocess.run(
            ["localedef", "-i", "cs_CZ", "-f", "UTF-8", os.path.join(locales, "cs_CZ.UTF-8")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
        env.update(LOCPATH=locales, LANG="cs_CZ.UTF-8", LC_ALL="cs_CZ.UTF-8", LANGUAGE="cs")
    else:
        print("no Czech locale could be made; Orca speaks its own words in English")
    spoken = os.path.join(home, "spoken.txt")
    open(spoken, "w").close()
    write_speech_setup(env["XDG_CONFIG_HOME"], spoken)

    processes = []
    try:
        processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
        processes.append(subprocess.Popen(["orca"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        speech = Speech(spoken)
        check(wait_for(lambda: speech.all().strip() or None, 30) is not None, "Orca speaks")
        time.sleep(1)
        program_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        started = speech.after(lambda: processes.append(subprocess.Popen([program_path], env=program_env)))
        window = wait_for(find_window, 30)
        check(window is not None, "the window is in the accessibility tree")
        if window is None:
            return 1
        check("Start" in started, "the window opens on Start")

        said = speech.after(key("Tab"))
        check("Násobilka do" in said, "Tab to the upper table bound: 'Násobilka do'")
        speech.after(key("shift+Tab"))

        said = speech.after(key("space"))
        first = IN_WORDS.findall(said)
        check(len(first) >= 1, "Start with Space: the first row, its exercise in words")
        check("Konec" not in said, "and nothing of Konec on the way")
        check(not WITH_SIGNS.search(said), "no exercise is read with its signs")
        rows = wait_for(lambda: rows_of(window), 10)
        check(rows is not None, "64 answer fields named by their exercises")
        if not first or rows is None:
            return 1
        walk = Walk(speech, rows)
        check(first[-1] == walk.words[0], "the row heard after Start is the first row")
        row = walk.words[0]

        said = speech.after(key("Tab"))
        check(all(heard == row for heard in IN_WORDS.findall(said)),
              "an empty answer left with Tab: nothing new, or the current row")

        said = speech.after(lambda: (type_text("ab")(), key("Tab")()))
        wrong = message_once(said)
        check(wrong is None, "a rejected answer: the message, once and whole" + (f"; {wrong}" if wrong else ""))
        said = speech.after(key("Return"))
        heard = IN_WORDS.findall(said)
        check(bool(heard) and heard[-1] == row, "after OK: the current row again")

        # The first sheet, every row entered for the first time: a right
        # answer and Tab, 64 times, the last one to Konec.
        began = time.monotonic()
        for r in range(64):
            if len(walk.silent) >= 4:
                break  # the rest would only repeat the failure, slowly
            walk.answer_and_tab(r)
        walk.report("the first sheet, 64 right answers + Tab")
        print(f"      the first sheet took {time.monotonic() - began:.0f} s")

        said = speech.after(key("space"))
        spoken_result = re.search(r"Celkový čas (\d+ (hodin[ay]?|minut[ay]?|sekund[ay]?) ?)+, počet chyb 0", said)
        check(spoken_result is not None, "Konec: the result with its time in words and no errors")
        check(not re.search(r"Celkový čas: ", said), "the result is not read with its colons")

        # The second sheet: empty and rejected answers in several rows, a
        # step back with Shift+Tab, a click into a row, and a right answer
        # everywhere in the end.
        # From the history back to Start (past both table bounds) by keys.
        words_before = walk.words
        for _ in range(3):
            speech.after(key("shift+Tab"), settle=0.5)
        said = speech.after(key("space"))
        rows = wait_for(lambda: (lambda r: r if r and [n.name.strip() for n in r] != words_before else None)(
            rows_of(window)), 10)
        check(rows is not None, "the second sheet has new exercises")
        if rows is None:
            return 1
        walk = Walk(speech, rows)
        heard = IN_WORDS.findall(said)
        # Start renames every row, then moves the focus into the first one.
        # Orca 45 and later queue a focus event ahead of the name changes
        # that came before it; where Orca is still busy with Start's changes
        # when the focus arrives, it then takes the first row's new name for a
        # change under the focus and says the row again. Only that row may be
        # heard, and at most twice.
        check(heard in ([walk.words[0]], [walk.words[0]] * 2),
              f"Start of the second sheet: its first row, and only that ({heard})")
        if len(heard) == 2:
            print("      (Orca said the first row again, for its name changed just before the focus came)")
        rejected_wrong = []
        r = 0
        while r < 64 and len(walk.silent) < 4:  # past that, only the same failure again
            if r % 8 == 2:
                # An empty answer keeps the child in the row: nothing of another row.
                said = speech.until(key("Tab"), lambda s: False, timeout=1.5)
                if any(words != walk.words[r] for words in IN_WORDS.findall(said)):
                    walk.wrong.append(f"an empty answer in row {r + 1}: heard {IN_WORDS.findall(said)}")
            if r % 8 == 5:
                said = speech.until(lambda: (type_text("1a")(), key("Tab")()),
                                    lambda s: "OK" in s and NOT_A_NUMBER in s)
                print(f"      a rejected answer in row {r + 1}: " +
                      " | ".join(line for line in said.splitlines() if line.strip()))
                wrong = message_once(said)
                if wrong:
                    rejected_wrong.append(f"row {r + 1}: {wrong}")
                walk.enters(key("Return"), r, f"OK after a rejected answer in row {r + 1}")
            if r == 20:
                walk.enters(lambda: (type_text(str(answer(walk.words[r])))(), key("shift+Tab")()), r - 1,
                            "a right answer in row 21, then Shift+Tab back")
                walk.enters(key("Tab"), r, "Tab from row 20, answered before")
            if r == 40:
                walk.enters(typed_then_click(rows[r], str(answer(walk.words[r])), rows[r + 1]), r + 1,
                            "a right answer in row 41, then a click into row 42")
                r += 1
                continue
            walk.answer_and_tab(r)
            r += 1
        walk.report("the second sheet")
        check(not rejected_wrong, "each rejected answer: the message, once and whole" +
              (f"; {rejected_wrong}" if rejected_wrong else ""))

        said = speech.after(key("space"))
        check(re.search(r"Celkový čas (\d+ (hodin[ay]?|minut[ay]?|sekund[ay]?) ?)+, počet chyb 0", said),
              "Konec of the second sheet: the result in words")
        check("Historie zkoušení" in said and "2." in said, "and the history, which the focus reaches next")
        speech.after(key("ctrl+Home"))
        said = speech.after(key("Down"))
        check("2." in said and "počet chyb 0" in said, "the history read line by line with the arrow keys")
        return 1 if failures else 0
    finally:
        stop(processes)
        subprocess.run(["pkill", "-u", str(os.getuid()), "-f", f"speech-dispatcher.*{home}"], check=False)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
