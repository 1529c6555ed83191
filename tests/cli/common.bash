# Shared by the command-line checks: $1 is the pawstorm executable, $2 the scene data folder.
set -euo pipefail
PAWSTORM="$1"
ASSETS="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
