#!/usr/bin/env bash
# Sets up (packages, build, installation settings, Bible packs) and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
QT_QPA_PLATFORM=offscreen ctest --preset default -j"$(nproc)" "$@"
