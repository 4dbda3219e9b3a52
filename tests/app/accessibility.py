#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program's accessibility tree as a screen reader does
(AT-SPI, through pyatspi) and checks that every control is named by what a
sighted child reads beside it, then works through a sheet: Start, one answer,
Konec, and checks that right and wrong answers are told apart without colour.

Run inside a D-Bus session with an X server, for example:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 accessibility.py build/cifrator
Exits with 77 (skipped) where pyatspi is not installed.
"""

import os
import re
import subprocess
import sys

from atspi_checks import (CAPTION, EXERCISE, answer, check, descendants, failures, find_window, has_role, named,
                          pyatspi, showing, wait_for)


def controls(window, role):
    return [n for n in descendants(window) if has_role(n, role) and showing(n)]


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    # A program that could not reach the just started X server ends at once;
    # it is started again, up to three times.
    for _ in range(3):
        program = subprocess.Popen([sys.argv[1]], env=env)
        window = wait_for(lambda: find_window() or (program.poll() is not None and "ended"))
        if window != "ended":
            break
        print("the program ended before its window was shown; starting it again")
        window = None
    try:
        check(window is not None, f"the window '{CAPTION}' is in the accessibility tree")
        if window is None:
            return 1

        for role, name in [("check box", "Násobilka od"),
                           ("check box", "Sčítání a odčítání do"),
                           ("check box", "Jednodušší způsob"),
                           ("text", "Násobilka od"),
                           ("text", "Násobilka do"),
                           ("text", "Sčítání a odčítání do"),
                           ("push button", "Start"),
                           ("push button", "Konec"),
                           ("text", "Historie zkoušení")]:
            check(len(named(window, role, name)) == 1, f"one {role} named '{name}'")

        start = named(window, "push button", "Start")[0]
        # Where no window manager hands out the keyboard, the program takes
        # it for its window: keys pressed at once reach Start.
        check(wait_for(lambda: start.getState().contains(pyatspi.STATE_FOCUSED), timeout=10) is not None,
              "the window opens with the keyboard, on Start")
        start.queryAction().doAction(0)
        def answer_fields():
            fields = [n for n in controls(window, "text") if EXERCISE.match(n.name.strip())]
            return fields if len(fields) == 64 else None

        rows = wait_for(answer_fields)
        check(rows is not None, "after Start, 64 answer fields are named by their exercises")
        if rows is None:
            return 1

        # Text set in a row the child is not in is checked as if typed there:
        # the message, then the row is emptied.
        other = rows[5]
        other.queryEditableText().setTextContents("abc")
        def message_ok():
            for app in pyatspi.Registry.getDesktop(0):
                for node in descendants(app) if app is not None else []:
                    if has_role(node, "push button") and node.name == "OK" and showing(node):
                        return node
            return None
        ok = wait_for(message_ok, timeout=10)
        check(ok is not None, "text that is no number, set in another row, brings the message")
        if ok is not None:
            ok.queryAction().doAction(0)
        check(wait_for(lambda: other.queryText().characterCount == 0 or None, timeout=10) is not None,
              "and that row is emptied")

        first = rows[0]
        first.queryEditableText().setTextContents(str(answer(first.name)))
        named(window, "push button", "Konec")[0].queryAction().doAction(0)
        graded = wait_for(lambda: all(n.description for n in rows) or None)
        check(graded is not None, "after Konec, every answer field tells its mark")
        check(first.description == "Správně", f"the answered row '{first.name.strip()}' is told right")
        check(all(n.description == "Chybně" for n in rows[1:]), "the 63 empty rows are told wrong")

        result = [n for n in controls(window, "label") if re.fullmatch(r"Celkový čas (\d+ (sekund[ay]?|minut[ay]?) ?)+, počet chyb 63", n.name)]
        check(len(result) == 1, "the result line with its time in words and the number of errors is readable")
        history = named(window, "text", "Historie zkoušení")[0].queryText()
        text = history.getText(0, -1)
        check(text.startswith("1."), f"the history line is readable: {text!r}")
        return 1 if failures else 0
    finally:
        program.terminate()
        program.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
