#pragma once
// TreasureSpawnManager: places chests. For now the call a mini-boss death makes.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace game {

class TreasureSpawnManager : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<TreasureSpawnManager>&) {}
  void SpawnChest(engine::Vec2 /*position*/) {}
};

}  // namespace game
