#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole sheet through real keys, against the installed program, as a
child works it: a click on Start, then in each of the 64 rows the right
answer typed and Tab, the last Tab to Konec and Space on it. The program's
state is read through its accessibility tree (AT-SPI): every row marked
right and the result line with no errors.

Run under a window manager, in a D-Bus session with an X server:
    xvfb-run -a dbus-run-session -- bash tests/app/with_openbox.sh /usr/bin/python3 sheet_by_keys.py /usr/bin/cifrator
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "app"))
from atspi_checks import (answer, check, descendants, failures, find_window, has_role, named, rows_of,  # noqa: E402
                          pyatspi, showing, wait_for)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        window = wait_for(find_window)
        check(window is not None, "the window is in the accessibility tree")
        if window is None:
            return 1
        start = named(window, "push button", "Start")[0]
        extents = start.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
                "click", "1")
        rows = wait_for(lambda: rows_of(window))
        check(rows is not None, "a click on Start fills the sheet with 64 rows")
        if rows is None:
            return 1

        for row in rows:
            text = str(answer(row.name))
            # The row the keys go to is the one that has the focus.
            check(wait_for(lambda: row.getState().contains(pyatspi.STATE_FOCUSED) or None, 10) is not None,
                  f"the row '{row.name.strip()}' has the focus")
            xdotool("type", "--delay", "20", text)
            xdotool("key", "Tab")
        konec = named(window, "push button", "Konec")[0]
        check(wait_for(lambda: konec.getState().contains(pyatspi.STATE_FOCUSED) or None, 10) is not None,
              "after the last row, Tab goes to Konec")
        xdotool("key", "space")

        graded = wait_for(lambda: all(n.description for n in rows) or None)
        check(graded is not None, "Space on Konec grades the sheet")
        wrong = [n.name.strip() for n in rows if n.description != "Správně"]
        check(not wrong, f"every row typed right is marked right (not: {wrong})")
        result = [n for n in descendants(window) if has_role(n, "label") and showing(n)
                  and re.fullmatch(r"Celkový čas .*, počet chyb 0", n.name)]
        check(len(result) == 1, "the result line tells no errors")
        return 1 if failures else 0
    finally:
        program.terminate()
        program.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
