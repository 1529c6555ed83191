#!/usr/bin/env bash
# engine_layers.sh ENGINE_DIR LAYER...: every folder of the engine includes only folders named
# before it in LAYER (lowest first), never the files at the engine's top and never game or app
# code; a folder missing from LAYER fails too, so a new one is given its place.
set -euo pipefail
engine="$1"
shift
declare -A rank
i=0
for layer in "$@"; do
  rank[$layer]=$i
  i=$((i + 1))
done
bad=0
for dir in "$engine"/*/; do
  folder="$(basename "$dir")"
  if [[ -z "${rank[$folder]+set}" ]]; then
    echo "FAIL: engine/$folder has no place in the engine's layers" >&2
    bad=1
    continue
  fi
  while IFS= read -r hit; do
    file="${hit%%:*}"
    target="$(sed -E 's|.*#include "([^"]*)".*|\1|' <<<"$hit")"
    if [[ "$target" =~ ^engine/([a-z]+)/ ]]; then
      to="${BASH_REMATCH[1]}"
      [[ "$to" == "$folder" ]] && continue
      if [[ -n "${rank[$to]+set}" && ${rank[$to]} -lt ${rank[$folder]} ]]; then continue; fi
    fi
    echo "FAIL: ${file#"$engine"/} (engine/$folder) includes $target" >&2
    bad=1
  done < <(grep -rHE '^\s*#\s*include\s*"(engine|game|app)/' "$dir" || true)
done
exit $bad
