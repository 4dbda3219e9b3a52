#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Opens the program under a window manager on screens of several sizes and
checks where its window lands, frame and all: wholly within the available
area of its screen and, where it fits there, with the frame's top-left
corner at 275, 120, never moved on the way.

Each row of the table gets an X server of its own: Xvfb with one screen of
the row's size, or, for two screens side by side, Xorg with its dummy
driver, which has outputs that xrandr can place (Xvfb cannot). A panel that
reserves a strut at the bottom is a dock window made here through Xlib.

    python3 on_screen.py <program> openbox|xfwm4

Run inside a D-Bus session (xfwm4 reads its settings through it). Exits with
77 (skipped) where the window manager, Xvfb or xdotool is missing; the row
with two screens is left out, with a note, where Xorg cannot be started.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CAPTION = "Cifrátor v.1.0"
DESIGNED = (275, 120)

# name, screens as (width, height) side by side from the left, panel height
ROWS = [
    ("1024 x 768", [(1024, 768)], 0),
    ("1280 x 720", [(1280, 720)], 0),
    ("1366 x 768", [(1366, 768)], 0),
    ("1920 x 1080", [(1920, 1080)], 0),
    ("1024 x 768, a panel of 100 below", [(1024, 768)], 100),
    ("1280 x 720 beside 1920 x 1080", [(1280, 720), (1920, 1080)], 0),
]

WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
}

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def wait_for(what, timeout=15.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(step)
    return None


def output(*command, env):
    result = subprocess.run(command, env=env, capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else ""


class XServer:
    """An X server on a free display, ready when started."""

    def __init__(self, screens, folder):
        self.screens = screens
        read, write = os.pipe()
        if len(screens) == 1:
            width, height = screens[0]
            command = ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset", "-screen", "0",
                       f"{width}x{height}x24"]
        else:
            command = ["Xorg", "-displayfd", str(write), "-nolisten", "tcp", "-noreset",
                       "-config", self.dummy_config(folder), "-configdir", folder,
                       "-logfile", os.path.join(folder, "Xorg.log")]
        self.process = subprocess.Popen(command, pass_fds=(write,), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.env = dict(os.environ, DISPLAY=f":{number}") if number else None
        if self.env and len(screens) > 1:
            self.place_outputs()

    @staticmethod
    def dummy_config(folder):
        path = os.path.join(folder, "dummy.conf")
        with open(path, "w") as f:
            f.write('Section "ServerFlags"\n  Option "AutoAddDevices" "false"\nEndSection\n'
                    'Section "Device"\n  Identifier "dummy"\n  Driver "dummy"\n  VideoRam 256000\nEndSection\n'
                    'Section "Screen"\n  Identifier "screen"\n  Device "dummy"\n  DefaultDepth 24\n'
                    '  SubSection "Display"\n    Depth 24\n    Virtual 4096 2160\n  EndSubSection\nEndSection\n')
        return path

    def place_outputs(self):
        """The dummy driver's outputs DUMMY0, DUMMY1, … side by side."""
        arguments, left = [], 0
        for k, (width, height) in enumerate(self.screens):
            mode = f"{width}x{height}"
            subprocess.run(["xrandr", "--newmode", mode, "100", str(width), str(width + 8), str(width + 16),
                            str(width + 24), str(height), str(height + 1), str(height + 2), str(height + 3)],
                           env=self.env, stderr=subprocess.DEVNULL)
            subprocess.run(["xrandr", "--addmode", f"DUMMY{k}", mode], env=self.env, check=True)
            arguments += ["--output", f"DUMMY{k}", "--mode", mode, "--pos", f"{left}x0"]
            left += width
        subprocess.run(["xrandr", *arguments], env=self.env, check=True)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Panel:
    """A dock window along the bottom of the first screen that reserves its
    height there (_NET_WM_STRUT_PARTIAL), as a desktop's panel does."""

    def __init__(self, env, screen, height):
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                            ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                            ctypes.c_ulong]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(env["DISPLAY"].encode())
        width, screen_height = screen
        window = x11.XCreateSimpleWindow(self.display, x11.XDefaultRootWindow(self.display), 0,
                                         screen_height - height, width, height, 0, 0, 0)

        def atom(name):
            return x11.XInternAtom(self.display, name.encode(), 0)

        xa_atom, xa_cardinal, replace = 4, 6, 0
        dock = (ctypes.c_ulong * 1)(atom("_NET_WM_WINDOW_TYPE_DOCK"))
        x11.XChangeProperty(self.display, window, atom("_NET_WM_WINDOW_TYPE"), xa_atom, 32, replace, dock, 1)
        strut = (ctypes.c_ulong * 12)(0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1)
        x11.XChangeProperty(self.display, window, atom("_NET_WM_STRUT_PARTIAL"), xa_cardinal, 32, replace,
                            strut, 12)
        x11.XChangeProperty(self.display, window, atom("_NET_WM_STRUT"), xa_cardinal, 32, replace, strut, 4)
        x11.XMapWindow(self.display, window)
        x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def stop(processes):
    """Ends the processes, the last started first."""
    for process in reversed(processes):
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()


def tear_down(processes, panel, server, folder):
    """Ends a row: its processes, its panel, its X server and its folder."""
    stop(processes)
    if panel:
        panel.close()
    server.stop()
    shutil.rmtree(folder, ignore_errors=True)


def numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


def work_area(env):
    values = numbers(output("xprop", "-root", "_NET_WORKAREA", env=env).partition("=")[2])
    return tuple(values[:4]) if len(values) >= 4 else None


def frame_of(window, env):
    """The frame's left, top, width and height, from the client's place on
    the screen and the frame extents that the window manager sets."""
    info = output("xwininfo", "-id", window, env=env)
    found = {key: int(value) for key, value in
             re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info)}
    extents = numbers(output("xprop", "-id", window, "_NET_FRAME_EXTENTS", env=env).partition("=")[2])
    if len(found) < 4 or len(extents) != 4:
        return None
    left, right, top, bottom = extents
    return (found["Absolute upper-left X"] - left, found["Absolute upper-left Y"] - top,
            found["Width"] + left + right, found["Height"] + top + bottom)


