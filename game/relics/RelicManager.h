#pragma once
// RelicManager: places relics. For now the call a boss death makes.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class RelicManager : public Singleton<RelicManager> {
 public:
  static void Describe(engine::KindBuilder<RelicManager>&) {}
  void SpawnRelic(engine::Vec2 /*position*/) {}
};

}  // namespace game
