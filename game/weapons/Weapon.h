#pragma once
// Weapon: one weapon of the hero. For now it carries the weapon system's four kill-effect
// switches that health reads from the Weapon service; firing comes with the weapons themselves.
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class Weapon : public Singleton<Weapon> {
 public:
  static void Describe(engine::KindBuilder<Weapon>&) {}

  bool isKnockback = false;      // strong knockback on the first hit
  bool isInstanceDeath = false;  // 1 % instant kill
  bool isExecuted = false;       // kill at 5 % health
  bool isExplode = false;        // death explosions
};

}  // namespace game
