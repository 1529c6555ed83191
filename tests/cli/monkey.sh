#!/usr/bin/env bash
# --dev --monkey SEED: twenty seconds of frames of seeded random input on each of a few seeds,
# with no crash and none of the invariants broken (MonkeyWatch.h); the same seed plays the same
# run. PAWSTORM_MONKEY_FRAMES and PAWSTORM_MONKEY_SEEDS make it longer (the ctest test
# long.cli.monkey: a minute on each of three seeds); the longest form is in docs/testing.md,
# The monkey. Without --dev it is refused (usage.sh).
source "$(dirname "$0")/common.bash"
frames="${PAWSTORM_MONKEY_FRAMES:-1200}"
read -r -a seeds <<<"${PAWSTORM_MONKEY_SEEDS:-1 2}"

monkey() {  # monkey NAME SEED
  "$PAWSTORM" --headless --dev --monkey "$2" --runs 1000000 --frames "$frames" --seed "$2" \
    --data-dir "$WORK/$1" --report "$WORK/$1.json" 2>"$WORK/$1.stderr" ||
    fail "monkey $2 exited $?: $(tail -5 "$WORK/$1.stderr")"
  jq -e '.monkey_violation_count == 0 and .monkey_violations == []
         and ([.monkey_actions[]] | min > 0)' "$WORK/$1.json" >/dev/null ||
    fail "monkey $2: $(jq -c '{monkey_actions, monkey_violations}' "$WORK/$1.json")"
  ! grep -q '^monkey: ' "$WORK/$1.stderr" || fail "monkey $2: $(grep '^monkey: ' "$WORK/$1.stderr")"
}
for seed in "${seeds[@]}"; do monkey "seed$seed" "$seed"; done
monkey again "${seeds[0]}"
[[ "$(jq .digest "$WORK/seed${seeds[0]}.json")" == "$(jq .digest "$WORK/again.json")" ]] ||
  fail "the same monkey seed played another run"
echo ok
