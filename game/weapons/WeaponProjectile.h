#pragma once
// WeaponProjectile: a fired projectile. For now only the list of foes its damage over time is
// hurting, which a dying foe leaves; flight and hits come with the weapons.
#include <algorithm>
#include <vector>

#include "engine/scene/Registry.h"

namespace game {

class Health;

class WeaponProjectile : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<WeaponProjectile>&) {}

  std::vector<engine::Ref<Health>> enemiesInRange;

  void RemoveFromRange(const Health& health) {
    std::erase_if(enemiesInRange, [&](const engine::Ref<Health>& h) { return h == &health; });
  }
};

}  // namespace game
