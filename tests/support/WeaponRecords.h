#pragma once
// Weapon records for tests on the main scene: the scene's own record of a name when the scene
// data has one (evolutions and the passive unlocks change the records the scene holds), else a
// new record of that name, with an Info widget (run a frame before gaining it, so that its start,
// which sets the level to 0, has passed); and the run bonuses back to a new
// process's values, since the level tables change them in place.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/RunModifiers.h"
#include "game/weapons/Weapon.h"

namespace testing_support {

inline game::Weapon& WeaponRecord(engine::Scene& scene, const std::string& name,
                                  game::Weapon::TARGETTING mode) {
  for (game::Weapon* w : scene.FindAll<game::Weapon>())
    if (w->Name == name) return *w;
  engine::SceneObject& o = scene.CreateObject(name);
  game::Weapon& w = o.AddBehaviour<game::Weapon>();
  w.Name = name;
  w.targetting = mode;
  w.Info = &o.AddBehaviour<engine::Text>();
  return w;
}

inline void ResetRunBonuses() {
  game::RunModifiers::Current().BonusDamage = 0;
  game::RunModifiers::Current().BonusCriticalChance = 0;
  game::RunModifiers::Current().BonusCriticalDamage = 0;
  game::RunModifiers::Current().BonusProjectileSpeed = 1;
  game::RunModifiers::Current().BonusGemRadius = 0;
  game::RunModifiers::Current().BonusExp = 1;
  game::RunModifiers::Current().BonusNumHits = 0;
}

}  // namespace testing_support
