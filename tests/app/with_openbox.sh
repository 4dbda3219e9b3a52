#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on the X server of DISPLAY under the openbox window manager,
# as on a school's desktop: openbox is started first and ended after.
# Exits with 77 (skipped) where openbox is not installed.
set -u
command -v openbox > /dev/null || { echo "openbox is not installed"; exit 77; }
openbox --sm-disable > /dev/null 2>&1 &
wm=$!
# openbox has taken over the screen once it has set the supporting-WM hint.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && break
    sleep 0.1
done
"$@"
status=$?
kill "$wm" 2> /dev/null
wait "$wm" 2> /dev/null
exit $status
