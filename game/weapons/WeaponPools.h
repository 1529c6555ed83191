#pragma once
// The seven firing weapons and their pools, in one table: a weapon record's Name, the clone
// name of its projectiles (its template's name with "(Clone)"), and its queue of the
// ObjectPoolManager service. The fire routine takes projectiles by Name, a projectile goes back
// by its clone name; any other name has no pool.
#include <string_view>

#include "game/pools/ObjectPoolManager.h"

namespace game {

struct WeaponPool {
  const char* name;
  const char* cloneName;
  PoolQueue ObjectPoolManager::*queue;
};

inline constexpr WeaponPool kWeaponPools[] = {
    {"Sword", "Sword(Clone)", &ObjectPoolManager::swordQueue},
    {"PixelMissile", "PixelMissile(Clone)", &ObjectPoolManager::pixelMissileQueue},
    {"Blaze", "Blaze(Clone)", &ObjectPoolManager::blazeQueue},
    {"Boomerang", "Boomerang(Clone)", &ObjectPoolManager::boomerangQueue},
    {"Spinner", "Spinner(Clone)", &ObjectPoolManager::spinnerQueue},
    {"Coin", "Coin(Clone)", &ObjectPoolManager::coinQueue},
    {"Helix", "Helix(Clone)", &ObjectPoolManager::helixQueue},
};

inline const WeaponPool* WeaponPoolNamed(std::string_view name) {
  for (const WeaponPool& pool : kWeaponPools)
    if (name == pool.name) return &pool;
  return nullptr;
}

inline const WeaponPool* WeaponPoolOfClone(std::string_view cloneName) {
  for (const WeaponPool& pool : kWeaponPools)
    if (cloneName == pool.cloneName) return &pool;
  return nullptr;
}

}  // namespace game
