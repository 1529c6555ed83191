#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFadeOutMs = 12;
// About 23 ms at 44.1 kHz: short enough that a hit sounds with its picture, long enough for a
// phone to keep the buffer filled.
constexpr int kBufferFrames = 1024;
// SDL numbers opened devices from 1 and keeps at most this many open at once.
constexpr SDL_AudioDeviceID kMaxOpenDevices = 16;

// SDL_mixer keeps the id of the device it opened to itself: it is the one device open now.
SDL_AudioDeviceID OpenedDevice() {
  for (SDL_AudioDeviceID id = 1; id <= kMaxOpenDevices; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  return 0;
}

}  // namespace

struct AudioDevice::Impl {
  int rate = kAudioSampleRate;
  Uint16 format = AUDIO_S16SYS;
  int outputChannels = 2;
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
  // The panning each channel has now: setting it again only when it changes keeps the mixer
  // from re-registering its effect (an allocation) on every play.
  std::vector<std::pair<Uint8, Uint8>> panning;
  bool warnedConversion = false;

  ~Impl() {
    for (auto& [clip, chunk] : chunks)
      if (chunk) Mix_FreeChunk(chunk);
  }

  // The clip in the device's format, made on its first play and kept (clips live forever).
  Mix_Chunk* ChunkOf(const AudioClip& clip) {
    auto it = chunks.find(&clip);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Convert(clip);
    chunks.emplace(&clip, chunk);
    return chunk;
  }

  Mix_Chunk* Convert(const AudioClip& clip) {
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format,
                                        static_cast<Uint8>(outputChannels), rate);
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(float));
    if (built < 0 || clip.samples.empty()) {
      if (built < 0 && !warnedConversion) {
        warnedConversion = true;
        log::Warning("audio: cannot convert sounds to the device's format ({}); they stay silent",
                     SDL_GetError());
      }
      return nullptr;
    }
    cvt.len = bytes;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * cvt.len_mult));
    if (!buffer) return nullptr;
    std::memcpy(buffer, clip.samples.data(), static_cast<size_t>(bytes));
    cvt.buf = buffer;
    int length = bytes;
    if (built > 0) {
      if (SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(buffer);
        return nullptr;
      }
      length = cvt.len_cvt;
    }
    // Mix_FreeChunk frees the buffer of a chunk marked allocated, as for a loaded file.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
      SDL_free(buffer);
      return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(length);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
  }
};

std::unique_ptr<AudioDevice> AudioDevice::Open(int channels) {
  const char* driver = SDL_getenv("SDL_AUDIODRIVER");
  if (driver && std::string_view(driver) == "dummy") {
    log::Info("audio: SDL_AUDIODRIVER is dummy; playing silently");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning("audio: no sound device ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    log::Warning("audio: the sound device cannot be opened ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice(channels));
  device->id_ = OpenedDevice();
  Mix_AllocateChannels(channels);
  device->channels_ = Mix_AllocateChannels(-1);
  device->impl_->panning.assign(static_cast<size_t>(device->channels_), {255, 255});
  int rate = 0, outputChannels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &outputChannels) != 0) {
    device->impl_->rate = rate;
    device->impl_->format = format;
    device->impl_->outputChannels = outputChannels;
  }
  return device;
}

AudioDevice::AudioDevice(int channels) : channels_(channels), impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() {
  Mix_HaltChannel(-1);
  impl_.reset();  // the chunks, before the device closes
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Start(int channel, const AudioClip& clip, float volume, float pan, bool loop) {
  if (channel < 0 || channel >= channels_) return false;
  Mix_Chunk* chunk = impl_->ChunkOf(clip);
  if (!chunk) return false;
  Mix_HaltChannel(channel);
  // Equal level on both sides at the centre; a side only ever gets quieter, never louder.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
  auto& current = impl_->panning[static_cast<size_t>(channel)];
  if (current != std::pair{left, right}) {
    Mix_SetPanning(channel, left, right);
    current = {left, right};
  }
  SetVolume(channel, volume);
  return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

void AudioDevice::FadeOut(int channel) { Mix_FadeOutChannel(channel, kFadeOutMs); }
void AudioDevice::Halt(int channel) { Mix_HaltChannel(channel); }

void AudioDevice::SetVolume(int channel, float volume) {
  Mix_Volume(channel,
             static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool AudioDevice::Busy(int channel) const { return Mix_Playing(channel) != 0; }

void AudioDevice::PauseAll() { Mix_Pause(-1); }
// Only this device's own pauses exist (PauseAll and Pause while paused), so resuming every
// channel resumes exactly what was paused.
void AudioDevice::ResumeAll() { Mix_Resume(-1); }
void AudioDevice::Pause(int channel) { Mix_Pause(channel); }

AudioHotplug::AudioHotplug() : running_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

AudioHotplug::~AudioHotplug() {
  if (running_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
