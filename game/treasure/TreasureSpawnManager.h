#pragma once
// TreasureSpawnManager: places treasure chests. Every timeBetweeenChests seconds of game time
// (the first after 201 s, since the clock starts at 99) a chest appears on a circle of
// chestSpawnRadius around the hero, and one wherever a mini-boss dies (SpawnChest). Each chest
// gets an arrow at the screen's edge that points to it until it is taken.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace game {

class TreasureSpawnManager : public Singleton<TreasureSpawnManager> {
 public:
  static void Describe(engine::KindBuilder<TreasureSpawnManager>& kind);

  std::vector<engine::Ref<engine::SceneObject>> TreasureChestTemplates;
  engine::Ref<engine::SceneObject> TreasureArrowTemplate;
  float timeBetweeenChests = 300;
  float timeSinceChest = 99;
  float chestSpawnRadius = 10;

  // What this run did, for the run report.
  int chestsPlaced = 0;
  int chestsOpened = 0;

  void SpawnChest(engine::Vec2 pos);

  void OnFrame() override;
};

}  // namespace game
