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

# Numbers that once crashed the game (a physics assertion), wrapped silently (no foe ever came)
# or hung it until memory ran out, a broken relay scene that surfaced only when a run ended, and
# scene data that left a player stuck without a word (no LevelManager: three blank cards never
# taken; a result with no close; a relay scene that never loads the next run; a weapon record
# whose size the legacy step overwrites): each must stop
# the game at load, exit 1, naming the file and what is wrong. The timeout turns a hang into a
# failure instead of a stuck check.
#   what | file under assets/ | sed expression applied to it | fragment of the message
bad_data=(
  'non-finite radius|templates/Enemy.json|s/"Radius": 0.28/"Radius": 1e308/|Enemy.json: object "Enemy/Body", behaviour CircleCollider, field "Radius": 1e+308 is out of range'
  'absurd speed|templates/Enemy.json|s/"MaxSpeed": 0.8/"MaxSpeed": 1e308/|Enemy.json: object "Enemy", behaviour CharacterController, field "MaxSpeed": 1e+308 is out of range'
  'count beyond a whole number|scenes/MainScene.json|s/"count": 300/"count": 1099511627776/|MainScene.json: object "ObjectPoolManager", behaviour ObjectPoolManager, field "objectInfo": item 3: count: 1099511627776 is out of range'
  'huge pool count|scenes/MainScene.json|s/"count": 300/"count": 10000000/|MainScene.json: object "ObjectPoolManager", behaviour ObjectPoolManager, field "objectInfo": item 3: count: 10000000 is out of range'
  'huge chunk width|templates/ChunkPlain.json|s/"tilesWidth": 10/"tilesWidth": 100000/|ChunkPlain.json: object "ChunkPlain", behaviour FloorChunk, field "tilesWidth": 100000 is out of range'
  'camera size beyond any use|scenes/MainScene.json|s/"OrthographicSize": 7/"OrthographicSize": 1e308/|MainScene.json: object "Main Camera", behaviour Camera, field "OrthographicSize": 1e+308 is out of range'
  'position beyond any use|scenes/MainScene.json|s/"tag": "Player", "position": \[0, 0\]/"tag": "Player", "position": [1e308, 0]/|MainScene.json: object "Player": position: item 0: 1e+308 is out of range'
  'a floor tile that lays a floor of itself|templates/FloorTile.json|s/"behaviours": \[/"behaviours": [{"kind": "FloorChunk", "fields": {"FloorTileTemplate": {"template": "FloorTile"}}}, /|FloorTile.json: object "FloorTile", behaviour FloorChunk, field "FloorTileTemplate": each copy of "FloorTile" would clone it again'
  'broken relay scene|scenes/DummyScene.json|s/{"kind": "DummySceneReloader"}/{"kind": "DummySceneReloader", "fields": {"Delay": 1}}/|DummyScene.json: object "DummySceneReloader", behaviour DummySceneReloader, field "Delay": no such field'
  'no level manager|scenes/MainScene.json|/{"name": "LevelManager"/,/"ChestPageNum"/d|MainScene.json: no active object has a LevelManager: the first weapon choice would offer nothing to take'
  'a result that cannot be closed|scenes/MainScene.json|s/"OnClick": \[{"target": {"object": "DialogManager"}, "kind": "DialogManager", "method": "CloseResult"}\]/"OnClick": []/|MainScene.json: no button in "Canvas/Dialog_Result" is bound to DialogManager.CloseResult or Dialog_Result.Close: the result could never be closed'
  'a relay scene that never reloads|scenes/DummyScene.json|s/{"kind": "DummySceneReloader"}/{"kind": "DummySceneReloader", "enabled": false}/|DummyScene.json: no active object has an enabled DummySceneReloader'
  'an upgrade row without its price|templates/UpgradeButton.json|s/, "PriceText": {"object": "Cost\/Price\/Amount"}//|UpgradeButton.json: object "UpgradeButton", behaviour UpgradeRow, field "PriceText": not set'
  'a gem of no kind|templates/RedGem.json|s/"Kind": "Red"/"Kind": "Purple"/|RedGem.json: object "RedGem", behaviour Gem, field "Kind": expected "Blue", "Red" or "Yellow"'
  'a weapon scale the legacy step overwrites|scenes/MainScene.json|s/"Damage": 38, "Scale": 0.4/"Damage": 38, "Scale": 0.6/|MainScene.json: object "Weapons/Helix", behaviour Weapon, field "Scale": 0.6, but the Helix'"'"'s level-0 scale is 0.4'
)
for entry in "${bad_data[@]}"; do
  IFS='|' read -r what file edit fragment <<<"$entry"
  rm -rf "$WORK/assets" && cp -r "$ASSETS" "$WORK/assets"
  sed -i "$edit" "$WORK/assets/$file"
  ! cmp -s "$WORK/assets/$file" "$ASSETS/$file" || fail "$what: the edit no longer matches $file"
  set +e
  timeout -k 5 30 "$PAWSTORM" --headless --seconds 60 --assets "$WORK/assets" \
    --data-dir "$WORK/data" >/dev/null 2>"$WORK/err"
  code=$?
  set -e
  [[ $code -ne 124 && $code -ne 137 ]] || fail "$what: hung (stopped after 30 s)"
  [[ $code -eq 1 ]] || fail "$what: exit $code, not 1: $(tail -c 600 "$WORK/err")"
  grep -qF -- "$fragment" "$WORK/err" || fail "$what: message lacks '$fragment': $(cat "$WORK/err")"
done
echo ok
