#!/usr/bin/env bash
# Writes the installation settings (content server, Bible key, support number, notification ids)
# unless they already exist. The Bible key is generated here, never printed, and the file is
# readable by its owner only.
set -euo pipefail

config="${SEFALU_CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/sefalu/installation.ini}"

if [ -f "$config" ]; then
  chmod 600 "$config"
  exit 0
fi

mkdir -p "$(dirname "$config")"
umask 077
# tr is cut off by head on purpose: its SIGPIPE is not a failure here.
key=$(set +o pipefail; LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 48)
if [ ${#key} -ne 48 ]; then
  echo "Could not generate the Bible key" >&2
  exit 1
fi
activator=$(cat /proc/sys/kernel/random/uuid)
tmp="$config.tmp.$$"
cat >"$tmp" <<INI
; Settings of this Sefalu installation (not of the reader). Keep this file private:
; the Bible packs of this installation are encrypted with the key below.
[server]
; Content server: https in a real installation; plain http only on this machine.
base_url=${SEFALU_SERVER_URL:-http://127.0.0.1:8765}

[bible]
key=$key

[support]
; WhatsApp support number, international form, digits only.
whatsapp=${SEFALU_WHATSAPP:-237600000000}

[notifications]
app_id=org.sefalu.Sefalu
activator=$activator
INI
mv "$tmp" "$config"
echo "Wrote installation settings to $config"
