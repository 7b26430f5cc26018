#!/usr/bin/env bash
# Everything both README commands need, in order; quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default
fi
cmake --build --preset default
scripts/write-installation-settings.sh
scripts/build-bibles.sh build/assets
scripts/build-demo-content.sh build/demo-content
