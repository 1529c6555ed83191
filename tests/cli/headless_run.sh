#!/usr/bin/env bash
# A bounded headless run exits 0 and writes its report. Runs are reproducible: two 30-second bot
# runs with the same seed write the same report (but for the wall-clock keys) and the same log,
# digest included; another seed plays out differently, so its digest differs.
# A headless run that nothing presses start in says so at once, and its report holds no run;
# with no bound either it would never end, so it is refused before anything runs.
source "$(dirname "$0")/common.bash"

run() {  # run NAME SEED
  "$PAWSTORM" --headless --bot --seconds 30 --seed "$2" --data-dir "$WORK/data" \
    --log "$WORK/$1.log" --report "$WORK/$1.json" 2>"$WORK/$1.stderr" ||
    fail "run $1 exited $?: $(cat "$WORK/$1.stderr")"
}
# What a run must reproduce: the report without the time and memory it took on this machine.
played() { jq -S 'del(.wall_seconds, .frame_ms, .runs[].rss_mb, .runs[].peak_rss_mb)' "$WORK/$1.json"; }

run a 7
for key in '"seed": 7' '"frames"' '"game_seconds"' '"wall_seconds"' '"frame_ms"' '"mean"' '"p50"' \
           '"p99"' '"max"' '"digest"'; do
  grep -q -- "$key" "$WORK/a.json" || fail "report lacks $key: $(cat "$WORK/a.json")"
done
# 30 s of game time at 60 frames a second, plus the frames the game stood paused at its choices.
jq -e '.frames >= 1800 and .game_seconds >= 30 and .game_seconds < 30.02' "$WORK/a.json" >/dev/null ||
  fail "30 s at 60 frames a second is at least 1800 frames: $(jq -c '{frames, game_seconds}' "$WORK/a.json")"
jq -e '.digest | test("^[0-9a-f]{16}$")' "$WORK/a.json" >/dev/null ||
  fail "the digest is not 16 hex digits: $(jq .digest "$WORK/a.json")"
[[ -f "$WORK/data/settings.db" ]] || fail "the stored settings were not kept under --data-dir"

run b 7
[[ "$(played a)" == "$(played b)" ]] ||
  fail "same seed, different runs: $(diff <(played a) <(played b) | head)"
cmp -s "$WORK/a.log" "$WORK/b.log" || fail "same seed, different logs: $(diff "$WORK/a.log" "$WORK/b.log" | head)"

run c 8
[[ "$(jq -r .digest "$WORK/a.json")" != "$(jq -r .digest "$WORK/c.json")" ]] ||
  fail "seeds 7 and 8 played out alike: digest $(jq -r .digest "$WORK/c.json")"

idle='headless with no --bot, --script or --monkey: nothing presses start; the run stays on the waiting screen until --frames or --seconds ends it'
! grep -qF -- "$idle" "$WORK/a.stderr" || fail "the bot's run was told nothing presses start"
"$PAWSTORM" --headless --frames 5 --data-dir "$WORK/data" --report "$WORK/idle.json" \
  2>"$WORK/idle.stderr" || fail "a run of 5 frames exited $?: $(cat "$WORK/idle.stderr")"
grep -qxF -- "$idle" "$WORK/idle.stderr" || fail "no line says nothing presses start: $(cat "$WORK/idle.stderr")"
jq -e '.runs == []' "$WORK/idle.json" >/dev/null ||
  fail "a run whose start was never pressed is in the report: $(jq -c .runs "$WORK/idle.json")"
set +e
err="$(timeout 20 "$PAWSTORM" --headless --data-dir "$WORK/data" 2>&1 >/dev/null)"
code=$?
set -e
[[ $code -eq 2 && $(wc -l <<<"$err") -eq 1 && "$err" == *"--bot"* && "$err" == *"--frames N"* ]] ||
  fail "--headless alone exited $code, expected 2 and one line naming --bot and --frames: $err"
echo ok
