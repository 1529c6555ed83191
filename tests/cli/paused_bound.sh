#!/usr/bin/env bash
# --seconds counts game time; a clock that stands still (paused) ends the run only once it has
# stood still 60 s at a stretch. Pauses that add up to more, each shorter (menus over a long
# session of runs), must not cut the run short.
source "$(dirname "$0")/common.bash"

run() {  # run NAME SCRIPT-LINES...
  local name="$1"
  shift
  printf '%s\n' "0.5 press StartButton" "1.0 press LevelUpOffer0" "$@" >"$WORK/$name.txt"
  "$PAWSTORM" --headless --dev --invincible --seconds 20 --seed 1 --data-dir "$WORK/$name" \
    --script "$WORK/$name.txt" --report "$WORK/$name.json" 2>"$WORK/$name.stderr" ||
    fail "$name exited $?: $(tail -5 "$WORK/$name.stderr")"
}

# Two pauses of 40 s each: 80 s paused in all, never 60 s at once.
run two_pauses "2 press PauseButton" "42 press ResumeButton" "44 press PauseButton" \
  "84 press ResumeButton"
jq -e '.game_seconds >= 20' "$WORK/two_pauses.json" >/dev/null ||
  fail "two short pauses cut the run short: $(jq -c '{game_seconds, frames}' "$WORK/two_pauses.json")"
! grep -q 'the game clock stood still' "$WORK/two_pauses.stderr" || fail "two short pauses: $(cat "$WORK/two_pauses.stderr")"

# One pause never resumed: the run ends 60 s into it, with its line.
run one_pause "2 press PauseButton"
jq -e '.game_seconds < 5 and .frames < 64 * 60' "$WORK/one_pause.json" >/dev/null ||
  fail "a pause for good: $(jq -c '{game_seconds, frames}' "$WORK/one_pause.json")"
grep -q '^the game clock stood still (paused); ending the run$' "$WORK/one_pause.stderr" ||
  fail "a pause for good: no line: $(tail -3 "$WORK/one_pause.stderr")"
echo ok
