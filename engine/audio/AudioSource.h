#pragma once
// AudioSource: plays one clip from its object, like a speaker attached to it.
//
// Scene data: {"kind": "AudioSource", "fields": {
//                "Clip": "music", "Volume": 0.8, "PlayOnAwake": true, "Loop": true}}
//
// "Volume" is 0..1 (default 1). With "PlayOnAwake" the source starts each time it becomes
// enabled: on scene load, when cloned, and when it or its object is switched on again.
// Disabling it, deactivating or destroying its object stops it. A source plays for its clip's
// length in unscaled time (pausing the game does not stop a sound), then is no longer playing;
// a looping one plays until stopped. Play() on a playing source starts it again from the
// beginning. A disabled source, or one without a clip (or with the silent clip), plays nothing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Registry.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  static void Describe(KindBuilder<AudioSource>& k);

  AudioSource() = default;
  // A copy (a clone) has the same fields but is not playing.
  AudioSource(const AudioSource& other);

  void Play();
  void Stop();
  bool IsPlaying() const;

  const AudioClip* Clip() const { return clip_; }
  // Another clip stops the one playing; it sounds at the next Play().
  void SetClip(const AudioClip* clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1; a playing sound follows at once
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // for the next Play()
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  bool playOnAwake_ = false;
  bool loop_ = false;
  VoiceHandle voice_;
};

}  // namespace engine
