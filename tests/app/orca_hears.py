#!/usr/bin/python3
"""Runs the Orca screen reader against the program, headless, and checks what
a child hears at each step: Start pressed with Space, the range field reached
with Tab, an empty answer left with Tab, a rejected answer and its message
closed with Return, Konec, and the history read line by line.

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

from atspi_checks import check, failures, find_window, named, wait_for

IN_WORDS = re.compile(r"\d+ (?:krát|děleno|plus|minus) \d+ rovná se")
WITH_SIGNS = re.compile(r"\d+ [.:+-] \d+ =")


class Speech:
    """What Orca has said, read from the file that the output module writes."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def all(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def after(self, action, settle=2.0):
        """Runs action and returns what was said from then until Orca has
        been quiet for a moment."""
        self.seen = len(self.all())
        action()
        deadline = time.monotonic() + 15
        last, quiet_since = self.all(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.2)
            now = self.all()
            if now != last:
                last, quiet_since = now, time.monotonic()
            elif time.monotonic() - quiet_since >= (settle if len(now) > self.seen else 2 * settle):
                break
        said = last[self.seen:]
        print("      heard: " + " | ".join(line for line in said.splitlines() if line.strip()))
        return said


def key(*keys):
    return lambda: subprocess.run(["xdotool", "key", *keys], check=True)


def type_text(text):
    return lambda: subprocess.run(["xdotool", "type", text], check=True)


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
        if not first:
            return 1
        row = first[-1]

        said = speech.after(key("Tab"))
        check(all(heard == row for heard in IN_WORDS.findall(said)),
              "an empty answer left with Tab: nothing new, or the current row")

        said = speech.after(lambda: (type_text("ab")(), key("Tab")()))
        check("Hodnota musí být číslo." in said, "a rejected answer: the message")
        said = speech.after(key("Return"))
        heard = IN_WORDS.findall(said)
        check(bool(heard) and heard[-1] == row, "after OK: the current row again")

        # Two sheets graded, so that the history has two lines to move between.
        start = named(window, "push button", "Start")[0]
        konec = named(window, "push button", "Konec")[0]
        speech.after(lambda: konec.queryAction().doAction(0))
        speech.after(lambda: start.queryAction().doAction(0))
        speech.after(lambda: konec.queryAction().doAction(0))
        history = named(window, "text", "Historie zkoušení")[0]
        said = speech.after(lambda: history.queryComponent().grabFocus())
        check("Historie zkoušení" in said and "Počet chyb: 64" in said,
              "the history, with the result of the last sheet")
        speech.after(key("ctrl+Home"))
        said = speech.after(key("Down"))
        check("2." in said and "počet chyb 64" in said, "the history read line by line with the arrow keys")
        return 1 if failures else 0
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        subprocess.run(["pkill", "-u", str(os.getuid()), "-f", f"speech-dispatcher.*{home}"], check=False)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
