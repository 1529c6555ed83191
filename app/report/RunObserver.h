#pragma once
// Watches a run frame by frame for the run report: whether and when the hero died, how many
// foes were about at most, a digest of the world's state, and at the end what the spawner did
// and how many foes died.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/report/TargetParts.h"
#include "game/combat/Health.h"

namespace app {

class RunObserver {
 public:
  // After each frame.
  void AfterFrame();
  // The report's run keys (hero_alive, death_second, kills, live_enemies_end,
  // live_enemies_max, digest, spawned, boxes_broken, items); read before the scene is torn
  // down. The weapons of the run come from RunHistory.
  nlohmann::json Summary() const;

  static constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;

 private:
  bool heroSeen_ = false;
  std::optional<double> deathSecond_;
  size_t liveMax_ = 0;
  // 64-bit FNV-1a, folded in every frame, of the hero's position and of each live target's
  // position and hit points, taken bit for bit: two runs with the same digest went through the
  // same states frame for frame (as far as these show), so any change in how a seeded run plays
  // out changes it. The report writes it as 16 hex digits.
  uint64_t digest_ = kFnvOffsetBasis;
  TargetParts<game::Health> healths_{[](const engine::SceneObject& object) -> const game::Health* {
    return object.GetBehaviour<game::Health>();
  }};
};

}  // namespace app
