#!/usr/bin/env bash
# format-check.sh: fails, naming the files, when a tracked C++ file is not as clang-format
# (.clang-format) writes it. `clang-format -i FILE...` fixes them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null ||
                     find engine game app tests bench -name '*.cpp' -o -name '*.h')
if ! report="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"; then
  echo "not formatted by clang-format (fix with: clang-format -i FILE...):" >&2
  grep -o '^[^:]*\.\(cpp\|h\):' <<<"$report" | sort -u | sed 's/:$//; s/^/  /' >&2
  exit 1
fi
