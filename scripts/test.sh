#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Cifrátor and runs every test (headless):
# first the ordinary build, with the accessibility tree read from outside on
# a virtual X server; then the Debian package, installed, started and removed
# again; then a second build under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer that also runs the random-input soak and short
# runs of the fuzzers.
#
#     bash scripts/test.sh                        every stage
#     bash scripts/test.sh ordinary               the ordinary build's tests alone
#     bash scripts/test.sh --without-sanitizers   all but the sanitizer build
set -euo pipefail
cd "$(dirname "$0")/.."
stages=${1:-all}
case "$stages" in
    all | ordinary | --without-sanitizers) ;;
    *) echo "test.sh: unknown stage '$stages' (ordinary or --without-sanitizers)" >&2; exit 2 ;;
esac
bash scripts/setup.sh clang libclang-rt-dev \
    xvfb xauth xdotool x11-utils dbus at-spi2-core python3 python3-pyatspi qt6-qpa-plugins \
    openbox xfwm4 xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils \
    weston qt6-wayland qt6-gtk-platformtheme imagemagick orca speech-dispatcher locales procps \
    desktop-file-utils appstream dpkg-dev lintian

(cd build && ctest --output-on-failure --timeout 300 < /dev/null)
[ "$stages" = ordinary ] && exit 0
bash scripts/check-package.sh
[ "$stages" = --without-sanitizers ] && exit 0

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCIFRATOR_SANITIZE=ON -DCIFRATOR_FUZZ=ON -DCIFRATOR_WERROR=$([ "${CI:-}" = true ] && echo ON || echo OFF)
cmake --build build-sanitize --parallel "$(nproc)"
cd build-sanitize
UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$(pwd)/../tests/lsan.supp" \
    ctest --output-on-failure --timeout 900 < /dev/null
