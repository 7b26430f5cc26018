#!/usr/bin/env bash
# Lays out the C++ with .clang-format, and the QML with .qmlformat.ini where the installed
# qmlformat keeps our files whole (Qt 6.4's drops the value of "pragma ComponentBehavior").
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
qmlformat=/usr/lib/qt6/bin/qmlformat
version=$("$qmlformat" --version 2>/dev/null | grep -o '[0-9]\+\.[0-9]\+' | head -n 1 || true)
case "$version" in
  6.[0-4]|"") echo "qmlformat $version: QML left as it is." ;;
  *) git ls-files '*.qml' | xargs "$qmlformat" -i ;;
esac
