#!/usr/bin/env bash
# scripts/ledger-test.sh [--kills N] [--seed S] [--jobs J]
# The ledger test's long form: the real game is killed N times in all (default 1000) at random
# moments while it plays, spread over J chains run side by side (default 4, at most 10), each
# with its own save and seed (S + chain + 1; S defaults to 0). After every kill the save must be
# what the game's acknowledged actions explain (tests/ledger). Uses the sanitizer build of
# ./check (build/check), so a memory fault the kills bring out stops the game too. Prints each
# chain's figures and their sum; exits non-zero on any violation. The chains' folders live in a
# scratch folder removed at the end; PAWSTORM_LEDGER_KEEP=DIR keeps those of failing chains.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills=1000 seed=0 jobs=4
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "ledger-test.sh: unknown argument $1 (--kills N, --seed S, --jobs J)" >&2
       exit 2 ;;
  esac
done
[[ "$kills" =~ ^[0-9]+$ && "$seed" =~ ^[0-9]+$ && "$jobs" =~ ^([1-9]|10)$ ]] ||
  { echo "ledger-test.sh: --kills and --seed take whole numbers, --jobs 1 to 10" >&2; exit 2; }
"$root/scripts/deps.sh"
dir="$("$root/scripts/build.sh" check pawstorm pawstorm_tests)"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export PAWSTORM_LEDGER_KILLS=$(( (kills + jobs - 1) / jobs )) PAWSTORM_LEDGER_SEED="$seed"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export TMPDIR="$out"
start=$SECONDS
for (( chain = 0; chain < jobs; ++chain )); do
  "$dir/pawstorm_tests" --gtest_filter="Chains/LedgerKillTest.EverySaveAfterAKillIsExplained/$chain" \
    >"$out/$chain.txt" 2>&1 &
done
failed=0
for (( chain = 0; chain < jobs; ++chain )); do wait -n || failed=1; done
for (( chain = 0; chain < jobs; ++chain )); do
  grep '^ledger:' "$out/$chain.txt" || true
  grep -q '\[  PASSED  \] 1 test' "$out/$chain.txt" || { failed=1; cat "$out/$chain.txt"; }
done
cat "$out"/*.txt | awk -v wall=$(( SECONDS - start )) '
  /^ledger: seed [0-9]+: / {
    kills += $4; acked += $6; whole += $9; absent += $14; aimed += $17; bad += $23 }
  /^ledger: seed [0-9]+ acknowledged: / {
    awards += $5; ads += $7; levels += $9; cats += $12; f3 += $14; f4 += $16 }
  END {
    printf "ledger: all chains: %d kills, %d actions acknowledged, %d under way found whole, " \
           "%d found absent, %d kills aimed at a change, %d violations, %d s of wall time\n",
           kills, acked, whole, absent, aimed, bad, wall
    printf "ledger: all chains acknowledged: %d awards, %d advertisements, %d upgrade levels, " \
           "%d cats, %d F3, %d F4\n", awards, ads, levels, cats, f3, f4 }'
exit $failed
