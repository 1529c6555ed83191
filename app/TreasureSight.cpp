/*
 * Remembers where the chests and relics of a scene are, searching again only when the scene
 * changes or kLookEvery seconds have passed; in between, the positions are those of the last
 * search.
 */
#include "app/TreasureSight.h"

#include "engine/scene/Scene.h"
#include "game/relics/Relic.h"
#include "game/treasure/TreasureChest.h"

namespace app {

void TreasureSight::Update(const engine::Scene& scene, float seconds) {
  sinceLook_ += seconds;
  if (&scene == scene_ && sinceLook_ < kLookEvery) return;
  scene_ = &scene;
  sinceLook_ = 0;
  positions_.clear();
  for (const game::TreasureChest* chest : scene.FindAll<game::TreasureChest>())
    positions_.push_back(chest->Object().Position().xy());
  for (const game::Relic* relic : scene.FindAll<game::Relic>())
    positions_.push_back(relic->Object().Position().xy());
}

}  // namespace app
