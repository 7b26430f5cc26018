#!/usr/bin/env bash
# Renders the main window offscreen, in light and dark, French and English, and with the
# side drawer open, into build/screenshots/*.png: a look at the interface without a display.
# The pictures come from the main-window test, which also checks the frame's colours.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default
fi
cmake --build --preset default --target tst_mainwindow

out="$PWD/build/screenshots"
mkdir -p "$out"
rm -f "$out"/main-*.png "$out"/drawer-*.png
SEFALU_SCREENSHOTS_DIR="$out" QT_QPA_PLATFORM=offscreen build/tests/tst_mainwindow
ls -1 "$out"/*.png
