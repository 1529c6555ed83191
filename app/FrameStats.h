#pragma once
// Cost of each frame of game logic and physics, for the run report.
#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class FrameStats {
 public:
  void Reserve(size_t frames) { samplesMs_.reserve(frames); }
  void Add(double ms) { samplesMs_.push_back(ms); }
  size_t Count() const { return samplesMs_.size(); }
  // {"mean", "p50", "p99", "max"} in milliseconds; zeros without samples.
  nlohmann::json Summary() const;

 private:
  std::vector<double> samplesMs_;
};

}  // namespace app
