#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the program natively on Wayland, in weston nested in the X server
of DISPLAY, and works through a sheet there with real keys and clicks: Start,
a rejected answer whose message is closed with Return and the digits typed at
once, Konec; then a click on the title bar's maximise and minimise buttons.
The program must stay alive and keep its size throughout.

Run inside an X server and a D-Bus session, for example:
    xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- python3 wayland_smoke.py build/cifrator
Exits with 77 (skipped) where weston, Qt's Wayland platform or pyatspi is missing.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_checks import (CAPTION, EXERCISE, answer, check, descendants, failures, find_window, has_role, named,
                          pyatspi, wait_for)

APP_ID = "cz.cifrator.Cifrator"


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click_at(x, y):
    """Brings the pointer into weston's output from outside it, as a hand
    does, and clicks there once weston has seen it arrive. weston takes a
    click where it last saw the pointer, and does not follow a pointer that
    was already inside its output when it started (the X server's pointer
    starts in the middle of the screen): then the click lands on its
    panel's launcher, at its corner."""
    xdotool("mousemove", "1395", "995")  # the X screen is larger than weston's output
    time.sleep(0.2)
    xdotool("mousemove", str(x), str(y))
    time.sleep(0.3)
    xdotool("click", "1")


def screen():
    """The X screen as rows of (r, g, b) tuples, read from a PPM."""
    # Eight bits a channel: ImageMagick's default on Debian is sixteen.
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    parts = data.split(maxsplit=4)
    width, height, pixels = int(parts[1]), int(parts[2]), parts[4]
    return width, height, pixels


def title_bar(width, height, pixels, min_run=1014, max_run=1100):
    """The left end, right end and top of the first run of one light colour
    as wide as the window and its frame: the title bar that Qt draws above
    the window. A wider or narrower run (the compositor's own background or
    a frame drawn while the window fades in) is not it."""
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        run_start, run_colour = 0, None
        for x in range(width):
            colour = row[x * 3:x * 3 + 3]
            if colour != run_colour:
                if run_colour is not None and min_run <= x - run_start <= max_run and min(run_colour) > 200:
                    return run_start, x - 1, y
                run_start, run_colour = x, colour
    return None


def window_size(window):
    extents = window.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return extents.width, extents.height


def main():
    program_path = os.path.abspath(sys.argv[1])
    # The platform is libqwayland-generic.so up to Qt 6.9 and libqwayland.so
    # from Qt 6.10 on.
    if not shutil.which("weston") or not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland*.so"):
        print("weston or Qt's Wayland platform (qt6-wayland) is not installed")
        return 77
    runtime = tempfile.mkdtemp(prefix="cifrator-wayland-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--socket=cifrator-test",
                               "--width=1300", "--height=900", "--idle-time=0"],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        if not wait_for(lambda: os.path.exists(os.path.join(runtime, "cifrator-test")), 15):
            check(False, "weston starts")
            return 1
        # Natively on Wayland: no X server for the program to prefer.
        program_env = {k: v for k, v in env.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        program_env.update(WAYLAND_DISPLAY="cifrator-test", WAYLAND_DEBUG="client",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log = open(os.path.join(runtime, "program.log"), "w+")
        program = subprocess.Popen([program_path], env=program_env, stderr=log, stdout=log)
        window = wait_for(find_window, 30)
        check(window is not None, "the window is shown on Wayland")
        if window is None:
            return 1
        time.sleep(1)
        log.flush()
        protocol = open(log.name, encoding="utf-8", errors="replace").read()
        check(f'set_title("{CAPTION}")' in protocol, "the window has its title")
        check(f'set_app_id("{APP_ID}")' in protocol, "the window has its app id")
        size = window_size(window)
        check(size == (1014, 563), f"the window is 1014 x 563 ({size[0]} x {size[1]})")

        bar = wait_for(lambda: title_bar(*screen()), 10)
        check(bar is not None, "the title bar is found on the screen")
        if bar is None:
            return 1
        left, right, top = bar
        # A click on the window's background gives it the keyboard.
        click_at((left + right) // 2, top + 300)
        time.sleep(0.5)

        xdotool("key", "space")  # Start has the focus when the window opens
        rows = wait_for(lambda: [n for n in descendants(window)
                                 if has_role(n, "text") and EXERCISE.match(n.name)] or None)
        check(rows is not None and len(rows) == 64, "Start fills the sheet")
        if not rows:
            return 1
        first = next(n for n in rows if n.getState().contains(pyatspi.STATE_FOCUSED))
        right_answer = str(answer(first.name))
        xdotool("type", "ab")
        xdotool("key", "Tab")
        time.sleep(1)
        # The message closes with Return, and the digits typed at once land.
        xdotool("key", "Return")
        xdotool("type", right_answer)
        text = first.queryText()
        check(wait_for(lambda: text.getText(0, -1) == right_answer or None, 5) is not None,
              f"digits typed right after the message land in the row ({text.getText(0, -1)!r})")

        # The row's context menu from the keyboard, closed with Escape: the
        # keyboard is back in the row.
        xdotool("key", "shift+F10")
        time.sleep(1)
        xdotool("key", "Escape")
        time.sleep(1)
        xdotool("type", "7")
        check(wait_for(lambda: text.getText(0, -1) == right_answer + "7" or None, 5) is not None,
              f"after a context menu closed with Escape, typing lands in the row ({text.getText(0, -1)!r})")

        named(window, "push button", "Konec")[0].queryAction().doAction(0)
        history = named(window, "text", "Historie zkoušení")[0].queryText()
        graded = wait_for(lambda: history.getText(0, -1).startswith("1.") or None, 10)
        check(graded is not None, f"Konec grades the sheet: {history.getText(0, -1)!r}")

        # The title bar's buttons, right to left: close, maximise, minimise.
        click_at(right - 39, top + 14)
        time.sleep(2)
        check(program.poll() is None, "the program is alive after a maximise")
        size = window_size(window)
        check(size == (1014, 563), f"and keeps its size ({size[0]} x {size[1]})")
        click_at(right - 63, top + 14)
        time.sleep(2)
        check(program.poll() is None, "the program is alive after a minimise")
        return 1 if failures else 0
    finally:
        if program is not None:
            program.terminate()
            program.wait(timeout=10)
        weston.terminate()
        weston.wait(timeout=10)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
