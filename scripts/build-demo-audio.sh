#!/usr/bin/env bash
# Builds the demo chapter audio of a content directory for sefalu-content-server:
#
#   scripts/build-demo-audio.sh OUTDIR
#
#   OUTDIR/audio/<code>/<abbr>/<chapter>.opus   one file per chapter, the path the app asks for
#   OUTDIR/audio/<code>/<abbr>/<chapter>.json   where each verse starts in it:
#                                               {"version": 1, "versets": [{"verset": 1, "debut_ms": 0}, …]}
#
# for whole books: Ruth, Jonah, Philippians and John of the shipped English pack (en) and John
# of the Spanish pack of OUTDIR/bibles (es). The audio is synthetic speech (espeak-ng) of the
# packs' own verse texts, read through sefalu-cli: "<book name> <chapter>." then each verse.
# Each of these is spoken on its own and its length measured (samples of its WAV), so the
# timings say where each verse starts; the pieces are joined and encoded once. It is Opus,
# mono, 24 kb/s tuned for speech (opusenc). Chapters are made in parallel, one job per
# processor; each is written to "<chapter>.opus.tmp" (and ".json.tmp") and moved into place
# when whole.
#
# A book is rebuilt only when a chapter is missing or its inputs changed: a hidden stamp file
# in its folder, which the server never publishes, records the hash of the text read aloud,
# the versions of espeak-ng and opusenc, and this script's hash. The text, not the pack file:
# the set-up rebuilds and re-encrypts the packs, so their bytes change when their text does not.
#
# Environment: SEFALU_CLI (default build/sefalu-cli),
#              SEFALU_ASSETS_ROOT (the folder holding assets/data/bible_en.db, default build),
#              SEFALU_CONFIG (installation settings, read by sefalu-cli).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "Usage: $0 OUTDIR" >&2
  exit 2
fi

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$1"
cli=${SEFALU_CLI:-$repo/build/sefalu-cli}
assets_root=${SEFALU_ASSETS_ROOT:-$repo/build}
# Language code and canonical book id of each book: the name, abbreviation and chapter count
# come from the pack itself.
books=("en 8" "en 32" "en 50" "en 43" "es 43")

if [ ! -x "$cli" ]; then
  echo "error: $cli not found; build it (cmake --build build --target sefalu-cli) or set SEFALU_CLI" >&2
  exit 1
fi
for program in espeak-ng opusenc jq; do
  if ! command -v "$program" >/dev/null; then
    echo "error: $program not found (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

pack_of() {
  case "$1" in
    en) echo "$assets_root/assets/data/bible_en.db" ;;
    *) echo "$out/bibles/bible_$1.db" ;;
  esac
}
for entry in "${books[@]}"; do
  pack=$(pack_of "${entry%% *}")
  if [ ! -f "$pack" ]; then
    echo "error: $pack not found (scripts/build-bibles.sh and scripts/build-demo-content.sh build the packs)" >&2
    exit 1
  fi
done

# A throw-away data directory: the CLI copies the shipped English pack there itself, and
# opens a downloaded language from there (read-write, so a copy, never the served pack).
work=$(mktemp -d)
# Whatever stops the run, no half-written chapter stays behind.
trap 'rm -rf "$work"; rm -f "$out"/audio/*/*/*.opus.tmp "$out"/audio/*/*/*.json.tmp' EXIT
data="$work/data"
mkdir -p "$data"
export SEFALU_ASSETS_ROOT="$assets_root"
unset SEFALU_DATA_DIR

hash_of() { sha256sum "$1" | cut -d' ' -f1; }
tools=$(printf 'espeak-ng=%s\nopusenc=%s\nscript=%s\n' "$(espeak-ng --version | head -n 1)" \
  "$(opusenc --version | head -n 1)" "$(hash_of "${BASH_SOURCE[0]}")")

# One chapter's text, as it is read aloud: "<book name> <chapter>." then each verse, one a
# line; beside it ("<text>.versets") the verse number of each of those lines.
write_text() {
  set -euo pipefail
  local code=$1 id=$2 name=$3 chapter=$4 text=$5
  "$cli" --data-dir "$data" chapter "$code" "$id" "$chapter" \
    | jq -r '.[] | [.verset, (.texte | gsub("[\\r\\n]+"; " "))] | @tsv' > "$text.tsv"
  {
    printf '%s %s.\n' "$name" "$chapter"
    cut -f2- "$text.tsv"
  } > "$text.part"
  cut -f1 "$text.tsv" > "$text.versets"
  if [ "$(wc -l < "$text.part")" -lt 2 ]; then
    echo "error: no verses for $code $name $chapter" >&2
    return 1
  fi
  mv "$text.part" "$text"
}

