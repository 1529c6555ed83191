#!/usr/bin/env bash
# build.sh KIND TARGET...: configures (once) and builds incrementally.
#   release  build/release  optimised, for playing and benchmarks
#   check    build/check    debug with AddressSanitizer and UndefinedBehaviorSanitizer, for tests
#   fuzz     build/fuzz     clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="$1"; shift
case "$kind" in
  release) dir="$root/build/release"; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  check)   dir="$root/build/check";   flags=(-DCMAKE_BUILD_TYPE=Debug -DPAWSTORM_SANITIZE=ON) ;;
  # Warnings are the g++ builds' business: clang's own extra ones must not stop a fuzzing run.
  # Optimised a little for speed, with the engine's asserts kept (no NDEBUG).
  fuzz)    dir="$root/build/fuzz";    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
                                             "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g"
                                             -DPAWSTORM_FUZZ=ON -DPAWSTORM_WERROR=OFF
                                             -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "build.sh: unknown build kind $kind" >&2; exit 2 ;;
esac
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >&2
fi
cmake --build "$dir" --target "$@" >&2
echo "$dir"
