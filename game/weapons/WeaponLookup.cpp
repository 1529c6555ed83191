// Finding a weapon record by its Name (legacy upgrades and evolutions change "the Sword", not a
// particular object).
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/weapons/Weapon.h"

namespace game {

Weapon* Weapon::GetWeaponByName(const std::string& name) {
  if (engine::Scene* scene = engine::ActiveScene())
    for (Weapon* weapon : scene->FindAll<Weapon>())
      if (weapon->Name == name) return weapon;
  engine::log::Error("Couldn't find weapon with name : {}", name);
  return nullptr;
}

}  // namespace game
