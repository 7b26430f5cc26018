#!/usr/bin/env bash
# Lays out the C++ with .clang-format, and the QML with .qmlformat.ini where the installed
# qmlformat keeps our files whole (Qt 6.4's drops the value of "pragma ComponentBehavior").
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; fails and names the files that have drifted
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--check" ]; then
  derives=()
  while IFS= read -r -d '' fichier; do
    if ! clang-format --dry-run --Werror "$fichier" >/dev/null 2>&1; then
      derives+=("$fichier")
    fi
  done < <(git ls-files -z '*.cpp' '*.h')
  if [ ${#derives[@]} -gt 0 ]; then
    echo "Not laid out as .clang-format says (run scripts/format.sh):" >&2
    printf '  %s\n' "${derives[@]}" >&2
    exit 1
  fi
  echo "Layout: every C++ file as .clang-format says."
  exit 0
fi

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
qmlformat=/usr/lib/qt6/bin/qmlformat
version=$("$qmlformat" --version 2>/dev/null | grep -o '[0-9]\+\.[0-9]\+' | head -n 1 || true)
case "$version" in
  6.[0-4]|"") echo "qmlformat $version: QML left as it is." ;;
  *) git ls-files '*.qml' | xargs "$qmlformat" -i ;;
esac
