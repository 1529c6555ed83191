#!/usr/bin/env bash
# A save that can be read but not written (one of a later SQLite, which this one may only read):
# the game plays on its values with one line saying so, keeps the session's changes in memory,
# acknowledges no change as stored and reports no stored totals; the file stays as it was.
source "$(dirname "$0")/common.bash"

echo '0.5 key F3' >"$WORK/points.txt"
"$PAWSTORM" --headless --dev --frames 60 --seed 1 --data-dir "$WORK/data" \
  --script "$WORK/points.txt" 2>"$WORK/points.stderr" || fail "the first launch exited $?"
grep -qx 'F3: 999999 legacy points stored' "$WORK/points.stderr" ||
  fail "F3 on the waiting screen stored nothing: $(cat "$WORK/points.stderr")"
# The format version a writer needs, raised past what this SQLite writes.
printf '\003' | dd of="$WORK/data/settings.db" bs=1 seek=18 count=1 conv=notrunc status=none
cp "$WORK/data/settings.db" "$WORK/before.db"

cat >"$WORK/run.txt" <<'SCRIPT'
0.5 press StartButton
1.0 press LevelUpOffer0
3.0 key F1
SCRIPT
"$PAWSTORM" --headless --dev --runs 1 --seconds 60 --seed 1 --data-dir "$WORK/data" \
  --script "$WORK/run.txt" --report "$WORK/run.json" 2>"$WORK/run.stderr" ||
  fail "the second launch exited $?: $(tail -5 "$WORK/run.stderr")"
[[ "$(grep -c 'cannot be written' "$WORK/run.stderr")" == 1 ]] ||
  fail "one line about the save expected: $(grep settings "$WORK/run.stderr")"
grep -qx 'Legacy Points : 999999' "$WORK/run.stderr" ||
  fail "the save's balance was not played on: $(grep 'Legacy Points' "$WORK/run.stderr")"
grep -qx 'Legacy Points kept in memory only (not saved) : [0-9]* TimeOfDeath : [0-9]* LegacyCoe : 1' \
  "$WORK/run.stderr" || fail "the award's line: $(grep 'TimeOfDeath' "$WORK/run.stderr")"
! grep -q '^Legacy Points : [0-9]* TimeOfDeath' "$WORK/run.stderr" ||
  fail "an award never saved was acknowledged"
jq -e '(.runs | length) == 1 and .runs[0].points > 0
       and .runs[0].stored_points == null and .runs[0].stored_total_points == null' \
  "$WORK/run.json" >/dev/null || fail "report: $(jq -c .runs "$WORK/run.json")"
cmp -s "$WORK/before.db" "$WORK/data/settings.db" || fail "the save was changed"
echo ok
