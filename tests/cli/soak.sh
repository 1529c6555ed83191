#!/usr/bin/env bash
# The soak's short form: a minute and a half of bot runs, the hero falling every 30 s, every run
# with the seven weapons; scripts/soak.sh checks memory, log repeats and frame_ms.max per run.
# The long form is `scripts/soak.sh` (an hour of game time).
source "$(dirname "$0")/common.bash"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# The sanitizer's quarantine keeps freed memory resident for a while, which would read as growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
"$root/scripts/soak.sh" 90 "$PAWSTORM" "$ASSETS" >"$WORK/out" 2>&1 || fail "$(cat "$WORK/out")"
grep -q '^run 3: ' "$WORK/out" || fail "three runs expected: $(cat "$WORK/out")"
echo ok
