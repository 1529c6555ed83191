#!/usr/bin/env bash
# scripts/run-tests.sh, through which ./check runs the tests, on a project of its own: a filter
# that selects no test fails, the long forms (label `long`) are left out unless labels are asked
# for, and a failing test fails the run.
set -euo pipefail
runner="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cat >"$work/CTestTestfile.cmake" <<CTEST
add_test(quick.pass "$(command -v true)")
add_test(quick.fail "$(command -v false)")
add_test(long.pass "$(command -v true)")
set_tests_properties(long.pass PROPERTIES LABELS long)
CTEST

# CODE (0 or "fail"), the tests run (by name, in order), then the arguments.
cases=(
  "fail|           |-R typo"
  "fail|           |-R long.pass"
  "0   |quick.pass |-R quick.pass"
  "fail|quick.fail quick.pass|"
  "0   |long.pass  |-L long"
  "0   |long.pass  |--label-regex long"
)
for case in "${cases[@]}"; do
  IFS='|' read -r want tests args <<<"$case"
  read -r -a argv <<<"$args"
  set +e
  out="$("$runner" "$work" "${argv[@]}" 2>&1)"
  code=$?
  set -e
  ran="$(awk '/Test +#[0-9]+: / {sub(/.*Test +#[0-9]+: /, ""); print $1}' <<<"$out" | sort | xargs)"
  if [[ ${want// /} == fail ]]; then ((code != 0)); else ((code == 0)); fi ||
    fail "'$args' exited $code: $out"
  [[ "$ran" == "$(xargs <<<"$tests")" ]] || fail "'$args' ran '$ran', not '$(xargs <<<"$tests")': $out"
done
echo ok
