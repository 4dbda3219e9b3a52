#!/usr/bin/env bash
# Installs what is missing, builds Cifrátor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/cifrator
