#pragma once
// TreasureSpawnManager: places chests. For now the call a mini-boss death makes.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class TreasureSpawnManager : public Singleton<TreasureSpawnManager> {
 public:
  static void Describe(engine::KindBuilder<TreasureSpawnManager>&) {}
  void SpawnChest(engine::Vec2 /*position*/) {}
};

}  // namespace game
