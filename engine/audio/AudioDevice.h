#pragma once
// AudioDevice: the SDL_mixer side of the AudioSystem, one channel per sounding voice.
// Internal to engine/audio: the system decides what sounds, this only makes it heard.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
 public:
  // Opens the device, or nullptr with one log line saying why (then the game is silent).
  static std::unique_ptr<AudioDevice> Open(int channels);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int Channels() const { return channels_; }
  // SDL's id of the opened device (what SDL_AUDIODEVICEREMOVED names when it goes); 0 unknown.
  uint32_t Id() const { return id_; }
  // Starts `clip` on `channel` (replacing what was there); false when it cannot be played.
  bool Start(int channel, const AudioClip& clip, float volume, float pan, bool loop);
  void FadeOut(int channel);  // a few milliseconds, so stopping never clicks
  void Halt(int channel);     // at once: only to free a channel for a newer sound
  void SetVolume(int channel, float volume);
  bool Busy(int channel) const;  // still sounding (a tail or a fade included; paused too)
  // The application going away and coming back: every channel holds where it is, then goes on.
  void PauseAll();
  void ResumeAll();
  void Pause(int channel);  // a sound started while everything is paused

 private:
  struct Impl;
  explicit AudioDevice(int channels);
  int channels_;
  uint32_t id_ = 0;
  std::unique_ptr<Impl> impl_;
};

// Keeps SDL's audio running with no device open, so that devices plugged in meanwhile are still
// reported (SDL_AUDIODEVICEADDED comes only while audio runs): held while the game's is lost.
class AudioHotplug {
 public:
  AudioHotplug();
  ~AudioHotplug();
  AudioHotplug(const AudioHotplug&) = delete;
  AudioHotplug& operator=(const AudioHotplug&) = delete;

 private:
  bool running_ = false;
};

}  // namespace engine
