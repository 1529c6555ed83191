#pragma once
// Player: the hero's own behaviour; holds the regeneration switch the Heart item turns on.
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class Health;

class Player : public Singleton<Player> {
 public:
  static void Describe(engine::KindBuilder<Player>& kind) {
    kind.Field("isRegen", &Player::isRegen);
  }

  engine::Ref<Health> health;
  bool isRegen = false;

  // One regeneration step: 1 % of maximum health per second of play.
  void HpRegen(Health* target);

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