def run_row(program, manager, name, screens, panel_height):
    folder = tempfile.mkdtemp(prefix="cifrator-screen-")
    server = XServer(screens, folder)
    processes, panel = [], None
    try:
        if server.env is None:
            print(f"note  {name}: the X server did not start; row left out")
            return
        env = server.env
        processes.append(subprocess.Popen(WINDOW_MANAGERS[manager], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        managed = wait_for(lambda: "window id" in output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=env)
                           and work_area(env))
        check(managed is not None, f"{manager}, {name}: the window manager runs")
        if managed is None:
            return
        width, height = screens[0]
        if panel_height:
            panel = Panel(env, screens[0], panel_height)
            wait_for(lambda: (work_area(env) or (0, 0, 0, 0))[3] == height - panel_height)
        # The available area of the first screen, where the window belongs.
        wx, wy, ww, wh = work_area(env)
        area = (max(0, wx), max(0, wy), min(width, wx + ww) - max(0, wx), min(height, wy + wh) - max(0, wy))

        program_env = dict(env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=folder)
        processes.append(subprocess.Popen([program], env=program_env))
        window = wait_for(lambda: output("xdotool", "search", "--onlyvisible", "--name", CAPTION,
                                         env=env).split())
        check(window is not None, f"{manager}, {name}: the window is shown")
        if window is None:
            return
        window = window[0]
        # Every place the frame is seen at from its first showing until it
        # has stayed put for a second.
        seen, still_since = [], time.monotonic()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and time.monotonic() - still_since < 1.0:
            frame = frame_of(window, env)
            if frame and (not seen or seen[-1] != frame):
                seen.append(frame)
                still_since = time.monotonic()
            time.sleep(0.02)
        if not seen:
            check(False, f"{manager}, {name}: the frame is known")
            return
        x, y, w, h = seen[-1]
        ax, ay, aw, ah = area
        check(ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah,
              f"{manager}, {name}: the frame {w} x {h} at {x}, {y} lies within the available area "
              f"{aw} x {ah} at {ax}, {ay}")
        fits = DESIGNED[0] + w <= ax + aw and DESIGNED[1] + h <= ay + ah
        if fits:
            check((x, y) == DESIGNED, f"{manager}, {name}: it fits, and the frame's corner is at 275, 120")
            check(len(seen) == 1, f"{manager}, {name}: and it was never seen elsewhere: {seen}")
    finally:
        tear_down(processes, panel, server, folder)


def main():
    program, manager = os.path.abspath(sys.argv[1]), sys.argv[2]
    for tool in (WINDOW_MANAGERS[manager][0], "Xvfb", "xdotool", "xprop", "xwininfo"):
        if not shutil.which(tool):
            print(f"{tool} is not installed")
            return 77
    for name, screens, panel_height in ROWS:
        if len(screens) > 1 and not (shutil.which("Xorg") and shutil.which("xrandr")):
            print(f"note  {name}: Xorg or xrandr is not installed; row left out")
            continue
        run_row(program, manager, name, screens, panel_height)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
