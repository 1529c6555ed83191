#include "app/drivers/TreasureSight.h"

#include "engine/scene/Scene.h"
#include "game/relics/Relic.h"
#include "game/treasure/TreasureChest.h"

namespace app {
namespace {

template <class Kind>
void AddRootsWith(const engine::Scene& scene, std::vector<engine::Vec2>& positions) {
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (const engine::SceneObject& root = scene.Root(i);
        root.ActiveInHierarchy() && root.GetBehaviour<Kind>())
      positions.push_back(root.Position().xy());
}

}  // namespace

void TreasureSight::Update(const engine::Scene& scene, float seconds) {
  sinceLook_ += seconds;
  if (&scene == scene_ && sinceLook_ < kLookEvery) return;
  scene_ = &scene;
  sinceLook_ = 0;
  positions_.clear();
  // Their spawners place chests and relics as root objects: a look at the roots finds them all,
  // in the order a walk of the whole scene would (chests first), at a fraction of its cost.
  AddRootsWith<game::TreasureChest>(scene, positions_);
  AddRootsWith<game::Relic>(scene, positions_);
}

}  // namespace app
