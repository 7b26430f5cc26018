#!/usr/bin/env bash
# Sets up (packages, build, installation settings, Bible packs) and starts Sefalu.
# Extra arguments go to the app, e.g. --data-dir DIR.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running under xvfb-run (a virtual screen)." >&2
  exec xvfb-run -a build/sefalu "$@"
fi
exec build/sefalu "$@"
