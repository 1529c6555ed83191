#!/usr/bin/env bash
# A stop signal ends the run as its bounds would: the report is written and the exit code is 0.
# SIGHUP (the terminal closed) is one of them. The log file is opened only once the signals are
# taken, so its existence says the signal will be seen.
source "$(dirname "$0")/common.bash"

for signal in HUP TERM; do
  timeout -k 5 60 "$PAWSTORM" --headless --frames 1000000 --data-dir "$WORK/data" \
    --log "$WORK/$signal.log" --report "$WORK/$signal.json" 2>"$WORK/$signal.stderr" &
  pid=$!
  for _ in $(seq 300); do [[ -e "$WORK/$signal.log" ]] && break; sleep 0.1; done
  kill -s "$signal" "$pid"
  set +e
  wait "$pid"
  code=$?
  set -e
  [[ $code -eq 0 ]] || fail "SIG$signal: exited $code, expected 0: $(tail -3 "$WORK/$signal.stderr")"
  jq -e '.frames < 1000000' "$WORK/$signal.json" >/dev/null ||
    fail "SIG$signal: no report: $(cat "$WORK/$signal.json" 2>&1 | head -5)"
done
echo ok
