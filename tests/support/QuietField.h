#pragma once
// The real main scene after its first frame with nothing about: the waiting screen put away, no
// spawner, no foes, the run's counters at their start and the hero at the origin. Tests place
// the foes they need.
#include <vector>

#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/CharacterController.h"
#include "game/pools/ObjectPoolManager.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class QuietField : public TestWorld {
 protected:
  void SetUp() override {
    game::PlayerMetaData::ResetRunCounters();
    StartPlay();
    game::EnemySpawnManager::Instance().Object().SetActive(false);
    ClearTargets();
    hero().SetPosition({0, 0, 0});
  }
  // Every foe about goes back to the pool.
  void ClearTargets() {
    for (const auto& t :
         std::vector<engine::Ref<game::Targettable>>(game::Targettable::AllTargets()))
      if (t) pools().EnqueueObject(t->Object(), pools().enemyQueue);
  }
  game::ObjectPoolManager& pools() { return game::ObjectPoolManager::Instance(); }
  engine::SceneObject& hero() { return game::EnemyTarget::Instance().Object(); }
  // An ordinary foe out of the pool at `at`; a still one does not move on its own.
  engine::SceneObject& Foe(engine::Vec3 at, bool still = false) {
    engine::SceneObject& foe = *pools().DequeueObject(pools().enemyQueue);
    foe.SetPosition(at);
    if (still) foe.GetBehaviour<game::CharacterController>()->MaxSpeed = 0;
    return foe;
  }
};

}  // namespace testing_support
