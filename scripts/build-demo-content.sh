#!/usr/bin/env bash
# Builds a demo content directory for sefalu-content-server:
#
#   scripts/build-demo-content.sh OUTDIR
#
#   OUTDIR/bibles.json           the catalogue of downloadable Bible languages
#   OUTDIR/bibles/bible_es.db    Spanish, Reina-Valera 1909 (public domain), from the SWORD module
#                                spaRV1909eb (Debian package sword-text-sparv), Spanish book names
#   OUTDIR/bibles/bible_qaa.db   a New Testament of demonstration text under the code "qaa"
#                                (reserved for local use): its catalogue entry has no "label" and
#                                "seulement_nt": true, the optional keys of the format
#   OUTDIR/traites/traites.json  the list of tracts and books (French and English), and their PDF files
#   OUTDIR/plaquettes/           the 121 daily pictures, plaquette_001.jpg … plaquette_121.jpg
#   OUTDIR/audio/                chapter audio of a few whole books, synthetic speech of the packs'
#                                own verses (scripts/build-demo-audio.sh, which says which)
#   OUTDIR/audio/<code>/index.json  per language, the chapters that have audio with their sizes
#                                and SHA-256 (sefalu-audio-index)
#   OUTDIR/version.json          the versions the app's update check compares: "version_app" is this
#                                build's version (so the demo announces no new app), "url_apk" a
#                                release page placeholder on this server (OUTDIR/releases/), and
#                                "version_contenu" the demo content's version. The app never stores a
#                                content version, so every check against the demo reports new content.
#
# The packs are encrypted with the Bible key of the installation settings, like the shipped ones.
# Each "db_url" is the server's base URL from those settings ([server] base_url, default
# http://127.0.0.1:8765) followed by the pack's path; each "taille_mb" is its true size in MiB.
# A pack is rebuilt only when it is missing, fails to verify, or its inputs changed (a hidden
# stamp file beside it, which the server never publishes, records them).
#
# The documents and pictures come from sefalu-demo-content, rerun only when it or the base URL changed.
# The audio is remade book by book, only where its inputs changed (see build-demo-audio.sh).
#
# Environment: SEFALU_BIBLE_PACK (the tool, default build/sefalu-bible-pack),
#              SEFALU_DEMO_CONTENT (the document and picture tool, default build/sefalu-demo-content),
#              SEFALU_AUDIO_INDEX (writes the audio indexes, default build/sefalu-audio-index),
#              SEFALU_CLI (reads the verses for the audio, default build/sefalu-cli),
#              SEFALU_APP (gives the build's version, default build/sefalu; else CMakeLists.txt),
#              SEFALU_DEMO_CONTENT_VERSION (the demo content's version, default "demo-1"),
#              SEFALU_CONFIG (installation settings, default ~/.config/sefalu/installation.ini).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "Usage: $0 OUTDIR" >&2
  exit 2
fi

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$1"
bibles="$out/bibles"
tool=${SEFALU_BIBLE_PACK:-$repo/build/sefalu-bible-pack}
demo_tool=${SEFALU_DEMO_CONTENT:-$repo/build/sefalu-demo-content}
index_tool=${SEFALU_AUDIO_INDEX:-$repo/build/sefalu-audio-index}
config=${SEFALU_CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/sefalu/installation.ini}
spanish_names=/usr/share/sword/locales.d/es-utf8.conf
module=spaRV1909eb

if [ ! -x "$tool" ]; then
  echo "error: $tool not found; build it (cmake --build build --target sefalu-bible-pack) or set SEFALU_BIBLE_PACK" >&2
  exit 1
fi
if [ ! -x "$demo_tool" ]; then
  echo "error: $demo_tool not found; build it (cmake --build build --target sefalu-demo-content) or set SEFALU_DEMO_CONTENT" >&2
  exit 1
fi
if [ ! -x "$index_tool" ]; then
  echo "error: $index_tool not found; build it (cmake --build build --target sefalu-audio-index) or set SEFALU_AUDIO_INDEX" >&2
  exit 1
fi
if [ ! -f "$config" ]; then
  echo "error: no installation settings at $config (scripts/write-installation-settings.sh writes them)" >&2
  exit 1
fi
if [ ! -f "$spanish_names" ]; then
  echo "error: $spanish_names not found (Debian package libsword-common)" >&2
  exit 1
fi
config_args=(--config "$config")

