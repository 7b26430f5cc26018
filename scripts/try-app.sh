#!/usr/bin/env bash
# Tries Sefalu as a reader meets it, in one command: sets up, then starts a throw-away
# virtual X server, the reference content server (unless one already answers on the
# installation's address) and the app on a fresh data directory, and prints how to click,
# type and take screenshots with xdotool and ImageMagick.
#
#   scripts/try-app.sh [--en] [--dark] [--size WIDTHxHEIGHT] [--display :N] [--detach] [-- APP ARGS]
#
# Without --detach it stays in the foreground until Ctrl+C and then stops everything it
# started. With --detach it returns once the window is up and prints the command that stops it.
set -euo pipefail
cd "$(dirname "$0")/.."

langue=fr
sombre=false
taille=1280x860
affichage=:77
detache=false
while [ $# -gt 0 ]; do
  case "$1" in
    --en) langue=en ;;
    --dark) sombre=true ;;
    --size) taille="$2"; shift ;;
    --display) affichage="$2"; shift ;;
    --detach) detache=true ;;
    --) shift; break ;;
    *) echo "try-app.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh

# The tools of a virtual screen, installed once.
manquants=()
for p in xvfb xdotool imagemagick curl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${manquants[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

essai=$(mktemp -d /tmp/sefalu-try.XXXXXX)
mkdir -p "$essai/data"
cat >"$essai/data/preferences.ini" <<EOF
[General]
langue_defaut=$langue
mode_sombre=$sombre
EOF

pids=()
arreter() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}

Xvfb "$affichage" -screen 0 "${taille}x24" -nolisten tcp >"$essai/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  DISPLAY="$affichage" xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

serveur=$(sed -n 's/^base_url *= *//p' "${SEFALU_CONFIG:-$HOME/.config/sefalu/installation.ini}" | head -n 1)
if curl -fsS -o /dev/null --max-time 2 "${serveur:-http://127.0.0.1:8765}/bibles.json" 2>/dev/null; then
  echo "A content server already answers at $serveur."
else
  build/sefalu-content-server --host 127.0.0.1 --port 8765 --state-dir build/server-state build/demo-content >"$essai/server.log" 2>&1 &
  pids+=($!)
fi

# Without a sound device or sound server, chapter audio still plays, silently at real speed.
if [ -z "${SEFALU_AUDIO_OUTPUT:-}" ] && [ ! -d /dev/snd ] && [ ! -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/pulse/native" ]; then
  export SEFALU_AUDIO_OUTPUT=null
fi
DISPLAY="$affichage" build/sefalu --data-dir "$essai/data" "$@" >"$essai/app.log" 2>&1 &
pids+=($!)
fenetre=$(DISPLAY="$affichage" timeout 30 xdotool search --sync --onlyvisible --name '^Sefalu$' | head -n 1)
largeur=${taille%x*}
hauteur=${taille#*x}
DISPLAY="$affichage" xdotool windowsize "$fenetre" "$largeur" "$hauteur" windowmove "$fenetre" 0 0

printf '%s\n' "${pids[@]}" >"$essai/pids"
cat <<EOF

Sefalu runs on the virtual display $affichage (window $fenetre, ${taille}, interface $langue, dark: $sombre).
Data directory: $essai/data    Logs: $essai/*.log

  export DISPLAY=$affichage
  xdotool mousemove --window $fenetre 200 120 click 1        # click at x=200, y=120 in the window
  xdotool mousemove --window $fenetre 200 120 mousedown 1 sleep 1 mouseup 1   # long press
  xdotool type --delay 50 'grace'                               # type into the focused field
  xdotool key space    xdotool key Escape    xdotool key ctrl+q
  import -window root /tmp/sefalu.png                           # screenshot of the whole screen
  xdotool windowsize $fenetre 400 760                           # narrow window

EOF

if $detache; then
  echo "Stop it with: kill \$(cat $essai/pids)"
  exit 0
fi
trap arreter EXIT INT TERM
echo "Ctrl+C stops the app, the server and the virtual screen."
wait "${pids[-1]}" || true
