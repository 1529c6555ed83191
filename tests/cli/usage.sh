#!/usr/bin/env bash
# --help documents every flag; unknown flags and bad values are a one-line error and exit code 2.
source "$(dirname "$0")/common.bash"

help="$("$PAWSTORM" --help)" || fail "--help must exit 0"
for flag in --headless --seconds --frames --seed --log --data-dir --dev --report --window; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not mention $flag"
done

for bad in "--no-such-flag" "--seconds abc" "--frames -3" "--window 12" "--window 540x" "--seed x"; do
  set +e
  err="$("$PAWSTORM" --headless $bad 2>&1 >/dev/null)"
  code=$?
  set -e
  [[ $code -eq 2 ]] || fail "'$bad' exited $code, expected 2"
  [[ $(wc -l <<<"$err") -eq 1 ]] || fail "'$bad' printed more than one line: $err"
done
echo ok
