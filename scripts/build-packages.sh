#!/usr/bin/env bash
# Builds the Debian 12 packages of Sefalu into build/packages/, from the files of this
# checkout (a clean clone needs nothing else), with debhelper (debian/):
#
#   scripts/build-packages.sh [--installation FILE]
#
#   sefalu_VERSION_ARCH.deb                  the app, sefalu-cli, the Bible packs, /etc/xdg/sefalu/installation.ini
#   sefalu-content-server_VERSION_ARCH.deb   the server, sefalu-bible-pack, the systemd unit
#   *-dbgsym_*.deb                           the debug symbols of each, kept apart
#   lintian.txt                              what lintian says of them (the build fails on an error)
#
# --installation FILE: the installation settings the packages are built for (content server,
# Bible key, support number): the packs are encrypted with its key and the file is shipped as
# /etc/xdg/sefalu/installation.ini. Without it, build/packages/installation.ini is used, written
# once with a fresh key like set-up does (keep it: packages built later then read the same packs).
# Bible texts supplied in bible-sources/ (see docs/bible-packs.md) go into the packs.
#
# Environment: SEFALU_JOBS (parallel jobs, default 6).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out="$repo/build/packages"
installation=""
while [ $# -gt 0 ]; do
  case "$1" in
    --installation) installation="$(realpath "$2")"; shift ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-packages.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# What the build needs (Qt, SQLCipher 4 from backports, the SWORD module of the English pack…),
# then the packaging tools.
"$repo/scripts/install-deps.sh"
missing=()
for p in debhelper lintian help2man fakeroot dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$out"
if [ -z "$installation" ]; then
  installation="$out/installation.ini"
  SEFALU_CONFIG="$installation" "$repo/scripts/write-installation-settings.sh"
fi
if [ ! -r "$installation" ]; then
  echo "build-packages.sh: cannot read the installation settings $installation" >&2
  exit 1
fi

version=$(cd "$repo" && dpkg-parsechangelog -S Version)
work="$out/work"
src="$work/sefalu-$version"
# One package build tree at a time, removed on every way out.
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$src"
# The tracked files (and new ones not ignored), plus the licensed texts the publisher supplies.
(cd "$repo" && git ls-files -z --cached --others --exclude-standard |
   tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$src"
if [ -d "$repo/bible-sources" ]; then cp -a "$repo/bible-sources" "$src/"; fi

# debhelper gives the build a home of its own: ccache is pointed at the caller's cache.
if command -v ccache >/dev/null; then export CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}"; fi
rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo "$out"/lintian.txt
(cd "$src" && SEFALU_INSTALLATION="$installation" dpkg-buildpackage -b -uc -us -j"${SEFALU_JOBS:-6}")
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"

changes=$(ls "$out"/*.changes)
status=0
lintian --info "$changes" >"$out/lintian.txt" 2>&1 || status=$?
cat "$out/lintian.txt"
if grep -q '^E: ' "$out/lintian.txt"; then
  echo "build-packages.sh: lintian reports errors" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "build-packages.sh: lintian failed ($status)" >&2
  exit 1
fi
ls -l "$out"/*.deb
