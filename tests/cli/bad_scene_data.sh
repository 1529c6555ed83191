#!/usr/bin/env bash
# Scene data that cannot be loaded stops the game at start with a message naming the file.
source "$(dirname "$0")/common.bash"

expect_failure() {  # expect_failure WHAT FRAGMENT
  set +e
  "$PAWSTORM" --headless --frames 5 --assets "$WORK/assets" --data-dir "$WORK/data" 2>"$WORK/err"
  code=$?
  set -e
  [[ $code -ne 0 ]] || fail "$1: exited 0"
  grep -q -- "$2" "$WORK/err" || fail "$1: message lacks '$2': $(cat "$WORK/err")"
}

cp -r "$ASSETS" "$WORK/assets"
echo '{"name": "MainScene", "objects": [' >"$WORK/assets/scenes/MainScene.json"
expect_failure "truncated scene" "MainScene.json"

echo '{"name": "MainScene", "objects": [{"name": "X", "behaviours": [{"kind": "Unheard"}]}]}' \
  >"$WORK/assets/scenes/MainScene.json"
expect_failure "unknown kind" 'unknown behaviour kind "Unheard"'

rm "$WORK/assets/scenes/MainScene.json"
expect_failure "missing scene" "MainScene.json"
echo ok
