/*
 * Gives the listed weapons once for each scene it sees loaded. AfterFrame tells a new scene by its
 * address, clears given_ and waits one more call, so that the scene has run a frame before the
 * inventory is touched.
 */
#include "app/StartingWeapons.h"

#include "engine/loop/Engine.h"
#include "game/core/DummySceneReloader.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"

namespace app {

StartingWeapons::StartingWeapons(std::vector<StartingWeapon> weapons, engine::Engine& engine)
    : weapons_(std::move(weapons)), scene_(&engine.ActiveScene()) {}

void StartingWeapons::AfterFrame(engine::Engine& engine) {
  if (weapons_.empty()) return;
  engine::Scene& scene = engine.ActiveScene();
  if (&scene != scene_) {  // loaded at the end of this frame: none of its frames has run yet
    scene_ = &scene;
    given_ = false;
    return;
  }
  if (given_ || scene.Name() != game::kMainScene) return;
  given_ = true;
  game::PlayerWeapons& inventory = game::PlayerWeapons::Instance();
  // A name that finds no weapon is skipped. The level is a number of gains: level 3 calls
  // GainWeapon three times.
  for (const StartingWeapon& entry : weapons_)
    if (game::Weapon* weapon = game::Weapon::GetWeaponByName(entry.name))
      for (int i = 0; i < entry.level; ++i) inventory.GainWeapon(*weapon);
}

}  // namespace app
