#!/usr/bin/env bash
# layers.sh TREE_DIR BELOW LAYER...: every folder of the tree (engine/ or game/) includes only
# folders of its own tree named before it in LAYER (lowest first) and whole trees named in BELOW
# (a space-separated list, "-" for none: the engine stands on nothing of ours, the game on the
# engine); never the files at the tree's top (the engine's registration, the game's composition)
# and never a tree above it. A folder missing from LAYER fails too, so a new one is given its place.
set -euo pipefail
root="$1"
tree="$(basename "$root")"
read -r -a below <<<"${2/#-/}"
shift 2
declare -A rank
i=0
for layer in "$@"; do
  rank[$layer]=$i
  i=$((i + 1))
done
bad=0
for dir in "$root"/*/; do
  folder="$(basename "$dir")"
  if [[ -z "${rank[$folder]+set}" ]]; then
    echo "FAIL: $tree/$folder has no place in the layers of $tree/" >&2
    bad=1
    continue
  fi
  while IFS= read -r hit; do
    file="${hit%%:*}"
    target="$(sed -E 's|.*#include "([^"]*)".*|\1|' <<<"$hit")"
    allowed=0
    for other in "${below[@]}"; do [[ "$target" == "$other"/* ]] && allowed=1; done
    if [[ "$target" =~ ^$tree/([a-z]+)/ ]]; then
      to="${BASH_REMATCH[1]}"
      [[ "$to" == "$folder" ]] && allowed=1
      if [[ -n "${rank[$to]+set}" && ${rank[$to]} -lt ${rank[$folder]} ]]; then allowed=1; fi
    fi
    ((allowed)) && continue
    echo "FAIL: ${file#"$root"/} ($tree/$folder) includes $target" >&2
    bad=1
  done < <(grep -rHE '^\s*#\s*include\s*"(engine|game|app)/' "$dir" || true)
done
exit $bad
