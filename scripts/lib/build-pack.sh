# Sourced by the scripts that build Bible packs. Expects: $tool (the pack tool), $tool_hash
# (its sha256) and the array config_args (--config FILE, or empty).

# Builds one pack unless its stamp matches and it verifies with the current key.
# Arguments: output directory, code, stamp inputs, then the tool's command line with OUT
# standing for the pack's path.
build_pack() {
  local dir=$1 code=$2 inputs=$3
  shift 3
  local pack="$dir/bible_$code.db"
  local stamp="$dir/.bible_$code.db.stamp"
  local expected counts
  expected=$(printf 'tool=%s\n%s\n' "$tool_hash" "$inputs")

  if [ -f "$pack" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expected" ] \
     && counts=$("$tool" verify "$pack" "${config_args[@]}" 2>/dev/null); then
    echo "bible_$code.db: up to date ($counts)"
    return
  fi

  local args=() arg
  for arg in "$@"; do
    if [ "$arg" = OUT ]; then args+=("$pack"); else args+=("$arg"); fi
  done
  echo "bible_$code.db: building ($1)"
  rm -f "$stamp"
  "$tool" "${args[@]}" "${config_args[@]}"
  printf '%s\n' "$expected" > "$stamp"
}
