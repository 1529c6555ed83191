#!/usr/bin/env bash
# A window that cannot be opened is exit 1 with the line every video failure gives, also when the
# display named has no server (SDL would fall back to a driver that shows nothing, and the game
# would run on unseen for ever).
source "$(dirname "$0")/common.bash"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system-leaks.supp:${LSAN_OPTIONS:-}"

display=99  # a display number with no server behind it
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done

for driver in "" x11; do  # SDL's own choice, and the X11 driver by name
  set +e
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} DISPLAY=":$display" \
    timeout 20 "$PAWSTORM" --frames 5 --data-dir "$WORK/data" 2>"$WORK/err"
  code=$?
  set -e
  [[ $code -eq 1 ]] || fail "DISPLAY=:$display, driver '${driver:-any}': exited $code: $(cat "$WORK/err")"
  grep -q "cannot start the video system: .*; run with --headless (see --help)" "$WORK/err" ||
    fail "DISPLAY=:$display, driver '${driver:-any}': $(cat "$WORK/err")"
done
echo ok
