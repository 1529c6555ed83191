#!/usr/bin/env bash
# A bounded headless run exits 0 and writes its report; two runs with the same seed and flags
# write the same log lines.
source "$(dirname "$0")/common.bash"

run() {  # run NAME extra-flags...
  local name="$1"; shift
  "$PAWSTORM" --headless --seed 7 --data-dir "$WORK/data" --log "$WORK/$name.log" "$@" \
    2>"$WORK/$name.stderr" || fail "run $name exited $?: $(cat "$WORK/$name.stderr")"
}

run a --seconds 5 --report "$WORK/r.json"
for key in '"seed": 7' '"frames"' '"game_seconds"' '"wall_seconds"' '"frame_ms"' '"mean"' '"p50"' \
           '"p99"' '"max"'; do
  grep -q -- "$key" "$WORK/r.json" || fail "report lacks $key: $(cat "$WORK/r.json")"
done
grep -q '"frames": 300' "$WORK/r.json" || fail "5 s at 60 frames a second is 300 frames"

run b --frames 300
run c --frames 300
cmp -s "$WORK/b.log" "$WORK/c.log" || fail "same seed, different logs: $(diff "$WORK/b.log" "$WORK/c.log" | head)"
[[ -f "$WORK/data/settings.db" ]] || fail "the stored settings were not kept under --data-dir"
echo ok
