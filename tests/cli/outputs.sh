#!/usr/bin/env bash
# A run whose requested output (--log, --report, --screenshot) was not written exits 1 with a
# line saying which, so a script can tell; with every output written it exits 0.
source "$(dirname "$0")/common.bash"

# exit code | fragment of the message | flags
cases=(
  "1|cannot open the log file|--log /nonexistent-dir/run.log"
  "1|cannot write the run report|--report /nonexistent-dir/r.json"
  "1|cannot write the run report|--report /dev/full"
  "1|screenshot /nonexistent-dir/s.png not|--screenshot /nonexistent-dir/s.png"
  "1|before 10|--screenshot $WORK/late.png --at 10"
  "0||--log $WORK/run.log --report $WORK/r.json --screenshot $WORK/s.png"
)
for row in "${cases[@]}"; do
  IFS='|' read -r want says flags <<<"$row"
  set +e
  "$PAWSTORM" --headless --frames 5 --data-dir "$WORK/data" $flags 2>"$WORK/err"
  code=$?
  set -e
  [[ $code -eq $want ]] || fail "'$flags' exited $code, expected $want: $(cat "$WORK/err")"
  grep -q -- "$says" "$WORK/err" || fail "'$flags': message lacks '$says': $(cat "$WORK/err")"
done
for file in run.log r.json s.png; do
  [[ -s "$WORK/$file" ]] || fail "$file was not written"
done
echo ok
