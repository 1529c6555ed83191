/*
 * Plays one clip at a time through the current AudioSystem, which owns the sound; the source keeps
 * just a handle to it, with serial 0 for none. Enabling may call Play, disabling calls Stop, and
 * both replace or clear that handle.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::Describe(KindBuilder<AudioSource>& k) {
  k.Field("Clip", &AudioSource::clip_)
      .Field("Volume", &AudioSource::volume_)
      .Range(0, 1)
      .Field("PlayOnAwake", &AudioSource::playOnAwake_)
      .Field("Loop", &AudioSource::loop_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

// voice_ is left out: with a copied handle, stopping the clone would stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_),
      loop_(other.loop_) {}

void AudioSource::Play() {
  // Comes first because the new handle overwrites the old one, and a looping voice without a
  // handle would play on.
  Stop();
  if (!IsActiveAndEnabled() || !clip_) return;
  if (AudioSystem* system = AudioSystem::Current())
    voice_ = system->Play(*clip_, std::clamp(volume_, 0.0f, 1.0f), loop_,
                          Audio::PanAt(Object().Position().x), false);
}

void AudioSource::Stop() {
  if (voice_.serial == 0) return;
  if (AudioSystem* system = AudioSystem::Current()) system->Stop(voice_);
  voice_ = {};
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* system = AudioSystem::Current();
  // A voice that ended by itself leaves its handle here, so the system has to be asked.
  return voice_.serial != 0 && system && system->IsPlaying(voice_);
}

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip != clip_) Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = AudioSystem::Current()) system->SetVolume(voice_, volume_);
}

void AudioSource::OnEnabled() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace engine
