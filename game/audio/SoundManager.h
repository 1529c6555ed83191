#pragma once
// SoundManager: one-shot sound effects at the main camera, at a fixed volume, under the sound
// switch of MusicManager. Nothing to place in a scene: its operations are class-wide.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class SoundManager {
 public:
  static constexpr float kVolume = 0.15f;

  // One clip of the list, drawn uniformly; nothing for an empty list or while sound is off.
  static void Play(const std::vector<const engine::AudioClip*>& clips);
  // Nothing for no clip or while sound is off.
  static void Play(const engine::AudioClip* clip);
};

}  // namespace game
