#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a Wayland client of weston, nested in the X server of
# DISPLAY: weston is started with a private runtime folder and ended after.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --socket=cifrator-bench --idle-time=0 \
    --width=1300 --height=900 > /dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2> /dev/null; wait $compositor 2> /dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do [ -S "$runtime/cifrator-bench" ] && break; sleep 0.1; done
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=cifrator-bench QT_QPA_PLATFORM=wayland "$@"
