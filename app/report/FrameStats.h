#pragma once
// Cost of each frame of game logic and physics, for the run report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class FrameStats {
 public:
  // Room for the samples of a run of `frames` frames, up to kMostReserved: a longer run grows
  // the store as it goes instead of asking for all of it up front.
  void Reserve(uint64_t frames) { samplesMs_.reserve(std::min<uint64_t>(frames, kMostReserved)); }
  void Add(double ms) { samplesMs_.push_back(ms); }
  size_t Count() const { return samplesMs_.size(); }
  // {"mean", "p50", "p99", "max"} in milliseconds; zeros without samples.
  nlohmann::json Summary() const;

  static constexpr uint64_t kMostReserved = 1 << 20;  // 8 MB, over 4 hours at 60 frames a second

 private:
  std::vector<double> samplesMs_;
};

}  // namespace app
