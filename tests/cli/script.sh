#!/usr/bin/env bash
# --script: a malformed line stops the program at start with its line number (exit 2), and
# what it quotes of the line cannot act on the terminal; so do a missing file, a folder and an
# endless file. A good script runs, logs an action that finds nothing to press and goes on,
# takes its pictures and takes the application's focus away and back.
source "$(dirname "$0")/common.bash"

bad_lines=(
  "abc press X" "-1 press X" "nan press X" "1" "1 jump" "1 press" "1 key NoSuchKey"
  "1 drag Scroll 3" "1 drag Scroll a b" "1 drag Scroll 1 2 3" "1 screenshot"
  $'1 jump\e]0;owned\a' $'1 key \e[2J'
)
for bad in "${bad_lines[@]}"; do
  printf '# first a good line\n0.5 key Escape\n%s\n' "$bad" >"$WORK/bad.txt"
  set +e
  err="$(timeout 20 "$PAWSTORM" --headless --frames 5 --data-dir "$WORK/data" \
           --script "$WORK/bad.txt" 2>&1 >/dev/null)"
  code=$?
  set -e
  [[ $code -eq 2 ]] || fail "'$bad' exited $code, expected 2: $err"
  [[ "$err" == *"script line 3"* ]] || fail "'$bad' does not name line 3: $err"
  [[ $(wc -l <<<"$err") -eq 1 ]] || fail "'$bad' printed more than one line: $err"
  [[ "$err" != *$'\e'* ]] || fail "'$bad' echoed an escape byte: $(cat -v <<<"$err")"
done
for file in "$WORK/none.txt" "$WORK" /dev/zero; do
  set +e
  timeout 20 "$PAWSTORM" --headless --frames 5 --data-dir "$WORK/data" --script "$file" 2>/dev/null
  code=$?
  set -e
  [[ $code -eq 2 ]] || fail "the script $file exited $code, expected 2"
done

cat >"$WORK/good.txt" <<SCRIPT
# times are seconds since the start
0.2 press NoSuchButton
0.3 key Keypad 4
0.5 screenshot $WORK/shot.png
0.6 blur
0.8 focus
SCRIPT
"$PAWSTORM" --headless --frames 60 --data-dir "$WORK/data" --script "$WORK/good.txt" \
  2>"$WORK/good.stderr" || fail "good script exited $?: $(tail -3 "$WORK/good.stderr")"
grep -q 'script line 2: nothing pressable named "NoSuchButton"' "$WORK/good.stderr" ||
  fail "the missing button was not logged: $(cat "$WORK/good.stderr")"
[[ -s "$WORK/shot.png" ]] || fail "the script's screenshot was not written"
grep -qx 'application lost focus: sound stops' "$WORK/good.stderr" &&
  grep -qx 'application regained focus: sound resumes' "$WORK/good.stderr" ||
  fail "blur and focus were not delivered: $(cat "$WORK/good.stderr")"
# A script that presses start and then the first offer plays a run with that weapon.
cat >"$WORK/start.txt" <<SCRIPT
0.5 press StartButton
1.5 press LevelUpOffer0
SCRIPT
"$PAWSTORM" --headless --seconds 5 --data-dir "$WORK/data" --script "$WORK/start.txt" \
  --report "$WORK/start.json" 2>"$WORK/start.stderr" ||
  fail "start script exited $?: $(tail -3 "$WORK/start.stderr")"
grep -qx 'StartGame' "$WORK/start.stderr" || fail "start was not pressed: $(cat "$WORK/start.stderr")"
grep -q '^EquippedWeapon : ' "$WORK/start.stderr" || fail "no offer was taken"
jq -e '(.weapons | length) == 1 and .runs[0].level == 1' "$WORK/start.json" >/dev/null ||
  fail "start report: $(cat "$WORK/start.json")"
echo ok
