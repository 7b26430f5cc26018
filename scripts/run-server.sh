#!/usr/bin/env bash
# Sets up (packages, build, installation settings, Bible packs, demo content) and runs the
# reference content server on build/demo-content at http://127.0.0.1:8765, the default base URL
# of the installation settings, with the challenges kept in build/server-state (never in the
# published content directory). Extra arguments go to the server (e.g. --port 9000).
# Ctrl+C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
exec build/sefalu-content-server --host 127.0.0.1 --port 8765 --state-dir build/server-state "$@" build/demo-content
