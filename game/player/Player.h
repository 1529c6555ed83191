#pragma once
// Player: the hero's own behaviour; regenerates while the run's isRegen is on.
#include "engine/scene/Registry.h"
#include "game/core/RunModifiers.h"
#include "game/core/Singleton.h"

namespace game {

class Health;

class Player : public Singleton<Player> {
 public:
  static void Describe(engine::KindBuilder<Player>& kind) {
    kind.Field("isRegen", &Player::runFromStart, &RunSwitches::isRegen);
  }

  engine::Ref<Health> health;
  RunSwitches runFromStart;  // scene data: the run's switches the hero turns on

  // One regeneration step: 1 % of maximum health per second of play.
  void HpRegen(Health* target);

  void OnCreated() override { RunModifiers::Current().TurnOn(runFromStart); }
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
