#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building Cifrátor needs on Debian 12 or 13 (only what is missing),
# then configures and builds it in ./build. Sourced by run.sh and test.sh.
set -euo pipefail

packages=(g++ cmake make qt6-base-dev fonts-liberation2 qt6-translations-l10n "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cd "$(dirname "$0")/.."
# In CI (CI=true) a compiler warning fails the build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
# CIFRATOR_CMAKE_OPTIONS: more options for CMake (test.sh switches on the
# tests that need a desktop with it).
# shellcheck disable=SC2086
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIFRATOR_WERROR=$werror ${CIFRATOR_CMAKE_OPTIONS:-}
cmake --build build --parallel "$(nproc)"
