#pragma once
// The engine's random generator. Seeded once per run so a headless run is reproducible.
//
// Two draws, as the game uses them: an integer in [min, max) (max excluded) and a float in
// [min, max] (both ends included).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed) {
    engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    seed_ = seed;
  }
  uint64_t SeedValue() const { return seed_; }

  // Integer in [min, max). Returns min when the range is empty.
  int Range(int min, int max);
  // Float in [min, max], both ends reachable. Returns min when max <= min.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
  uint64_t seed_ = 0;
};

// The process-wide generator every behaviour draws from.
Random& GlobalRandom();

}  // namespace engine
