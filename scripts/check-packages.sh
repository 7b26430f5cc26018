#!/usr/bin/env bash
# Tries the built packages as a reader and as a server's administrator would, on this
# machine (as root): builds them (scripts/build-packages.sh), then
#
#   sefalu                 installed with apt (dependencies resolved by apt); a new user with an
#                          empty home runs sefalu-cli (John 3), sefalu --version, and the app in a
#                          virtual X server until its window shows the verse of the day (and,
#                          given a settings file that does not exist, the window that says so);
#                          then a purge must leave none of the package's files behind.
#   sefalu-content-server  installed with apt; its unit passes systemd-analyze verify; the unit's
#                          command, run as the unit's user, serves bibles.json from the packaged
#                          content; then a purge must leave nothing behind.
#
#   scripts/check-packages.sh [--no-build]     (--no-build: use the packages already built)
#
# Everything it makes is removed on the way out (the user, the packages, the X server).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out="$repo/build/packages"
if [ "$(id -u)" -ne 0 ]; then
  echo "check-packages.sh: run as root (it installs packages and creates a user)" >&2
  exit 2
fi
if [ "${1:-}" != "--no-build" ]; then "$repo/scripts/build-packages.sh"; fi
deb_app=$(ls "$out"/sefalu_*.deb)
deb_server=$(ls "$out"/sefalu-content-server_*.deb)
for p in xvfb xdotool jq curl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p" >/dev/null
done

step() { printf '\n== %s\n' "$*"; }
fail() { echo "check-packages.sh: FAILED: $*" >&2; exit 1; }
for p in sefalu sefalu-content-server; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q installed; then
    fail "$p is already installed on this machine; remove it first"
  fi
done

lecteur="sefalu-essai-$$"
scratch=$(mktemp -d /tmp/sefalu-check.XXXXXX)
chmod 755 "$scratch"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if id "$lecteur" >/dev/null 2>&1; then userdel -r "$lecteur" >/dev/null 2>&1 || true; fi
  for p in sefalu sefalu-content-server; do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q installed; then
      DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq "$p" >/dev/null 2>&1 || true
    fi
  done
  if id sefalu-content-server >/dev/null 2>&1; then userdel sefalu-content-server >/dev/null 2>&1 || true; fi
  # The page man-db formatted when systemd-analyze checked the unit's Documentation=.
  rm -f /var/cache/man/cat1/sefalu-content-server.1.gz
  rm -rf "$scratch"
}
trap cleanup EXIT

# Every file of the package is gone after the purge, and nothing named after it is left in the
# system's directories (apt's cache of downloads and man-db's cache of formatted pages, which
# systemd-analyze fills when it checks the unit's Documentation=, are not the package's).
check_purged() {
  local package=$1 list=$2 left=0 path
  while IFS= read -r path; do
    # Shared directories (/usr/share/icons/hicolor/…) stay; the package's own files must not.
    if [ -e "$path" ] && [ ! -d "$path" ]; then echo "left behind: $path"; left=1; fi
  done <"$list"
  while IFS= read -r path; do echo "left behind: $path"; left=1; done < <(
    find /usr /etc /var/lib /var/cache /opt /srv -xdev -iname "*${package}*" 2>/dev/null |
      grep -v -e '^/var/cache/apt/' -e '^/var/cache/man/' || true)
  [ $left -eq 0 ] || fail "purging $package left files behind"
}

step "sefalu: apt-get install $deb_app"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb_app" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get install"; }
dpkg -L sefalu >"$scratch/sefalu.list"
echo "$(wc -l <"$scratch/sefalu.list") paths installed"
[ "$(stat -c %a /etc/xdg/sefalu/installation.ini)" = 644 ] || fail "the installation settings are not 644"

# A new reader of the machine: an empty home, no file of their own.
useradd --no-create-home --home-dir "/home/$lecteur" --shell /bin/sh "$lecteur"
install -d -o "$lecteur" -g "$lecteur" -m 700 "/home/$lecteur" "$scratch/run"
# setpriv execs the command itself: a process started in the background is the program's own.
as_reader=(setpriv --reuid="$lecteur" --regid="$lecteur" --init-groups -- env -i HOME="/home/$lecteur"
  PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$scratch/run")

step "sefalu-cli chapter en 43 3, as $lecteur"
"${as_reader[@]}" sefalu-cli chapter en 43 3 >"$scratch/john3.json" || fail "sefalu-cli chapter en 43 3"
jq -e '[.. | strings | select(test("For God so loved the world"))] | length > 0' "$scratch/john3.json" >/dev/null ||
  fail "sefalu-cli did not print John 3:16: $(head -c 300 "$scratch/john3.json")"
echo "John 3: $(jq '[.. | objects | select(has("texte"))] | length' "$scratch/john3.json") verses"

step "sefalu --version, as $lecteur"
version=$("${as_reader[@]}" sefalu --version) || fail "sefalu --version"
echo "$version"
case "$version" in "Sefalu "*) ;; *) fail "sefalu --version answered: $version" ;; esac

