#pragma once
// What the bot knows of the chests and relics lying about: their positions, looked up a few
// times a second among the scene's root objects, where their spawners place them.
// Cleared when the scene changes.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

class TreasureSight {
 public:
  // Seconds of unscaled time between lookups.
  static constexpr float kLookEvery = 0.25f;

  // Refreshes the positions when the time has come (or the scene changed).
  void Update(const engine::Scene& scene, float seconds);
  const std::vector<engine::Vec2>& Positions() const { return positions_; }

 private:
  const engine::Scene* scene_ = nullptr;
  float sinceLook_ = kLookEvery;
  std::vector<engine::Vec2> positions_;  // reused lookup to lookup
};

}  // namespace app
