#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program on the X server in DISPLAY and waits until a window with
# the given caption is shown, then checks that the window carries an icon of
# its own (_NET_WM_ICON, which taskbars show; run it with no window manager,
# since some write a default icon onto a window that has none); then ends
# the program.
#   window_appears.sh <program> <caption>
set -uo pipefail
program="$1" caption="$2"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# A program that could not reach the just started X server ends at once; it
# is started again, up to three times.
for attempt in 1 2 3; do
    "$program" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
    for _ in $(seq 1 100); do
        for window in $(xdotool search --onlyvisible --name "v" 2>/dev/null); do
            if xprop -id "$window" _NET_WM_NAME | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$caption\""; then
                echo "the window \"$caption\" of $program is shown"
                # xprop draws each size of the icon, under a line "Icon (W x H):".
                sizes=$(xprop -id "$window" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | tr -d 'Icon()' | paste -sd ,)
                if [ -n "$sizes" ]; then
                    echo "with an icon of its own (_NET_WM_ICON, sizes$sizes)"
                    exit 0
                fi
                xprop -id "$window" _NET_WM_ICON | head -c 200
                echo "the window has no icon"
                exit 1
            fi
        done
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "no window \"$caption\" of $program within 20 seconds"
        exit 1
    fi
    echo "$program ended before its window was shown (attempt $attempt)"
done
exit 1
