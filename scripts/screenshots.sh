#!/usr/bin/env bash
# Renders the main window offscreen, in light and dark, French and English, and with the
# side drawer open, then the wide desktop layout in light and dark, into
# build/screenshots/*.png: a look at the interface without a display. The pictures come from
# the main-window tests, which also check the frame's colours.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default
fi
cmake --build --preset default --target tst_mainwindow tst_fenetrebureau

out="$PWD/build/screenshots"
mkdir -p "$out"
rm -f "$out"/main-*.png "$out"/drawer-*.png "$out"/wide-*.png
SEFALU_SCREENSHOTS_DIR="$out" QT_QPA_PLATFORM=offscreen build/tests/tst_mainwindow
# The desktop layout at 1400×900, light and dark, on a chapter.
SEFALU_SCREENSHOTS_DIR="$out" QT_QPA_PLATFORM=offscreen build/tests/tst_fenetrebureau vueLarge
ls -1 "$out"/*.png
