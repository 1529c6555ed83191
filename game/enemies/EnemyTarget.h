#pragma once
// EnemyTarget: marks the hero. The EnemyTarget service is how everything finds the hero's object
// and position. It carries the start position in (DialogManager.PlayerPos) and the last
// position out when the hero's object is destroyed. After the hero's death the service lookup
// creates a bare substitute target, which moves itself to where the hero died.
#include "game/core/Singleton.h"

namespace game {

class EnemyTarget : public Singleton<EnemyTarget> {
 public:
  void OnStart() override;
  void OnDestroyed() override;
};

}  // namespace game
