#!/usr/bin/env bash
# --dev --monkey SEED: a minute of frames of seeded random input on each of a few seeds, with no
# crash and none of the invariants broken (MonkeyWatch.h); the same seed plays the same run.
# The long form: README, Tests and benchmarks; without --dev it is refused (usage.sh).
source "$(dirname "$0")/common.bash"

monkey() {  # monkey NAME SEED
  "$PAWSTORM" --headless --dev --monkey "$2" --runs 1000000 --frames 3600 --seed "$2" \
    --data-dir "$WORK/$1" --report "$WORK/$1.json" 2>"$WORK/$1.stderr" ||
    fail "monkey $2 exited $?: $(tail -5 "$WORK/$1.stderr")"
  jq -e '.monkey_violation_count == 0 and .monkey_violations == []
         and ([.monkey_actions[]] | min > 0)' "$WORK/$1.json" >/dev/null ||
    fail "monkey $2: $(jq -c '{monkey_actions, monkey_violations}' "$WORK/$1.json")"
  ! grep -q '^monkey: ' "$WORK/$1.stderr" || fail "monkey $2: $(grep '^monkey: ' "$WORK/$1.stderr")"
}
for seed in 1 2 3; do monkey "seed$seed" "$seed"; done
monkey again 1
[[ "$(jq .digest "$WORK/seed1.json")" == "$(jq .digest "$WORK/again.json")" ]] ||
  fail "the same monkey seed played another run"
echo ok
