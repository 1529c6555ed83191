#pragma once
// The weapons a developer's run starts with (--dev --equip): each is gained through
// PlayerWeapons.GainWeapon, as a level-up choice would, once the main scene's first frame has
// run (its weapon records have started at level 0), and again for every later run.
#include <vector>

#include "app/Options.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

class StartingWeapons {
 public:
  StartingWeapons(std::vector<StartingWeapon> weapons, engine::Engine& engine);
  // After each frame.
  void AfterFrame(engine::Engine& engine);

 private:
  std::vector<StartingWeapon> weapons_;
  const engine::Scene* scene_ = nullptr;
  bool given_ = false;
};

}  // namespace app
