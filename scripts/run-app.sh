#!/usr/bin/env bash
# Sets up (packages, build, installation settings, Bible packs, demo content) and starts Sefalu.
# Extra arguments go to the app, e.g. --data-dir DIR.
#
# First run on this machine: when the installation's content server is the loopback default
# (http://127.0.0.1:8765) and nothing answers there, the reference content server is started in
# the background on build/demo-content for as long as the app runs, and stopped when it exits
# (Ctrl+C too). With any other base URL nothing else is started.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

config=${SEFALU_CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/sefalu/installation.ini}
base_url=$(awk '
  /^[ \t]*\[/ { in_server = ($0 ~ /^[ \t]*\[server\][ \t\r]*$/); next }
  in_server && /^[ \t]*base_url[ \t]*=/ {
    sub(/^[^=]*=[ \t]*/, ""); sub(/[ \t\r]+$/, ""); gsub(/^"|"$/, ""); print; exit
  }' "$config" 2>/dev/null || true)
base_url=${base_url:-http://127.0.0.1:8765}
base_url=${base_url%/}

answers() { (exec 3<>/dev/tcp/127.0.0.1/8765) 2>/dev/null; }

server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}

case "$base_url" in
  http://127.0.0.1:8765 | http://localhost:8765)
    if ! answers; then
      log="${TMPDIR:-/tmp}/sefalu-content-server.$$.log"
      echo "No content server at $base_url: serving build/demo-content there while Sefalu runs (log: $log)." >&2
      trap stop_server EXIT
      trap 'exit 130' INT
      trap 'exit 143' TERM
      build/sefalu-content-server --host 127.0.0.1 --port 8765 --state-dir build/server-state build/demo-content >"$log" 2>&1 &
      server_pid=$!
      for _ in $(seq 50); do
        answers && break
        kill -0 "$server_pid" 2>/dev/null || { echo "The content server did not start; see $log" >&2; server_pid=""; break; }
        sleep 0.1
      done
    fi
    ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running under xvfb-run (a virtual screen)." >&2
  launcher=(xvfb-run -a build/sefalu)
else
  launcher=(build/sefalu)
fi
if [ -z "$server_pid" ]; then
  exec "${launcher[@]}" "$@"
fi
status=0
"${launcher[@]}" "$@" || status=$?
exit "$status"
