#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer targets (fuzz/, clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, build/fuzz), replays every input in fuzz/regressions/, then fuzzes
# each target for SECONDS (default 60) from its seed corpus (fuzz/corpus/<target>), all targets
# at once. Fails when a regression input fails again or a fuzzer finds a crash, a hang (over
# 10 s for one input), a leak, too much memory or any sanitizer report.
# What a run finds is kept in build/fuzz/findings/<target>/ and its log in build/fuzz/logs/.
# PAWSTORM_FUZZ_TARGETS="scene store" fuzzes only those.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "fuzz.sh: expected a whole number of seconds, got \"$seconds\"" >&2
  exit 2
fi
"$root/scripts/deps.sh" fuzz
read -r -a targets <<<"${PAWSTORM_FUZZ_TARGETS:-options script scene scene_run template sprite sound store}"
dir="$("$root/scripts/build.sh" fuzz "${targets[@]/#/fuzz_}")"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Scratch files (the store's settings.db) in memory where the machine has it: syncing each write
# to a disk would make the store fuzzer a hundred times slower and find nothing more.
base="${TMPDIR:-/tmp}"
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then base=/dev/shm; fi
TMPDIR="$(mktemp -d "$base/pawstorm-fuzz.XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
limits=(-timeout=10 -rss_limit_mb=2048 -detect_leaks=1 -max_len=65536)

failed=()
# Every input that once failed stays fixed.
for t in "${targets[@]}"; do
  mapfile -t cases < <(find "$root/fuzz/regressions/$t" -type f ! -name '*.md' 2>/dev/null | sort)
  ((${#cases[@]})) || continue
  if ! "$dir/fuzz_$t" "${limits[@]}" "${cases[@]}" >"$dir/regressions-$t.log" 2>&1; then
    echo "fuzz.sh: $t: a regression input fails again (log: $dir/regressions-$t.log)" >&2
    failed+=("$t")
  fi
done

mkdir -p "$dir/logs"
pids=()
for t in "${targets[@]}"; do
  rm -rf "$dir/findings/$t"  # only this run's findings, so none is taken for an old one
  mkdir -p "$dir/corpus/$t" "$dir/findings/$t"
  dict=()
  # A template is written as a scene is; scene_run starts from the scene's seeds.
  seeds="$root/fuzz/corpus/${t/scene_run/scene}"
  words="$root/fuzz/dict/$t.dict"
  [[ $t == template || $t == scene_run ]] && words="$root/fuzz/dict/scene.dict"
  [[ -f $words ]] && dict=(-dict="$words")
  # New inputs go to build/fuzz/corpus/<target>; the committed seeds are only read.
  "$dir/fuzz_$t" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$t/" "$dir/corpus/$t" "$seeds" \
    >"$dir/logs/$t.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    stats="$(grep -E '^stat::(number_of_executed_units|new_units_added):' "$dir/logs/$t.log" |
      awk '{printf "%s ", $2}')"
    echo "fuzz.sh: $t: clean after ${seconds} s (executions, new inputs: ${stats% })" >&2
  else
    echo "fuzz.sh: $t: FAILED (log: $dir/logs/$t.log; input kept in $dir/findings/$t/)" >&2
    grep -E 'ERROR: |SUMMARY: |runtime error' "$dir/logs/$t.log" | head -5 >&2 || true
    failed+=("$t")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
