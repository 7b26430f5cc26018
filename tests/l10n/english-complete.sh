#!/bin/sh
# Every interface text of the sources has its English translation. lupdate, run over the
# sources on a copy of the English file, adds the texts that file lacks as unfinished ones.
# The list of sources comes from the build's configuration: the project description Qt's
# lupdate target would write, written here into a temporary directory.
#
#   english-complete.sh CMAKE GENERATE_SCRIPT PROJECT_CMAKE LUPDATE sefalu_en.ts
set -eu
cmake=$1
generate=$2
project_cmake=$3
lupdate=$4
ts=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" -DIN_FILE="$project_cmake" -DOUT_FILE="$work/project.json" -P "$generate"
cp "$ts" "$work/en.ts"
"$lupdate" -silent -project "$work/project.json" -no-obsolete -locations none -ts "$work/en.ts" >/dev/null
if grep -B3 'type="unfinished"' "$work/en.ts"; then
  echo "Texts above have no English translation: run the update_translations target, then translate them in $ts" >&2
  exit 1
fi
