# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that look at the running program from outside share:
reading its accessibility tree through AT-SPI (pyatspi), waiting, and
reporting each check. Imported by accessibility.py, orca_hears.py and
wayland_smoke.py, which exit with 77 (skipped) where pyatspi is missing."""

import re
import sys
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is not installed (Debian: python3-pyatspi)")
    sys.exit(77)

CAPTION = "Cifrátor v.1.0"
# An answer field's name: its exercise in words.
EXERCISE = re.compile(r"^(\d+) (krát|děleno|plus|minus) (\d+) rovná se$")
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def wait_for(what, timeout=30.0):
    """what() once it returns something true, or None when time is up."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


# The roles by their names, compared by the role itself: AT-SPI renamed
# some of them ("push button" is "button" from 2.56 on).
ROLES = {
    "push button": pyatspi.ROLE_PUSH_BUTTON,
    "text": pyatspi.ROLE_TEXT,
    "label": pyatspi.ROLE_LABEL,
    "check box": pyatspi.ROLE_CHECK_BOX,
}


def has_role(node, name):
    return node.getRole() == ROLES[name]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find_window():
    """The program's window, once it is in the accessibility tree."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == CAPTION:
                return window
    return None


def named(window, role, name, only_showing=True):
    return [n for n in descendants(window)
            if has_role(n, role) and n.name.strip() == name and (not only_showing or showing(n))]


def rows_of(window):
    """The 64 answer fields, shown and named by their exercises, in row
    order (down each column, then the next column); None until all are."""
    fields = [n for n in descendants(window) if has_role(n, "text") and EXERCISE.match(n.name.strip())
              and showing(n)]
    if len(fields) != 64:
        return None
    def place(node):
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (extents.x, extents.y)
    return sorted(fields, key=place)


def answer(spoken):
    """The right answer of an exercise named in words."""
    a, op, b = EXERCISE.match(spoken.strip()).groups()
    a, b = int(a), int(b)
    if op == "plus":
        return a + b
    if op == "minus":
        return a - b
    if op == "krát":
        return a * b
    return a // b if b else 0
