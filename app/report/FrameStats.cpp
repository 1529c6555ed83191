#include "app/report/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

nlohmann::json FrameStats::Summary() const {
  nlohmann::json out = {{"mean", 0.0}, {"p50", 0.0}, {"p99", 0.0}, {"max", 0.0}};
  if (samplesMs_.empty()) return out;
  std::vector<double> sorted = samplesMs_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest-rank percentile: the smallest sample with at least p of all samples at or below it.
  auto rank = [&](double p) {
    size_t index = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(index, 1, sorted.size()) - 1];
  };
  out["mean"] =
      std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  out["p50"] = rank(0.50);
  out["p99"] = rank(0.99);
  out["max"] = sorted.back();
  return out;
}

}  // namespace app
