#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Opens the program at the desktop scales children's machines use, on
screens of the sizes they have, and checks that the whole window is seen:
its frame lies on the screen, and so do the result line, the history and
the logo; a graded sheet's marks are on a screenshot; and what a screen
reader is told of the controls' places matches what is drawn.

Each row gets an X server of its own (Xvfb, or Xorg with its dummy driver
for two screens), the desktop's scale set as KDE and GNOME set it on X11
(the Xft.dpi resource) or through QT_SCALE_FACTOR, bare or under openbox.

    python3 at_scale.py <program>

Run inside a D-Bus session. Exits with 77 (skipped) where pyatspi, Xvfb,
openbox, xdotool or ImageMagick is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_checks import answer, check, descendants, failures, find_window, has_role, named, pyatspi, showing, wait_for
from on_screen import Panel, XServer, frame_of, output, tear_down, work_area

# The logo's place in the window's design, which the window is 1014 wide.
DESIGN_WIDTH = 1014
LOGO = (862, 7, 147, 47)

# screen, desktop scale in per cent, how it is set, window manager, the
# height of a panel at the bottom of the screen
ROWS = [(screen, scale, how, manager, 0)
        for screen, scales in [((1920, 1080), (100, 125, 150, 200)), ((1366, 768), (100, 125, 150))]
        for scale in scales
        for how in ("Xft.dpi", "QT_SCALE_FACTOR")
        for manager in ("openbox", "bare")
        if not (scale == 100 and how == "QT_SCALE_FACTOR")]
# A netbook, where even the design's own size does not fit under a panel:
# the window scrolls, and a keyboard walk through the sheet keeps the row the
# child is in on the screen.
ROWS += [((1024, 600), 100, "Xft.dpi", "openbox", 40),
         ((1024, 600), 150, "Xft.dpi", "openbox", 40)]
# Two screens side by side, each with a scale of its own, which Qt allows on
# X11 through QT_SCREEN_SCALE_FACTORS: the window opens on the first, at 200 %.
ROWS += [([(1366, 768), (1920, 1080)], 200, "QT_SCREEN_SCALE_FACTORS", manager, 0)
         for manager in ("openbox", "bare")]


def extents(node, scale):
    """Where a screen reader is told the control lies, in the screen's
    pixels. Qt tells its own device-independent pixels: at a desktop scale
    above 100 % they are multiplied by the scale to find the screen's."""
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return tuple(round(v * scale) for v in (e.x, e.y, e.width, e.height))


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return w > 0 and h > 0 and ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def colours(shot, rect, folder):
    """How many pixels of each colour the rectangle of the screenshot has."""
    x, y, w, h = rect
    text = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-format", "%c",
                           "histogram:info:-"], capture_output=True, text=True).stdout
    counts = {}
    for line in text.splitlines():
        count, _, rest = line.strip().partition(":")
        hexa = rest.split("#")[1][:6] if "#" in rest else ""
        if count.strip().isdigit() and hexa:
            counts[hexa.upper()] = counts.get(hexa.upper(), 0) + int(count)
    return counts


def share(counts, colour):
    total = sum(counts.values())
    return counts.get(colour, 0) / total if total else 0


def most(counts):
    """The colour most of the rectangle has."""
    return max(counts, key=counts.get) if counts else None


def client_of(window, env):
    info = output("xwininfo", "-id", window, env=env)
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        if key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            values[key] = int(value)
    if len(values) < 4:
        return None
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])


