#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the benchmarks: start-up against the floor where users
# start the program (a real X server without and with a window manager, and
# Wayland), then offscreen in detail with the instructions to the first
# frame, and the handlers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh libbenchmark-dev valgrind xvfb xauth x11-utils openbox weston qt6-wayland
cmake -S . -B build -DCIFRATOR_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
startup=(build/bench/bench_startup build/bench/bench_program build/bench/bench_floor "${RUNS:-30}")
screen=(-s "-screen 0 1920x1080x24")

echo "=== X server (Xvfb), no window manager ==="
QT_QPA_PLATFORM=xcb CIFRATOR_BENCH_SKIP_INSTRUCTIONS=1 xvfb-run -a "${screen[@]}" "${startup[@]}"
echo "=== X server (Xvfb) with openbox ==="
QT_QPA_PLATFORM=xcb CIFRATOR_BENCH_SKIP_INSTRUCTIONS=1 xvfb-run -a "${screen[@]}" \
    bash tests/app/with_openbox.sh "${startup[@]}"
echo "=== Wayland (weston nested in Xvfb) ==="
CIFRATOR_BENCH_SKIP_INSTRUCTIONS=1 xvfb-run -a "${screen[@]}" bash bench/on_weston.sh "${startup[@]}"
echo "=== offscreen: the detailed view ==="
QT_QPA_PLATFORM=offscreen "${startup[@]}"
build/bench/bench_handlers --benchmark_min_time=1
