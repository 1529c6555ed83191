#!/usr/bin/env bash
# --ads: "local" (the default) shows our advertisement page and pays 1000 points for one watched
# to the end; "offline" fails every load, and a press of the show control only loads again. A
# script does what a person does on the waiting screen: the legacy button, the legacy screen's own
# advertisement button, the page's close control, then a row the reward pays for, all pressed
# through the pointer.
source "$(dirname "$0")/common.bash"

"$PAWSTORM" --help | grep -q -- "--ads" || fail "--help does not mention --ads"
set +e
err="$(timeout 20 "$PAWSTORM" --headless --frames 1 --data-dir "$WORK/data" --ads nowhere 2>&1)"
code=$?
set -e
[[ $code -eq 2 && $(wc -l <<<"$err") -eq 1 && "$err" == *"--ads"* ]] ||
  fail "--ads nowhere exited $code, expected 2 and one line naming --ads: $err"

cat >"$WORK/watch.txt" <<SCRIPT
2 press LegacyButton
3 press AdButton
9.5 press AdCloseButton
10 press Upgrade 2
SCRIPT

run() {  # run NAME FLAGS...: a headless run with the script, its log in $WORK/NAME.log
  local name="$1"; shift
  "$PAWSTORM" --headless --frames 720 --data-dir "$WORK/$name" --assets "$ASSETS" \
    --script "$WORK/watch.txt" "$@" 2>"$WORK/$name.log" ||
    fail "the $name run exited $?: $(tail -3 "$WORK/$name.log")"
}

run local
grep -qx 'AdReward Coin : 0' "$WORK/local.log" && grep -qx 'AdReward Coin : 1000' "$WORK/local.log" ||
  fail "a watched advertisement paid no reward: $(cat "$WORK/local.log")"
grep -qx 'Legacy upgrade saved : +5% 공격력 Lv. 1 Points : 800' "$WORK/local.log" ||
  fail "the reward's points bought nothing on the open legacy screen: $(cat "$WORK/local.log")"

run offline --ads offline
grep -q 'failed to load: offline' "$WORK/offline.log" ||
  fail "an offline load did not fail: $(cat "$WORK/offline.log")"
grep -q 'failed to load: offline" repeated 1 more time' "$WORK/offline.log" ||
  fail "the press did not load again: $(cat "$WORK/offline.log")"
grep -q 'nothing pressable named "AdCloseButton"' "$WORK/offline.log" ||
  fail "an advertisement page opened offline: $(cat "$WORK/offline.log")"
! grep -q 'AdReward Coin' "$WORK/offline.log" || fail "an offline run paid a reward"
! grep -q 'Legacy upgrade saved' "$WORK/offline.log" || fail "an offline run bought an upgrade"
echo ok