# One chapter: each line spoken to its own WAV (mono 16-bit, espeak-ng's 44-byte header), the
# samples joined, encoded to .tmp with the timings beside, then both moved into place.
speak_chapter() {
  set -euo pipefail
  local code=$1 abbr=$2 name=$3 chapter=$4
  local text="$work/text_${code}_${abbr}_$chapter"
  local final="$out/audio/$code/$abbr/$chapter.opus"
  local timings="$out/audio/$code/$abbr/$chapter.json"
  local pieces="$work/pcm_${code}_${abbr}_$chapter"
  mkdir -p "$pieces"
  local rate=0 samples=0 line=0 verse entries=""
  local -a verses
  mapfile -t verses < "$text.versets"
  : > "$pieces/all.raw"
  while IFS= read -r sentence || [ -n "$sentence" ]; do
    printf '%s\n' "$sentence" | espeak-ng -v "$code" --stdin -w "$pieces/line.wav"
    if [ "$rate" -eq 0 ]; then
      rate=$(od -An -t u4 -j 24 -N 4 "$pieces/line.wav" | tr -d ' ')
    fi
    # Line 0 is the title; line n is the pack's n-th verse, which starts here.
    if [ "$line" -gt 0 ]; then
      verse=${verses[$((line - 1))]}
      entries+="${entries:+, }{\"verset\": $verse, \"debut_ms\": $((samples * 1000 / rate))}"
    fi
    tail -c +45 "$pieces/line.wav" >> "$pieces/all.raw"
    samples=$(( $(stat -c %s "$pieces/all.raw") / 2 ))
    line=$((line + 1))
  done < "$text"
  if ! opusenc --quiet --raw --raw-bits 16 --raw-rate "$rate" --raw-chan 1 --bitrate 24 --speech \
         --title "$name $chapter" --artist "Sefalu demo (synthetic speech)" "$pieces/all.raw" "$final.tmp"; then
    rm -f "$final.tmp"
    echo "error: could not make $final" >&2
    return 1
  fi
  printf '{"version": 1, "versets": [%s]}\n' "$entries" > "$timings.tmp"
  rm -rf "$pieces"
  mv -f "$timings.tmp" "$timings"
  mv -f "$final.tmp" "$final"
  echo "  audio/$code/$abbr/$chapter.opus (+ .json)"
}
export -f write_text speak_chapter
export out work data cli

# The books' names, abbreviations and chapter counts, then every chapter's text.
declare -A listed
entries=()
texts="$work/texts"
: > "$texts"
for entry in "${books[@]}"; do
  code=${entry%% *}
  id=${entry##* }
  pack=$(pack_of "$code")
  if [ -z "${listed[$code]:-}" ]; then
    if [ "$code" != en ]; then cp "$pack" "$data/bible_$code.db"; fi
    "$cli" --data-dir "$data" books "$code" > "$work/books_$code.json"
    listed[$code]=1
  fi
  book=$(jq -r --argjson id "$id" '.[] | select(.id == $id) | [.abreviation, .nbChapitres, .nom] | @tsv' \
    "$work/books_$code.json")
  if [ -z "$book" ]; then
    echo "error: book $id not found in $pack" >&2
    exit 1
  fi
  IFS=$'\t' read -r abbr chapters name <<< "$book"
  # The abbreviation becomes a folder name: only what a pack's abbreviations are made of.
  if ! [[ $abbr =~ ^[a-z0-9]+$ && $chapters =~ ^[1-9][0-9]*$ ]]; then
    echo "error: unexpected abbreviation \"$abbr\" or chapter count \"$chapters\" of book $id in $pack" >&2
    exit 1
  fi
  entries+=("$code"$'\t'"$abbr"$'\t'"$chapters"$'\t'"$name")
  for ((chapter = 1; chapter <= chapters; chapter++)); do
    printf '%s\0' "$code" "$id" "$name" "$chapter" "$work/text_${code}_${abbr}_$chapter" >> "$texts"
  done
done
if ! xargs -0 -n 5 -P "$(nproc)" bash -c 'write_text "$@"' _ < "$texts"; then
  echo "error: could not read the books' texts" >&2
  exit 1
fi

jobs="$work/jobs"
: > "$jobs"
rebuilt=()
count=0
for entry in "${entries[@]}"; do
  IFS=$'\t' read -r code abbr chapters name <<< "$entry"
  dir="$out/audio/$code/$abbr"
  label="$name, $chapters chapter$([ "$chapters" -eq 1 ] || echo s)"
  stamp="$dir/.stamp"
  spoken=$(for ((chapter = 1; chapter <= chapters; chapter++)); do
    cat "$work/text_${code}_${abbr}_$chapter"
  done | sha256sum | cut -d' ' -f1)
  expected=$(printf 'text=%s\n%s' "$spoken" "$tools")
  complete=yes
  for ((chapter = 1; chapter <= chapters; chapter++)); do
    if [ ! -s "$dir/$chapter.opus" ] || [ ! -s "$dir/$chapter.json" ]; then complete=no; break; fi
  done
  if [ $complete = yes ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expected" ]; then
    echo "audio/$code/$abbr ($label): up to date"
    continue
  fi
  echo "audio/$code/$abbr ($label): building"
  mkdir -p "$dir"
  rm -f "$stamp"
  printf '%s\n' "$expected" > "$work/stamp_${code}_$abbr"
  rebuilt+=("$code $abbr")
  for ((chapter = 1; chapter <= chapters; chapter++)); do
    printf '%s\0' "$code" "$abbr" "$name" "$chapter" >> "$jobs"
    count=$((count + 1))
  done
done

if [ ${#rebuilt[@]} -eq 0 ]; then
  exit 0
fi

start=$SECONDS
if ! xargs -0 -n 4 -P "$(nproc)" bash -c 'speak_chapter "$@"' _ < "$jobs"; then
  echo "error: demo audio incomplete" >&2
  exit 1
fi
for book in "${rebuilt[@]}"; do
  code=${book% *}
  abbr=${book#* }
  mv "$work/stamp_${code}_$abbr" "$out/audio/$code/$abbr/.stamp"
done
echo "Demo audio: $count chapters in $((SECONDS - start)) s"
