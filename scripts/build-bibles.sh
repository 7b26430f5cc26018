#!/usr/bin/env bash
# Builds the Bible packs shipped with the app into OUTDIR/data/ (bible_en.db, bible_fr.db, …).
#
#   scripts/build-bibles.sh OUTDIR
#
# English comes from the SWORD module engWEB2015eb (Debian package sword-text-web). Each other
# language comes from bible-sources/<code>.osis.xml when the installation supplies that licensed
# text (the directory is not in git), else from specimen text laid out like the English pack.
# A pack is rebuilt only when it is missing, fails to verify with the current key, or when its
# inputs changed (source, module, tool binary, options): a stamp file beside it records them.
#
# Environment: SEFALU_BIBLE_PACK (the tool, default build/sefalu-bible-pack),
#              SEFALU_CONFIG (installation settings holding the Bible key; passed on as --config).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "Usage: $0 OUTDIR" >&2
  exit 2
fi

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
data="$1/data"
tool=${SEFALU_BIBLE_PACK:-$repo/build/sefalu-bible-pack}
sources="$repo/bible-sources"

config_args=()
if [ -n "${SEFALU_CONFIG:-}" ]; then
  config_args=(--config "$SEFALU_CONFIG")
fi

# The shipped packs, built in this order (specimen packs copy the English versification).
#   code | source | book names (en, fr or a SWORD locale file) | scope (all or nt) | language named in specimen text
packs=(
  "en|sword:engWEB2015eb|en|all|English"
  "fr|osis-or-specimen|fr|all|français"
  "bas|osis-or-specimen|fr|all|bassa"
  "fub|osis-or-specimen|fr|all|fulfulde"
  "bbj|osis-or-specimen|fr|nt|ghomala'"
)
versification_pack="$data/bible_en.db"

if [ ! -x "$tool" ]; then
  echo "error: $tool not found; build it (cmake --build build --target sefalu-bible-pack) or set SEFALU_BIBLE_PACK" >&2
  exit 1
fi
mkdir -p "$data"
tool_hash=$(sha256sum "$tool" | cut -d' ' -f1)

hash_of() { sha256sum "$1" | cut -d' ' -f1; }

# Identifies the installed version of a SWORD module by its configuration file.
sword_module_id() {
  local module=$1 dir conf
  for dir in "${SWORD_PATH:-}" "$HOME/.sword" /usr/share/sword; do
    [ -n "$dir" ] && [ -d "$dir/mods.d" ] || continue
    conf=$(grep -lis "^\[$module\]" "$dir"/mods.d/*.conf 2>/dev/null | head -n 1 || true)
    if [ -n "$conf" ]; then
      echo "$module $(hash_of "$conf")"
      return
    fi
  done
  echo "$module not-found"
}

source "$repo/scripts/lib/build-pack.sh"

start=$(date +%s%N)
for line in "${packs[@]}"; do
  IFS='|' read -r code source names scope language <<< "$line"
  scope_args=()
  if [ "$scope" = nt ]; then scope_args=(--nt-only); fi
  options="names=$names scope=$scope"

  case "$source" in
    sword:*)
      module=${source#sword:}
      build_pack "$data" "$code" "source=$(sword_module_id "$module")"$'\n'"$options" \
        from-sword "$module" OUT --names "$names" "${scope_args[@]}"
      ;;
    osis-or-specimen)
      osis="$sources/$code.osis.xml"
      if [ -f "$osis" ]; then
        build_pack "$data" "$code" "source=osis $(hash_of "$osis")"$'\n'"$options" \
          from-osis "$osis" OUT --names "$names" "${scope_args[@]}"
      else
        build_pack "$data" "$code" "source=specimen $(hash_of "$versification_pack")"$'\n'"$options language=$language" \
          specimen OUT --versification "$versification_pack" --names "$names" --language-name "$language" \
          "${scope_args[@]}"
      fi
      ;;
    *)
      echo "error: unknown source $source for $code" >&2
      exit 1
      ;;
  esac
done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
printf 'Bible packs ready in %s (%d.%03d s)\n' "$data" $((elapsed_ms / 1000)) $((elapsed_ms % 1000))
