#!/usr/bin/env bash
# Builds and runs the benchmarks: start-up against the floor, memory,
# instructions to the first frame, and the handlers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh libbenchmark-dev valgrind
cmake -S . -B build -DCIFRATOR_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
build/bench/bench_startup build/bench/bench_program build/bench/bench_floor "${RUNS:-30}"
build/bench/bench_handlers --benchmark_min_time=1