step "sefalu in a virtual X server, as $lecteur"
# The X server says on which display it listens once it is ready.
mkfifo "$scratch/displayfd"
"${as_reader[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/displayfd" \
  2>"$scratch/xvfb.log" &
pids+=($!)
read -r -t 30 number <"$scratch/displayfd" || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
display=":$number"
# Without usable settings the reader sees a window saying so, not only a line on stderr.
# (A data directory of its own: it is a separate instance from the one started next.)
"${as_reader[@]}" env DISPLAY="$display" sefalu --data-dir "/home/$lecteur/sans-reglages" --config /nonexistent/installation.ini \
  >"$scratch/sans.log" 2>&1 &
pids+=($!)
sans_pid=$!
timeout 60 "${as_reader[@]}" DISPLAY="$display" xdotool search --sync --onlyvisible --name '^Sefalu ne peut pas' \
  >/dev/null || { cat "$scratch/sans.log"; fail "no window explaining the missing settings"; }
kill "$sans_pid"; wait "$sans_pid" 2>/dev/null || true
grep -q "Sefalu cannot start: installation settings" "$scratch/sans.log" || fail "no line on stderr about the settings"
echo "the missing settings are explained in a window"
"${as_reader[@]}" env DISPLAY="$display" QT_LOGGING_RULES="sefalu.lecture.debug=true" sefalu >"$scratch/app.log" 2>&1 &
pids+=($!)
app_pid=$!
timeout 60 "${as_reader[@]}" DISPLAY="$display" xdotool search --sync --onlyvisible --name '^Sefalu$' \
  >/dev/null || { cat "$scratch/app.log"; fail "no Sefalu window"; }
echo "window shown on $display"
timeout 60 grep -q -m1 "Verse of the day:" <(tail -n +1 -f "$scratch/app.log") ||
  { cat "$scratch/app.log"; fail "the verse of the day was not shown"; }
grep -m1 "Verse of the day:" "$scratch/app.log"
kill -0 "$app_pid" 2>/dev/null || fail "the app stopped"
if grep -q "cannot start\|installation settings" "$scratch/app.log"; then cat "$scratch/app.log"; fail "start-up complained"; fi

step "apt-get remove --purge sefalu"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq sefalu >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get remove --purge"; }
check_purged sefalu "$scratch/sefalu.list"
echo "nothing left"

step "sefalu-content-server: apt-get install $deb_server"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb_server" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get install"; }
dpkg -L sefalu-content-server >"$scratch/server.list"
unit=/lib/systemd/system/sefalu-content-server.service
[ -f "$unit" ] || unit=/usr/lib/systemd/system/sefalu-content-server.service

step "systemd-analyze verify $unit"
systemd-analyze verify "$unit" || fail "systemd-analyze verify"

step "the unit's command, as the unit's user"
user=$(sed -n 's/^User=//p' "$unit")
group=$(sed -n 's/^Group=//p' "$unit")
command=$(sed -n 's/^ExecStart=//p' "$unit")
environment=$(sed -n 's/^EnvironmentFile=-\{0,1\}//p' "$unit")
# systemd's substitution: ${NAME} as one word, $NAME split on white space. Port 0 instead of the
# configured one, so that the check never meets a server already running here.
declare -A values
while IFS='=' read -r name value; do
  [[ "$name" =~ ^[A-Z_]+$ ]] && values[$name]=$value
done < <(grep -v '^\s*#' "$environment")
values[PORT]=0
argv=()
for word in $command; do
  if [[ "$word" =~ ^\$\{([A-Z_]+)\}$ ]]; then argv+=("${values[${BASH_REMATCH[1]}]}")
  elif [[ "$word" =~ ^\$([A-Z_]+)$ ]]; then for w in ${values[${BASH_REMATCH[1]}]}; do argv+=("$w"); done
  else argv+=("$word"); fi
done
echo "${argv[*]}"
setpriv --reuid="$user" --regid="$group" --init-groups --no-new-privs -- "${argv[@]}" >"$scratch/server.log" 2>&1 &
pids+=($!)
server_pid=$!
line=$(timeout 30 grep -m1 -o 'http://[0-9.]*:[0-9]*' <(tail -n +1 -f "$scratch/server.log")) ||
  { cat "$scratch/server.log"; fail "the server did not start"; }
echo "listening on $line"
curl -fsS "$line/bibles.json" | jq -e 'type == "array"' >/dev/null || fail "bibles.json was not served"
echo "bibles.json served from $(sed -n 's/^CONTENT=//p' "$environment")"
[ "$(stat -c %U /var/lib/sefalu-content-server)" = "$user" ] || fail "the state directory is not $user's"
kill "$server_pid"; wait "$server_pid" 2>/dev/null || true

step "apt-get remove --purge sefalu-content-server"
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq sefalu-content-server >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get remove --purge"; }
# The system user stays, as Debian keeps system users; cleanup removes it.
check_purged sefalu-content-server "$scratch/server.list"
echo "nothing left"

printf '\ncheck-packages.sh: all checks passed (%s, %s)\n' "$(du -h "$deb_app" | cut -f1)" "$(du -h "$deb_server" | cut -f1)"
