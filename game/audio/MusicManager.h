#pragma once
// MusicManager: the background music and the game's one sound switch. `isPlaying` false
// silences the music and every sound effect; it is stored as "Music Muted" (1: off) and applied
// each time the scene starts. The music source plays by itself when the scene loads.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

inline constexpr const char* kMusicMutedKey = "Music Muted";

class MusicManager : public Singleton<MusicManager> {
 public:
  static void Describe(engine::KindBuilder<MusicManager>& kind);

  bool isPlaying = true;

  // The mute control: decided by whether the music is sounding at this moment (not by
  // isPlaying), so a toggle after something else stopped the music turns sound back on.
  void Toggle();

  void OnStart() override;

  // The music's own source (none when the object has no AudioSource).
  engine::AudioSource* Source() const;
};

}  // namespace game
