#!/usr/bin/env bash
# Installs what is missing, builds Cifrátor and runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd build
ctest --output-on-failure --timeout 300 < /dev/null
