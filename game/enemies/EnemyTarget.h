#pragma once
// EnemyTarget: marks the hero. The EnemyTarget service is how everything finds the hero's object
// and position. It carries the start position in (DialogManager.PlayerPos) and the last
// position out when the hero's object is destroyed. After the hero's death the service lookup
// creates a bare substitute target, which is created where the hero died, so nothing that
// follows the target (foes, the spawner, the floor) jumps toward the origin meanwhile.
#include "game/core/Singleton.h"

namespace game {

class Health;

class EnemyTarget : public Singleton<EnemyTarget> {
 public:
  // The hero's Health; none for the stand-in that follows the hero's death.
  static Health* HeroHealth();

  void OnStart() override;
  void OnDestroyed() override;

 protected:
  void OnCreatedAsStandIn() override;

 private:
  void MoveToPlayerPos();
};

}  // namespace game
