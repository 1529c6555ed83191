#!/usr/bin/env bash
# --dev --invincible: a hero standing still with only a sword, which the foes bring down in under
# 20 s, still stands at 40 s, its weapon killing all the while. (Without --dev the flag is
# refused: usage.sh.)
source "$(dirname "$0")/common.bash"

printf '1 press StartButton\n2 press LevelUpOffer2\n' >"$WORK/still.txt"
run() {
  local name="$1"
  shift
  "$PAWSTORM" --headless --script "$WORK/still.txt" --seconds 40 --seed 1 \
    --data-dir "$WORK/$name" --report "$WORK/$name.json" "$@" 2>"$WORK/$name.stderr" ||
    fail "$name run exited $?: $(tail -5 "$WORK/$name.stderr")"
}
run mortal
jq -e '.death_second < 20 and .runs[0].weapons == {"Sword": 1}' "$WORK/mortal.json" >/dev/null ||
  fail "the still hero was meant to fall early: $(cat "$WORK/mortal.json")"
run invincible --dev --invincible
jq -e '.hero_alive and .death_second == null and .kills > 0 and .game_seconds >= 40' \
  "$WORK/invincible.json" >/dev/null || fail "the invincible hero: $(cat "$WORK/invincible.json")"
echo ok
