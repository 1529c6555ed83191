#!/usr/bin/env bash
# run-tests.sh BUILD_DIR [ctest args]: runs the tests of a build (./check calls it once it has
# built), all at once on every core, but the long forms (ctest label `long`): arguments that name
# labels themselves (`-L long`, `-LE ...`) choose for themselves. Exits non-zero when a test
# fails, and when the arguments select no test at all (a mistyped -R must not pass).
set -euo pipefail
dir="$1"; shift
labels=(-LE long)
for arg in "$@"; do
  case "$arg" in -L* | --label-regex* | --label-exclude*) labels=() ;; esac
done
cd "$dir"
exec ctest --output-on-failure --no-tests=error -j "$(nproc)" "${labels[@]}" "$@"