def run_row(program, screens, scale, how, manager, panel_height):
    screens = screens if isinstance(screens, list) else [screens]
    screen = screens[0]
    name = " beside ".join(f"{w} x {h}" for w, h in screens) + f" at {scale} % by {how}, {manager}"
    if panel_height:
        name += f", a panel of {panel_height}"
    folder = tempfile.mkdtemp(prefix="cifrator-scale-")
    if len(screens) > 1 and not (shutil.which("Xorg") and shutil.which("xrandr")):
        print(f"note  {name}: Xorg or xrandr is not installed; row left out")
        return
    server = XServer(screens, folder)
    processes, panel = [], None
    try:
        if server.env is None:
            check(False, f"{name}: the X server starts")
            return
        env = dict(server.env)
        program_env = dict(env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=folder,
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if how == "Xft.dpi":
            resources = os.path.join(folder, "resources")
            with open(resources, "w") as f:
                f.write(f"Xft.dpi: {96 * scale // 100}\n")
            subprocess.run(["xrdb", "-nocpp", "-merge", resources], env=env, check=True)
        elif how == "QT_SCALE_FACTOR":
            program_env["QT_SCALE_FACTOR"] = str(scale / 100)
        else:
            program_env[how] = ";".join([str(scale / 100)] + ["1"] * (len(screens) - 1))
        area = (0, 0) + screen
        if manager == "openbox":
            processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
            managed = wait_for(lambda: "window id" in output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                             env=env) and work_area(env), timeout=15)
            check(managed is not None, f"{name}: openbox runs")
            if managed is None:
                return
        if panel_height:
            panel = Panel(env, screen, panel_height)
            wait_for(lambda: (work_area(env) or (0, 0, 0, 0))[3] == screen[1] - panel_height, timeout=10)
            area = (0, 0, screen[0], screen[1] - panel_height)
        # pyatspi finds the program through the D-Bus session, whatever the
        # X server.
        os.environ["DISPLAY"] = env["DISPLAY"]
        processes.append(subprocess.Popen([program], env=program_env))
        window = wait_for(lambda: output("xdotool", "search", "--onlyvisible", "--name", "Cifrátor v.1.0",
                                         env=env).split(), timeout=20)
        tree = wait_for(find_window, timeout=20)
        check(window is not None and tree is not None, f"{name}: the window is shown and in the accessibility tree")
        if window is None or tree is None:
            return
        window = window[0]
        # The place the frame settles at (openbox frames the window, and the
        # program may then draw itself smaller and move).
        last, still_since = None, time.monotonic()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and time.monotonic() - still_since < 1.0:
            seen = (frame_of(window, env) if manager == "openbox" else None) or client_of(window, env)
            if seen != last:
                last, still_since = seen, time.monotonic()
            time.sleep(0.05)
        client = client_of(window, env)
        check(last is not None and inside(last, area),
              f"{name}: the frame {last} lies on the screen")
        # Drawn no smaller than the design's own size, and no larger than the
        # desktop's scale.
        width = client[2]
        check(DESIGN_WIDTH - 1 <= width <= round(DESIGN_WIDTH * scale / 100) + 1,
              f"{name}: the window is {width} wide, between the design's 1014 and the desktop's scale")
        factor = width / DESIGN_WIDTH
        dpr = scale / 100
        if panel_height:
            walk_through_a_sheet(name, tree, env, area, dpr)
            return

        # A sheet: two answers, one right and one wrong, then Konec.
        start = named(tree, "push button", "Start")[0]
        sx, sy, sw, sh = extents(start, dpr)
        check(abs(sx - client[0] - 420 * factor) <= 3 and abs(sw - 75 * factor) <= 3,
              f"{name}: a screen reader is told Start's place as drawn: {(sx, sy, sw, sh)}")
        start.queryAction().doAction(0)
        def answer_fields():
            fields = [n for n in descendants(tree) if has_role(n, "text") and showing(n)
                      and n.name.strip().endswith("rovná se")]
            return fields if len(fields) == 64 else None

        rows = wait_for(answer_fields, timeout=10)
        check(rows is not None and len(rows) == 64, f"{name}: Start fills 64 rows")
        if not rows:
            return
        rows[0].queryEditableText().setTextContents(str(answer(rows[0].name)))
        named(tree, "push button", "Konec")[0].queryAction().doAction(0)
        graded = wait_for(lambda: all(n.description for n in rows) or None, timeout=10)
        check(graded is not None, f"{name}: Konec grades the sheet")

        result = wait_for(lambda: [n for n in descendants(tree) if has_role(n, "label")
                                   and n.name.startswith("Celkový čas")], timeout=10)
        history = named(tree, "text", "Historie zkoušení")
        logo = tuple(round(client[k % 2] * (k < 2) + v * factor) for k, v in enumerate(LOGO))
        for what, rect in [("result line", extents(result[0], dpr) if result else (0, 0, 0, 0)),
                           ("history", extents(history[0], dpr) if history else (0, 0, 0, 0)),
                           ("logo", logo)]:
            check(inside(rect, area) and inside(rect, client),
                  f"{name}: the {what} {rect} lies on the screen and in the window")

        time.sleep(0.3)
        shot = os.path.join(folder, "shot.png")
        subprocess.run(["import", "-window", "root", shot], env=env, check=True)
        right = colours(shot, extents(rows[0], dpr), folder)
        wrong = colours(shot, extents(rows[1], dpr), folder)
        check(most(right) == "00FF00",
              f"{name}: the right answer is marked green on the screen at {extents(rows[0], dpr)}: {most(right)}")
        check(most(wrong) == "FF0000",
              f"{name}: the empty row is marked red on the screen at {extents(rows[1], dpr)}: {most(wrong)}")
        lx, ly, lw, lh = logo
        check(share(colours(shot, (lx + lw // 10, ly + lh // 3, lw // 10, lh // 3), folder), "FFFFFF") < 0.5,
              f"{name}: the logo is drawn in its place")
    finally:
        tear_down(processes, panel, server, folder)


def walk_through_a_sheet(name, tree, env, area, dpr):
    """Start, then every row answered from the keyboard, with Tab, then
    Konec with the space bar: the row the child is in is always on the
    screen, and so is the result at the end."""
    def key(*keys):
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], env=env, check=True)

    start = named(tree, "push button", "Start")[0]
    start.queryComponent().grabFocus()
    key("space")

    def answer_fields():
        fields = [n for n in descendants(tree) if has_role(n, "text") and showing(n)
                  and n.name.strip().endswith("rovná se")]
        return fields if len(fields) == 64 else None

    rows = wait_for(answer_fields, timeout=10)
    check(rows is not None, f"{name}: Start fills 64 rows")
    if rows is None:
        return
    # Rows are told in the order of their places on the window: by columns.
    rows.sort(key=lambda n: (n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x,
                             n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y))
    out_of_view = []
    for k, row in enumerate(rows, 1):
        focused = wait_for(lambda: row.getState().contains(pyatspi.STATE_FOCUSED), timeout=5)
        if not focused:
            out_of_view.append(f"row {k} never had the focus")
            break
        if not inside(extents(row, dpr), area):
            out_of_view.append(f"row {k} at {extents(row, dpr)}")
        subprocess.run(["xdotool", "type", "--delay", "30", str(answer(row.name))], env=env, check=True)
        key("Tab")
    check(not out_of_view, f"{name}: the row the child is in is always on the screen: {out_of_view}")
    konec = named(tree, "push button", "Konec")[0]
    check(wait_for(lambda: konec.getState().contains(pyatspi.STATE_FOCUSED), timeout=5) is not None
          and inside(extents(konec, dpr), area), f"{name}: after the last row, Konec has the focus, on the screen")
    key("space")
    graded = wait_for(lambda: all(n.description for n in rows) or None, timeout=10)
    check(graded is not None and all(n.description == "Správně" for n in rows),
          f"{name}: every answer typed reached its row and is right")
    result = wait_for(lambda: [n for n in descendants(tree) if has_role(n, "label")
                               and n.name.startswith("Celkový čas")], timeout=10)
    check(bool(result) and inside(extents(result[0], dpr), area),
          f"{name}: the result is on the screen")


def main():
    program = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xrdb", "import", "convert"):
        if not shutil.which(tool):
            print(f"{tool} is not installed")
            return 77
    only = os.environ.get("AT_SCALE_ROWS")
    for row in ROWS:
        if only and only not in f"{row}":
            continue
        run_row(program, *row)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
