#pragma once
// AudioSystem: owns every sounding voice and hands them to the sound device.
//
//   engine::AudioSystem audio;                 // SDL_mixer; silent when there is no device
//   engine::AudioSystem audio{engine::AudioBackend::Silent};   // headless runs and tests
//   engine.AddSystem(audio);
//
// The logical state of the voices (which play, for how long) is kept here, the same whichever
// backend runs: a voice plays for its clip's length in unscaled time (a paused game does not
// cut a sound short), a looping voice until stopped. BeginFrame advances the voices by the
// frame's unscaled time. The device only mirrors that state, so tests on the silent backend
// see exactly what a player would hear start and stop.
//
// While the application is away (ApplicationFocusChanged(false): focus lost, minimised, in the
// background) the system is suspended: the device pauses every channel, and the voices' clocks
// stand still, so a one-shot does not end unheard while the player is away and every sound goes
// on from where it stopped on the return. A voice started while suspended is kept, silent and
// still, and is heard from its beginning on the return (a looping source started then, such as
// music, must not be lost). Stopping a voice while suspended halts it at once: a fade would
// only sound on the return.
//
// The sound device can go away while the game runs (a headset unplugged, a phone's audio route
// lost): DeviceRemoved closes it and the game plays on silently, every voice going on unheard;
// DeviceAdded, while it is lost, opens the device again and the looping voices (the music) are
// heard again, from their beginning. One log line each; repeats change nothing. The silent
// backend asked for stands for a device of id 0 and only writes the lines, so a headless run can
// show them.
//
// Backends:
//   Mixer   opens the device at kAudioSampleRate with kMixerChannels channels; each clip is
//           converted to the device's format once, on its first play, and cached. When there
//           are more voices than channels, the oldest one-shot loses its channel (it goes on
//           logically, unheard). Stopping fades over a few milliseconds so it never clicks.
//   Silent  no device at all. Used when asked for, when SDL_AUDIODRIVER=dummy, or when the
//           device cannot be opened (one log line saying why). Never blocks, never fails.
//
// The latest constructed system is the current one (AudioSource and engine::Audio play
// through it); destroying it makes the one before current again. Voice slots are allocated
// once: playing and advancing allocate nothing (a clip's first play on the device converts it).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/loop/Engine.h"

namespace engine {

enum class AudioBackend { Silent, Mixer };

inline constexpr int kMaxVoices = 128;     // logical voices; past that the oldest one-shot goes
inline constexpr int kMixerChannels = 48;  // device channels

// Names one started voice. Serials are unique for the whole process, so a handle never matches
// a later voice in the same slot, nor a voice of another system.
struct VoiceHandle {
  uint32_t slot = 0;
  uint64_t serial = 0;  // 0: none
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(AudioBackend backend = AudioBackend::Mixer);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();

  void BeginFrame() override;  // advances the voices by Time::UnscaledDeltaTime()
  void ApplicationFocusChanged(bool hasFocus) override;  // suspends or resumes (see above)
  bool Suspended() const;

  // What it runs on: Silent when asked for, when the device could not be opened or is lost.
  AudioBackend Backend() const;

  // The platform's word that an output device was removed (SDL's id of it) or added. Only the
  // removal of the device this system plays on (DeviceId) counts.
  void DeviceRemoved(uint32_t deviceId);
  void DeviceAdded();
  bool DeviceLost() const;
  uint32_t DeviceId() const;  // 0 on the silent backend

  // Starts `clip` (a silent clip starts nothing: the handle is none). Volume 0..1, pan -1..1.
  VoiceHandle Play(const AudioClip& clip, float volume, bool loop, float pan, bool oneShot);
  void Stop(VoiceHandle voice);
  bool IsPlaying(VoiceHandle voice) const;
  void SetVolume(VoiceHandle voice, float volume);
  void StopAll();

  // Moves every voice on by `seconds`; those whose clip is over end. Nothing while suspended.
  void Advance(double seconds);
  int PlayingVoices() const;
  // Voices the device is playing now (0 on the silent backend).
  int SoundingChannels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  AudioSystem* previous_ = nullptr;
};

}  // namespace engine
