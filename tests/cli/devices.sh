#!/usr/bin/env bash
# Devices that go away, as a script makes the platform say so (the real SDL events, read from the
# queue before the next frame): the sound device lost and back, the window minimised and
# restored, a display disconnected, the renderer reset. The run goes on to its end, each event
# is one log line, a choice open meanwhile stays open with nothing taken, and a minimise in play
# opens the pause screen.
source "$(dirname "$0")/common.bash"

for bad in "1 minimise now" "1 audio-lost 3" "1 render-reset x"; do
  printf '0.5 key Escape\n%s\n' "$bad" >"$WORK/bad.txt"
  set +e
  err="$(timeout 20 "$PAWSTORM" --headless --frames 5 --data-dir "$WORK/data" \
           --script "$WORK/bad.txt" 2>&1 >/dev/null)"
  code=$?
  set -e
  [[ $code -eq 2 && "$err" == *"script line 2"* ]] || fail "'$bad' exited $code: $err"
done

cat >"$WORK/devices.txt" <<SCRIPT
0.5 press StartButton
# the first weapon choice is open
1.0 minimise
1.2 audio-lost
1.3 audio-lost
1.4 display-lost
1.5 render-reset
1.6 render-targets-reset
1.8 restore
2.0 press LevelUpOffer0
2.5 press ResumeButton
3.0 audio-back
3.5 audio-back
# in play
4.0 minimise
4.5 restore
5.0 press ResumeButton
5.5 render-reset
6.0 screenshot $WORK/after-reset.png
SCRIPT
# Drawn small: every frame of a headless run with a picture in its script is drawn offscreen.
"$PAWSTORM" --headless --seconds 8 --seed 3 --window 108x192 --data-dir "$WORK/data" \
  --script "$WORK/devices.txt" --report "$WORK/devices.json" 2>"$WORK/devices.log" ||
  fail "the run exited $?: $(tail -5 "$WORK/devices.log")"
log="$WORK/devices.log"
count() { grep -cxF -- "$1" "$log" || true; }
expect_count() {  # expect_count N LINE
  [[ $(count "$2") -eq $1 ]] || fail "'$2' written $(count "$2") times, not $1: $(cat "$log")"
}
expect_count 1 "audio device lost: the game plays on silently"
expect_count 1 "audio device back: sound plays again"
expect_count 1 "display 0 disconnected: the game goes on"
expect_count 2 "renderer reset: textures are made again"
expect_count 1 "render targets reset: the game draws into none, nothing is lost"
expect_count 2 "application lost focus: sound stops"
expect_count 2 "application regained focus: sound resumes"

# The choice stayed open through the minimise: its card was taken after the restore, and no
# pause screen came over it.
line_of() { grep -nxF -m1 -- "$1" "$log" | cut -d: -f1; }
taken="$(grep -n -m1 '^EquippedWeapon : ' "$log" | cut -d: -f1)"
[[ -n "$taken" && "$taken" -gt "$(line_of 'application regained focus: sound resumes')" ]] ||
  fail "the choice was not taken after the restore: $(cat "$log")"
expect_count 1 'script line 11: nothing pressable named "ResumeButton"'
# The minimise in play opened the pause screen, and its resume button took the press.
grep -q 'script line 17: nothing pressable' "$log" && fail "no pause screen in play: $(cat "$log")"
jq -e '(.weapons | length) == 1 and .game_seconds >= 8' "$WORK/devices.json" >/dev/null ||
  fail "the run did not go on: $(jq -c '{weapons, game_seconds, frames}' "$WORK/devices.json")"
[[ -s "$WORK/after-reset.png" ]] || fail "no picture drawn after the renderer reset"

# In a window a minimise stops the frames; the script's restore still comes, counting the time
# away, and the run goes on (SDL's dummy video driver: a window nobody sees).
# A window's frames come in real time: the script is kept short.
cat >"$WORK/window.txt" <<SCRIPT
0.5 press StartButton
0.8 minimise
1.1 restore
1.3 press LevelUpOffer0
SCRIPT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$PAWSTORM" --seconds 1 \
  --data-dir "$WORK/data" --script "$WORK/window.txt" --report "$WORK/window.json" \
  2>"$WORK/window.log" || fail "the window run exited $?: $(tail -5 "$WORK/window.log")"
jq -e '(.weapons | length) == 1 and .game_seconds >= 1' "$WORK/window.json" >/dev/null ||
  fail "the window run did not go on: $(cat "$WORK/window.log")"
echo ok
