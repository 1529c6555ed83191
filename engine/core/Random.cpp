#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // uniform_int_distribution is exact and unbiased; its output is stable for a given
  // standard library, which is all reproducibility across runs needs.
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(engine_);
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // Map the raw 32-bit draw onto [0, 1] with both ends included, unlike
  // uniform_real_distribution whose upper end is open.
  double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
  float value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
  return value > max ? max : value;
}

Random& GlobalRandom() {
  static Random random;
  return random;
}

}  // namespace engine
