/*
 * Scans the active scene's weapons for an exact Name; the first match wins, and a miss logs an
 * error and returns null.
 */
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/weapons/Weapon.h"

namespace game {

Weapon* Weapon::GetWeaponByName(const std::string& name) {
  for (Weapon* w : engine::Engine::Current().ActiveScene().FindAll<Weapon>())
    if (w->Name == name) return w;
  engine::log::Error("Couldn't find weapon with name : {}", name);
  return nullptr;
}

}  // namespace game
