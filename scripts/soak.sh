#!/usr/bin/env bash
# scripts/soak.sh [GAME_SECONDS [PAWSTORM [ASSETS]]]: the bot plays run after run headless for
# GAME_SECONDS of game time (default 3600) at the fastest headless speed, buying between runs,
# then checks the report and prints its figures:
#   - resident memory flat from the second run on: every run's peak_rss_mb within 5 % of the
#     second run's (the first run fills pools, caches and glyph atlases)
#   - no log line repeated without bound: in every run each line is written at most 200 times,
#     but for the two the game writes once per foe or projectile recycled far from the hero
#     ("Far Enqueue", "Far Enqueue Weapon")
#   - frame_ms.max reported; all seven firing weapons dealt damage in some run
#   - from 1800 s on, also chests opened, relics picked up, passive items taken, upgrades bought
# Below 600 s (the short form, a test) the hero falls (the developer key F1) every third of
# GAME_SECONDS, so it holds three runs, and every run starts with the seven weapons (--equip).
# Exits 1 when a criterion fails. PAWSTORM defaults to the release build (built when missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-3600}"
pawstorm="${2:-}"
assets="${3:-$root/assets}"
if [[ -z "$pawstorm" ]]; then
  pawstorm="$("$root/scripts/build.sh" release pawstorm)/pawstorm"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
flags=(--headless --bot --runs 1000000 --seconds "$seconds" --seed "${SOAK_SEED:-1}"
       --assets "$assets" --data-dir "$work/data" --report "$work/report.json" --log "$work/log")
firing='["Sword","Spinner","Helix","Boomerang","Blaze","Coin","PixelMissile"]'
long=$(( ${seconds%.*} >= 1800 ))
if (( ${seconds%.*} < 600 )); then
  every=$(( ${seconds%.*} / 3 > 10 ? ${seconds%.*} / 3 : 10 ))
  for ((t = every; t < ${seconds%.*} + 2 * every; t += every)); do echo "$t key F1"; done \
    >"$work/falls.txt"
  flags+=(--dev --equip "$(jq -r 'join(",")' <<<"$firing")" --script "$work/falls.txt")
fi
start=$(date +%s.%N)
"$pawstorm" "${flags[@]}" 2>"$work/stderr" || { tail -5 "$work/stderr" >&2; echo "FAIL: exit $?" >&2; exit 1; }
wall=$(echo "$(date +%s.%N) - $start" | bc)
report="$work/report.json"

jq -r --arg wall "$wall" '
  "game seconds \(.game_seconds | floor), wall seconds \($wall | tonumber * 10 | round / 10), " +
  "frames \(.frames), frame_ms.max \(.frame_ms.max), p99 \(.frame_ms.p99), runs \(.runs | length)",
  (.runs | to_entries[] | .key as $i | .value |
    "run \($i + 1): died \(.time_of_death // "-" | if type == "number" then floor else . end) s, " +
    "peak_rss_mb \(.peak_rss_mb * 10 | round / 10), rss_mb \(.rss_mb * 10 | round / 10), " +
    "log \(.log_lines) lines (\(.log_distinct_lines) distinct), most: " +
    ([.log_most_repeated[] | "\"\(.line)\" x\(.count)"] | join(", ")) +
    ", chests \(.chests_opened), relics \(.relics | length), weapons \(.weapons | keys | join(" "))")' \
  "$report"

fail=0
check() {  # check NAME JQ-EXPRESSION
  if jq -e --argjson firing "$firing" "$2" "$report" >/dev/null; then
    echo "ok:   $1"
  else
    echo "FAIL: $1"
    fail=1
  fi
}
check "at least two runs" '(.runs | length) >= 2'
check "peak memory within 5 % of the second run's in every later run" \
  '.runs[1].peak_rss_mb as $base | [.runs[1:][] | .peak_rss_mb <= $base * 1.05] | all'
check "no log line over 200 times in a run (but the two recycling lines)" \
  '[.runs[].log_most_repeated[] | select(.line != "Far Enqueue" and .line != "Far Enqueue Weapon")
    | .count <= 200] | all'
check "frame_ms.max reported" '.frame_ms.max | type == "number" and . > 0'
check "every firing weapon dealt damage" \
  '[.runs[].damage_by_weapon | to_entries[] | select(.value > 0) | .key] as $used
   | $firing - $used == []'
if (( long )); then
  check "chests opened" '[.runs[].chests_opened] | add > 0'
  check "relics picked up" '[.runs[].relics | length] | add > 0'
  check "passive items taken" \
    '[.runs[].weapons | keys[]] - $firing | length > 0'
  check "upgrades bought between runs" '.runs[-1].legacy_levels | length > 0'
fi
exit "$fail"
