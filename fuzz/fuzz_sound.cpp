// Sound parameters (engine/audio/SoundFile.cpp): the input is read as a `.sound` and as a
// `.music` file. Any JSON gives samples within the length limits, or an error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundFile.h"
#include "fuzz/FuzzSupport.h"

namespace {
constexpr int kRate = 8000;  // a low rate keeps each input fast; the maths is the same

void Check(bool made, const std::vector<float>& samples, const std::string& error,
           double maxSeconds) {
  if (!made) return fuzz::Require(!error.empty());
  fuzz::Require(samples.size() <= static_cast<size_t>(maxSeconds * kRate) + kRate);
  for (float s : samples) fuzz::Require(std::isfinite(s));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  std::vector<float> samples;
  std::string error;
  Check(engine::MakeSound(j, kRate, samples, error), samples, error, engine::kMaxSoundSeconds);
  samples.clear();
  error.clear();
  Check(engine::MakeMusic(j, kRate, samples, error), samples, error, engine::kMaxMusicSeconds);
  return 0;
}
