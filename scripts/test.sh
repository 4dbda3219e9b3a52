#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Cifrátor and runs every test (headless):
# first the ordinary build, with the tests on a virtual X server, under
# window managers, on Wayland and the slow ones switched on; then the
# analysers over its sources and the shell scripts (scripts/analyse.sh,
# clazy, clang-tidy and shellcheck: one finding fails); then the Debian
# package, built as a build daemon builds it in a fresh root of this release
# and checked there (scripts/check-package.sh); then a second build under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer that also
# runs the random-input soak and short runs of the fuzzers. Each stage ends
# with a line that gives its time.
#
#     bash scripts/test.sh             every stage
#     bash scripts/test.sh ordinary    the ordinary build's tests alone
#     bash scripts/test.sh analysers   the ordinary build and the analysers alone
set -euo pipefail
cd "$(dirname "$0")/.."
stages=${1:-all}
case "$stages" in
    all | ordinary | analysers) ;;
    *) echo "test.sh: unknown stage '$stages' (ordinary, analysers)" >&2; exit 2 ;;
esac
began=$SECONDS
stage_done() {
    echo "=== test.sh: $1 passed in $((SECONDS - began)) s"
    began=$SECONDS
}

# llvm gives llvm-symbolizer of this release's clang, which makes the
# sanitizers' stack traces readable; clazy, clang-tidy and shellcheck are the
# analysers.
CIFRATOR_CMAKE_OPTIONS=-DCIFRATOR_DESKTOP_TESTS=ON bash scripts/setup.sh clang libclang-rt-dev llvm \
    clazy clang-tidy shellcheck \
    xvfb xauth xdotool x11-utils dbus at-spi2-core python3 python3-pyatspi qt6-qpa-plugins \
    openbox xfwm4 xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils \
    weston qt6-wayland qt6-gtk-platformtheme imagemagick orca speech-dispatcher locales procps

if [ "$stages" != analysers ]; then
    (cd build && ctest --output-on-failure --timeout 300 < /dev/null)
    stage_done "the ordinary build and its tests"
    [ "$stages" = ordinary ] && exit 0
fi

bash scripts/analyse.sh build
stage_done "the analysers"
[ "$stages" = analysers ] && exit 0

bash scripts/check-package.sh
stage_done "the Debian package"

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIFRATOR_DESKTOP_TESTS=ON \
    -DCIFRATOR_SANITIZE=ON -DCIFRATOR_FUZZ=ON -DCIFRATOR_WERROR="$([ "${CI:-}" = true ] && echo ON || echo OFF)"
cmake --build build-sanitize --parallel "$(nproc)"
cd build-sanitize
symbolizer=$(command -v llvm-symbolizer)
UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    ASAN_SYMBOLIZER_PATH="$symbolizer" LSAN_OPTIONS="suppressions=$(pwd)/../tests/lsan.supp" \
    ctest --output-on-failure --timeout 900 < /dev/null
stage_done "the sanitizer build and its tests"
