#pragma once
// AudioClip: one sound, as mono float samples at the engine's sample rate.
//
// Clips are assets: the AudioLibrary makes them at load (engine/audio/AudioLibrary.h) and keeps
// them for the whole process, so a `const AudioClip*` may be held anywhere, across frames and
// scene loads. A clip with no samples is silent: playing it does nothing.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Every clip is made at this rate and the device is opened at it, so a clip plays unconverted.
inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
  std::string name;
  int sampleRate = kAudioSampleRate;
  std::vector<float> samples;  // mono, each in [-1, 1]

  size_t SampleCount() const { return samples.size(); }
  // Exact: samples over rate. Known without any device.
  double Length() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
  bool IsSilent() const { return samples.empty(); }
};

}  // namespace engine