# Only [server] base_url is read from the settings: nothing else of that file is ever printed.
base_url=$(awk '
  /^[ \t]*\[/ { in_server = ($0 ~ /^[ \t]*\[server\][ \t\r]*$/); next }
  in_server && /^[ \t]*base_url[ \t]*=/ {
    sub(/^[^=]*=[ \t]*/, ""); sub(/[ \t\r]+$/, ""); gsub(/^"|"$/, ""); print; exit
  }' "$config")
base_url=${base_url:-http://127.0.0.1:8765}
base_url=${base_url%/}
case "$base_url" in
  http://* | https://*) ;;
  *)
    echo "error: [server] base_url in $config is not an http(s) URL" >&2
    exit 1
    ;;
esac

mkdir -p "$bibles"
tool_hash=$(sha256sum "$tool" | cut -d' ' -f1)
hash_of() { sha256sum "$1" | cut -d' ' -f1; }

module_conf=$(grep -lis "^\[$module\]" /usr/share/sword/mods.d/*.conf "$HOME"/.sword/mods.d/*.conf 2>/dev/null | head -n 1 || true)
if [ -z "$module_conf" ]; then
  echo "error: SWORD module $module not installed (Debian package sword-text-sparv)" >&2
  exit 1
fi

source "$repo/scripts/lib/build-pack.sh"

build_pack "$bibles" es "source=$module $(hash_of "$module_conf")"$'\n'"names=$(hash_of "$spanish_names")" \
  from-sword "$module" OUT --names "$spanish_names"
build_pack "$bibles" qaa "source=specimen $(hash_of "$bibles/bible_es.db")"$'\n'"scope=nt" \
  specimen OUT --versification "$bibles/bible_es.db" --nt-only

json_string() {
  local text=$1
  text=${text//\\/\\\\}
  text=${text//\"/\\\"}
  printf '"%s"' "$text"
}

size_mb() {
  local bytes
  bytes=$(stat -c %s "$1")
  awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 1048576 }'
}

catalogue_entry() {
  local code=$1 label=$2 nom=$3 nt_only=$4
  printf '  {"code": %s, ' "$(json_string "$code")"
  if [ -n "$label" ]; then printf '"label": %s, ' "$(json_string "$label")"; fi
  printf '"nom": %s, "seulement_nt": %s, "db_url": %s, "taille_mb": %s}' \
    "$(json_string "$nom")" "$nt_only" "$(json_string "$base_url/bibles/bible_$code.db")" \
    "$(size_mb "$bibles/bible_$code.db")"
}

catalogue="$out/bibles.json"
tmp="$out/.bibles.json.tmp.$$"
{
  echo "["
  catalogue_entry es ES "Español" false
  echo ","
  catalogue_entry qaa "" "Démonstration (Nouveau Testament)" true
  echo
  echo "]"
} > "$tmp"
if cmp -s "$tmp" "$catalogue"; then
  rm -f "$tmp"
else
  mv "$tmp" "$catalogue"
fi
demo_stamp="$out/.demo-documents.stamp"
demo_expected=$(printf 'tool=%s\nbase_url=%s\n' "$(hash_of "$demo_tool")" "$base_url")
if [ -f "$out/traites/traites.json" ] && [ -f "$out/plaquettes/plaquette_121.jpg" ] && [ -f "$demo_stamp" ] \
   && [ "$(cat "$demo_stamp")" = "$demo_expected" ]; then
  echo "tracts, books and daily pictures: up to date"
else
  echo "tracts, books and daily pictures: building"
  rm -f "$demo_stamp"
  "$demo_tool" "$out" "$base_url"
  printf '%s\n' "$demo_expected" > "$demo_stamp"
fi
SEFALU_CONFIG="$config" "$repo/scripts/build-demo-audio.sh" "$out"
# Which chapters have audio, with their sizes and digests (audio/<code>/index.json).
"$index_tool" "$out"

# The versions of the update check, and the page its "url_apk" points at.
app=${SEFALU_APP:-$repo/build/sefalu}
version_app=""
if [ -x "$app" ]; then
  version_app=$("$app" --version 2>/dev/null | awk 'NR == 1 { print $NF }' || true)
fi
if [ -z "$version_app" ]; then
  version_app=$(sed -n 's/^project(Sefalu VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt" | head -n 1)
fi
version_contenu=${SEFALU_DEMO_CONTENT_VERSION:-demo-1}
mkdir -p "$out/releases"
release_page="$out/releases/sefalu-$version_app.html"
tmp="$out/.release.html.tmp.$$"
cat > "$tmp" <<HTML
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Sefalu $version_app</title></head>
<body><h1>Sefalu $version_app</h1>
<p>This page stands for the release page of an installation: a real installation publishes its own
packages and its own <code>version.json</code> on its content server (see docs/content-server.md).</p></body></html>
HTML
if cmp -s "$tmp" "$release_page"; then rm -f "$tmp"; else mv "$tmp" "$release_page"; fi
tmp="$out/.version.json.tmp.$$"
printf '{"version_app": %s, "url_apk": %s, "version_contenu": %s}\n' "$(json_string "$version_app")" \
  "$(json_string "$base_url/releases/sefalu-$version_app.html")" "$(json_string "$version_contenu")" > "$tmp"
if cmp -s "$tmp" "$out/version.json"; then rm -f "$tmp"; else mv "$tmp" "$out/version.json"; fi
echo "version.json: app $version_app, content $version_contenu"
echo "Demo content ready in $out (packs for $base_url)"
