#pragma once
// The sound module, in one include for game code.
//
//   AudioClip, AudioLibrary   sounds and where they come from (`.sound` / `.music` files)
//   AudioSource               plays a clip from its object (kind "AudioSource")
//   Audio                     fire-and-forget one-shots, and what is sounding now
//   AudioSystem               the voices and the device (created by the app,
//                             engine/audio/AudioSystem.h)
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"

namespace engine {

class Audio {
 public:
  // Plays `clip` once at `position` at `volume` (0..1), owned by nobody: it cannot be stopped
  // and ends with its clip. A null or silent clip plays nothing. In this 2D game the position
  // only pans a little, by its x from the main camera's.
  static void PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume = 1);

  // Sources and one-shots sounding now (through the current AudioSystem; 0 without one).
  static int PlayingVoices();
  // One-shots asked for since the process started, null and silent clips not counted.
  static uint64_t OneShotsStarted();

  // The stereo pan (-1 left .. 1 right) of a sound at world x: gentle, by the x from the main
  // camera's over its half view width. 0 without a camera.
  static float PanAt(float worldX);
};

// Registers the behaviour kinds above with the kind registry. Safe to call more than once.
void RegisterAudioKinds();

}  // namespace engine
