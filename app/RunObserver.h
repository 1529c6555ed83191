#pragma once
// Watches a run frame by frame for the run report: whether and when the hero died, how many
// foes were about at most, and at the end what the spawner did and how many foes died.
#include <optional>

#include <nlohmann/json.hpp>

namespace app {

class RunObserver {
 public:
  // After each frame.
  void AfterFrame();
  // The report's run keys (hero_alive, death_second, kills, live_enemies_end,
  // live_enemies_max, spawned); read before the scene is torn down.
  nlohmann::json Summary() const;

 private:
  bool heroSeen_ = false;
  std::optional<double> deathSecond_;
  size_t liveMax_ = 0;
};

}  // namespace app
