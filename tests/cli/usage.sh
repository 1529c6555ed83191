#!/usr/bin/env bash
# --help documents every flag; unknown flags and bad values are one short line naming the flag
# and exit code 2, before anything runs (a value taken by mistake would run on, hence timeout).
# An empty value is a bad value, not an absent flag: an empty --data-dir must not reach the
# player's own save (HOME is a scratch folder here, in case it would).
source "$(dirname "$0")/common.bash"

help="$("$PAWSTORM" --help)" || fail "--help must exit 0"
for flag in --headless --seconds --frames --seed --log --data-dir --dev --report --window --equip --invincible --script --monkey; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not mention $flag"
done

# The README names every flag --help lists (the detail may live on a page it links).
readme="$ASSETS/../README.md"
for flag in $(grep -oE '^ +(-h,)?--[a-z-]+' <<<"$help" | sed -E 's/^ +(-h,)?//'); do
  grep -qF -- "$flag" "$readme" || fail "README.md does not name $flag"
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
  "--seconds ''" "--frames ''" "--runs ''" "--seed ''" "--log ''" "--data-dir ''" "--report ''"
  "--assets ''" "--window ''" "--screenshot ''" "--screenshot $WORK/s.png --at ''" "--script ''"
  "--equip ''" "--dev --equip ''" "--ads ''" "--monkey ''" "--dev --monkey ''"
  # What the line quotes of the value cannot act on the terminal, and stays short.
  "--ads $'\e]0;owned\a\e[2J'" "--seed $'\e[31m'" "--ads $(printf 'x%.0s' {1..100000})"
  "--assets $'\e[2J'" "--unknown-flag$'\e[2J'"
)
for bad in "${bad_values[@]}"; do
  eval "args=($bad)"
  flag="$(grep -o -- '--[a-z-]*' <<<"$bad" | tail -1)"
  [[ "$bad" == *--data-dir* ]] || args+=(--data-dir "$WORK/data")
  set +e
  err="$(HOME="$WORK/home" XDG_DATA_HOME='' timeout 20 "$PAWSTORM" --headless "${args[@]}" 2>&1 >/dev/null)"
  code=$?
  set -e
  [[ $code -eq 2 ]] || fail "'$bad' exited $code, expected 2: $(head -c 300 <<<"$err")"
  [[ $(wc -l <<<"$err") -eq 1 ]] || fail "'$bad' printed more than one line: $(head -c 300 <<<"$err")"
  [[ ${#err} -le 160 ]] || fail "'$bad' printed ${#err} characters: $(head -c 300 <<<"$err")"
  [[ "$err" == *"$flag"* ]] || fail "'$bad' does not name $flag: $err"
  [[ "$err" != *$'\e'* && "$err" != *$'\a'* ]] || fail "'$bad' echoed a control byte: $(cat -v <<<"$err")"
done
[[ ! -e "$WORK/home" ]] || fail "a refused run wrote under HOME: $(find "$WORK/home")"

# The ends of each range are taken.
"$PAWSTORM" --headless --data-dir "$WORK/data" --frames 1 --seed 18446744073709551615 \
  2>"$WORK/err" || fail "the largest seed was refused: $(cat "$WORK/err")"
"$PAWSTORM" --headless --data-dir "$WORK/data" --seconds 0.01 --seed 0 \
  2>"$WORK/err" || fail "seed 0 or a short run was refused: $(cat "$WORK/err")"
echo ok
