#!/usr/bin/env bash
# Two whole runs through the real event path: start, take a weapon, die (the developer key),
# read the result, close it, and again; --runs 2 ends the program at the second result. Each
# run's points are stored at once, and a second launch on the same data folder adds to them.
source "$(dirname "$0")/common.bash"

cat >"$WORK/two-runs.txt" <<'SCRIPT'
0.5 press StartButton
1.0 press LevelUpOffer0
4.0 key F1
7.0 press ResultCloseButton
8.0 press StartButton
8.5 press LevelUpOffer0
12.0 key F1
SCRIPT

play() {
  "$PAWSTORM" --headless --dev --runs 2 --seconds 60 --seed 3 --data-dir "$WORK/data" \
    --script "$WORK/two-runs.txt" --report "$WORK/$1.json" 2>"$WORK/$1.stderr" ||
    fail "$1 exited $?: $(tail -5 "$WORK/$1.stderr")"
  [[ "$(grep -c '^Legacy Points : [0-9]* TimeOfDeath : [0-9]* LegacyCoe : 1$' "$WORK/$1.stderr")" == 2 ]] ||
    fail "$1: two awards expected: $(grep 'Legacy Points' "$WORK/$1.stderr")"
}

play first
jq -e '(.runs | length) == 2 and .game_seconds < 20
       and ([.runs[] | .points > 0 and .time_of_death > 0] | all)
       and .runs[0].stored_points == .runs[0].points
       and .runs[1].stored_points == .runs[0].points + .runs[1].points
       and .runs[1].stored_total_points == .runs[1].stored_points' \
  "$WORK/first.json" >/dev/null || fail "first report: $(cat "$WORK/first.json")"

play second
before="$(jq '.runs[1].stored_points' "$WORK/first.json")"
jq -e --argjson before "$before" \
  '.runs[1].stored_points == $before + .runs[0].points + .runs[1].points' \
  "$WORK/second.json" >/dev/null || fail "the second launch did not add to $before: $(cat "$WORK/second.json")"
echo ok
