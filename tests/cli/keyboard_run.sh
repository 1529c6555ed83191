#!/usr/bin/env bash
# A player with the keyboard alone (Return and the arrows; F1, a developer key, ends the run):
# the start button, a weapon choice, the result and the next run's start, each screen selecting
# its first button as it opens. The card the arrows went to is the one a pointer takes there.
source "$(dirname "$0")/common.bash"

run() {  # run NAME SCRIPT-LINES...: a headless run of that script, two runs at most
  local name="$1"; shift
  printf '%s\n' "$@" >"$WORK/$name.txt"
  "$PAWSTORM" --headless --dev --runs 2 --frames 480 --seed 3 --data-dir "$WORK/$name" \
    --script "$WORK/$name.txt" --report "$WORK/$name.json" 2>"$WORK/$name.stderr" ||
    fail "$name exited $?: $(tail -3 "$WORK/$name.stderr")"
  ! grep -q 'nothing pressable' "$WORK/$name.stderr" || fail "$name: $(grep 'script line' "$WORK/$name.stderr")"
}
run keys "0.5 key Return" "1.0 key Right" "1.3 key Return" "2.0 key F1" \
  "4.5 key Return" "5.5 key Return" "6.0 key Return"
[[ $(grep -cx 'StartGame' "$WORK/keys.stderr") -eq 2 ]] ||
  fail "the keys did not start two runs: $(cat "$WORK/keys.stderr")"
[[ $(grep -cx 'result dialog requested' "$WORK/keys.stderr") -eq 1 ]] || fail "no result shown"
jq -e '(.runs | length) == 2 and all(.runs[]; (.damage_by_weapon | length) == 1)' \
  "$WORK/keys.json" >/dev/null || fail "a run took no weapon: $(jq -c '.runs' "$WORK/keys.json")"

run pointer "0.5 press StartButton" "1.3 press LevelUpOffer1" "2.0 key F1"
taken() { grep -m1 '^EquippedWeapon : ' "$WORK/$1.stderr"; }
[[ -n "$(taken pointer)" && "$(taken keys)" == "$(taken pointer)" ]] ||
  fail "the arrow took \"$(taken keys)\", the second card holds \"$(taken pointer)\""
echo ok
