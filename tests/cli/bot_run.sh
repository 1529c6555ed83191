#!/usr/bin/env bash
# The bot plays a real headless run: the report carries who survived, what was spawned and how
# crowded it got, and the first minute's schedule shows in it (a wave every 2 s, a ring after 60 s).
# A hero that keeps moving outlives the first minute even without weapons.
source "$(dirname "$0")/common.bash"

"$PAWSTORM" --headless --bot --seconds 62 --seed 7 --data-dir "$WORK/data" --report "$WORK/r.json" \
  2>"$WORK/stderr" || fail "bot run exited $?: $(tail -5 "$WORK/stderr")"
report="$(tr -d ' \n' <"$WORK/r.json")"
for key in '"bot":true' '"hero_alive":true' '"death_second":null' '"kills":' '"live_enemies_end":' \
           '"live_enemies_max":' '"spawned":{' '"waves":31' '"rings_kind4":1' '"rings_kind5":0' \
           '"mini_bosses":0' '"bosses":0' '"enemies_by_kind":{'; do
  [[ "$report" == *"$key"* ]] || fail "report lacks $key: $report"
done

# Armed (developer mode), the same run kills: the sword's damage and level are in the report,
# and the bot's own choices at its level-ups come on top of the starting weapons.
"$PAWSTORM" --headless --bot --dev --equip Sword:2,Heart --seconds 62 --seed 7 \
  --data-dir "$WORK/data" --report "$WORK/armed.json" 2>"$WORK/armed.stderr" ||
  fail "armed bot run exited $?: $(tail -5 "$WORK/armed.stderr")"
grep -qx 'EquippedWeapon : Sword' "$WORK/armed.stderr" || fail "the sword was not gained"
grep -qx 'Level up! : Sword 2' "$WORK/armed.stderr" || fail "the sword was not levelled"
jq -e '.weapons.Sword >= 2 and .weapons.Heart >= 1 and .damage_by_weapon.Sword > 0 and .kills > 10
       and .runs[0].level >= 1
       and (.boxes_broken | type) == "number" and (.items | keys) == ["egg", "heart", "watermelon"]
       and (.runs | length) == 1 and .runs[0].weapons == .weapons and .runs[0].kills == .kills
       and .runs[0].time_of_death == null' \
  "$WORK/armed.json" >/dev/null || fail "armed report: $(cat "$WORK/armed.json")"
echo ok
