#!/usr/bin/env bash
# --help documents every flag; unknown flags and bad values are one short line naming the flag
# and exit code 2, before anything runs (a value taken by mistake would run on, hence timeout).
source "$(dirname "$0")/common.bash"

help="$("$PAWSTORM" --help)" || fail "--help must exit 0"
for flag in --headless --seconds --frames --seed --log --data-dir --dev --report --window --equip --invincible --script --monkey; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not mention $flag"
done

bad_values=(
  "--no-such-flag"
  "--seconds abc" "--seconds nan" "--seconds inf" "--seconds -inf" "--seconds 1e400"
  "--seconds 0" "--seconds -5"
  "--frames -3" "--frames 0" "--frames 2.5" "--frames 100000000000"
  "--frames 18446744073709551616"
  "--seed x" "--seed -1" "--seed 18446744073709551616" "--seed 99999999999999999999999"
  "--window 12" "--window 540x"
  "--screenshot $WORK/s.png --at nan" "--screenshot $WORK/s.png --at -1"
  "--equip Sword" "--dev --equip Sward" "--dev --equip Sword:0" "--dev --equip Sword:51"
  "--dev --equip Sword:x" "--dev --equip Sword,,Coin" "--dev --equip sword"
  "--invincible"
  "--monkey 1" "--dev --monkey x" "--dev --monkey -1" "--dev --monkey 18446744073709551616"
)
for bad in "${bad_values[@]}"; do
  flag="$(grep -o -- '--[a-z-]*' <<<"$bad" | tail -1)"
  set +e
  err="$(timeout 20 "$PAWSTORM" --headless --data-dir "$WORK/data" $bad 2>&1 >/dev/null)"
  code=$?
  set -e
  [[ $code -eq 2 ]] || fail "'$bad' exited $code, expected 2: $(head -c 300 <<<"$err")"
  [[ $(wc -l <<<"$err") -eq 1 ]] || fail "'$bad' printed more than one line: $err"
  [[ ${#err} -le 160 ]] || fail "'$bad' printed ${#err} characters: $err"
  [[ "$err" == *"$flag"* ]] || fail "'$bad' does not name $flag: $err"
done

# The ends of each range are taken.
"$PAWSTORM" --headless --data-dir "$WORK/data" --frames 1 --seed 18446744073709551615 \
  2>"$WORK/err" || fail "the largest seed was refused: $(cat "$WORK/err")"
"$PAWSTORM" --headless --data-dir "$WORK/data" --seconds 0.01 --seed 0 \
  2>"$WORK/err" || fail "seed 0 or a short run was refused: $(cat "$WORK/err")"
echo ok
