#!/usr/bin/env bash
# Installs everything Sefalu needs to build, test and run on Debian 12 (bookworm).
# Quick when everything is already there: it only calls apt when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n qt6-svg-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-dialogs qml6-module-qtqml-models
  qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qt-labs-folderlistmodel
  qcoro-qt6-dev libmpv-dev nlohmann-json3-dev libmicrohttpd-dev libsqlite3-dev libpq-dev postgresql
  libsqlcipher-dev sqlcipher libfreetype-dev
  fonts-material-design-icons-iconfont
  sword-text-web sword-text-sparv libsword-utils libsword-common
  xvfb xauth desktop-file-utils appstream
  tzdata dbus-daemon
  espeak-ng opus-tools jq
)
backports=(libsqlcipher-dev sqlcipher libsqlcipher1)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# SQLCipher 4 is needed: bookworm's own 3.4 cannot read our packs.
sqlcipher_version=$(dpkg-query -W -f='${Version}' libsqlcipher-dev 2>/dev/null || true)
case "$sqlcipher_version" in 4.*) ;; *) missing+=(libsqlcipher-dev) ;; esac

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if ! grep -rqs "bookworm-backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "deb http://deb.debian.org/debian bookworm-backports main" | $sudo tee /etc/apt/sources.list.d/bookworm-backports.list >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
pinned=()
for p in "${backports[@]}"; do pinned+=("$p/bookworm-backports"); done
$sudo apt-get install -y -qq --no-install-recommends "${packages[@]}" "${pinned[@]}"
