#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace engine {
namespace {

AudioSystem* g_current = nullptr;
uint64_t g_nextSerial = 1;

// A voice that reached its end this close to the clip's length has ended: frame times are sums
// of floats and should not keep a sound alive for one more frame.
constexpr double kEndTolerance = 1e-6;

struct Voice {
  const AudioClip* clip = nullptr;
  uint64_t serial = 0;  // 0: a free slot
  double elapsed = 0;
  float volume = 1;
  float pan = 0;
  int channel = -1;  // on the device; -1: unheard (silent backend, or no channel was free)
  bool loop = false;
  bool oneShot = false;
};

}  // namespace

struct AudioSystem::Impl {
  std::array<Voice, kMaxVoices> voices;
  std::array<int, kMixerChannels> owner;  // voice slot on each channel, -1: none
  std::unique_ptr<AudioDevice> device;
  int playing = 0;
  // The application is away: the device is paused and the voices' clocks stand still.
  bool suspended = false;
  bool wantsDevice = false;  // the Mixer backend was asked for
  bool deviceLost = false;
  std::unique_ptr<AudioHotplug> hotplug;  // while the device is lost

  Impl() { owner.fill(-1); }

  int Channels() const { return device ? std::min(device->Channels(), kMixerChannels) : 0; }

  Voice* Find(VoiceHandle h) {
    if (h.serial == 0 || h.slot >= voices.size()) return nullptr;
    Voice& v = voices[h.slot];
    return v.serial == h.serial ? &v : nullptr;
  }

  // Ends a voice. Stopped early it fades out; at its natural end the device plays out the last
  // few milliseconds still in its buffer on its own.
  void End(Voice& v, bool fade) {
    if (v.channel >= 0) {
      if (suspended)
        device->Halt(v.channel);  // paused: a fade would only play out on the return
      else if (fade)
        device->FadeOut(v.channel);
      owner[v.channel] = -1;
    }
    v = Voice{};
    --playing;
  }

  // The slot a new voice goes to: a free one, else the oldest one-shot's, else the oldest.
  size_t FreeSlot() {
    size_t oldestOneShot = voices.size(), oldest = 0;
    for (size_t i = 0; i < voices.size(); ++i) {
      const Voice& v = voices[i];
      if (v.serial == 0) return i;
      if (v.oneShot && (oldestOneShot == voices.size() || v.serial < voices[oldestOneShot].serial))
        oldestOneShot = i;
      if (v.serial < voices[oldest].serial) oldest = i;
    }
    const size_t slot = oldestOneShot < voices.size() ? oldestOneShot : oldest;
    End(voices[slot], true);
    return slot;
  }

  // A device channel for a new voice: an idle one, else one still ringing out a finished
  // sound, else the oldest one-shot's (that voice goes on unheard). -1 when every channel holds
  // a source (a source is never cut for a one-shot).
  int FreeChannel() {
    const int channels = Channels();
    int ringing = -1, oldestOneShot = -1;
    for (int c = 0; c < channels; ++c) {
      const int slot = owner[c];
      if (slot < 0) {
        if (!device->Busy(c)) return c;
        ringing = c;
      } else if (voices[slot].oneShot &&
                 (oldestOneShot < 0 || voices[slot].serial < voices[owner[oldestOneShot]].serial)) {
        oldestOneShot = c;
      }
    }
    if (ringing >= 0) return ringing;
    if (oldestOneShot >= 0) {
      voices[owner[oldestOneShot]].channel = -1;
      owner[oldestOneShot] = -1;
      return oldestOneShot;
    }
    return -1;
  }

  // A voice on a channel of the device, if one is free; paused while the application is away.
  void Sound(Voice& v, size_t slot) {
    const int channel = FreeChannel();
    if (channel < 0 || !device->Start(channel, *v.clip, v.volume, v.pan, v.loop)) return;
    v.channel = channel;
    owner[channel] = static_cast<int>(slot);
    if (suspended) device->Pause(channel);
  }
};

AudioSystem::AudioSystem(AudioBackend backend)
    : impl_(std::make_unique<Impl>()), previous_(g_current) {
  impl_->wantsDevice = backend == AudioBackend::Mixer;
  if (impl_->wantsDevice) impl_->device = AudioDevice::Open(kMixerChannels);
  g_current = this;
}

AudioSystem::~AudioSystem() {
  StopAll();
  // Out of the chain of systems, even when a newer one is still alive.
  if (g_current == this) {
    g_current = previous_;
    return;
  }
  for (AudioSystem* s = g_current; s; s = s->previous_)
    if (s->previous_ == this) {
      s->previous_ = previous_;
      break;
    }
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::BeginFrame() { Advance(Time::UnscaledDeltaTime()); }

void AudioSystem::ApplicationFocusChanged(bool hasFocus) {
  if (impl_->suspended == !hasFocus) return;
  impl_->suspended = !hasFocus;
  if (!impl_->device) return;
  // Every channel, tails and fades included; the music is a looping voice on a channel too.
  if (impl_->suspended)
    impl_->device->PauseAll();
  else
    impl_->device->ResumeAll();
}

bool AudioSystem::Suspended() const { return impl_->suspended; }

AudioBackend AudioSystem::Backend() const {
  return impl_->device ? AudioBackend::Mixer : AudioBackend::Silent;
}

void AudioSystem::DeviceRemoved(uint32_t deviceId) {
  if (impl_->deviceLost || deviceId != DeviceId()) return;
  impl_->deviceLost = true;
  log::Warning("audio device lost: the game plays on silently");
  if (!impl_->device) return;
  // The voices go on unheard; closing a device that is gone only stops its thread. Audio keeps
  // running meanwhile, or no device added would ever be reported.
  for (Voice& v : impl_->voices) v.channel = -1;
  impl_->owner.fill(-1);
  impl_->hotplug = std::make_unique<AudioHotplug>();
  impl_->device.reset();
}

void AudioSystem::DeviceAdded() {
  if (!impl_->deviceLost) return;
  if (impl_->wantsDevice) {
    impl_->device = AudioDevice::Open(kMixerChannels);
    if (!impl_->device) return;  // its line says why; the next device added tries again
    impl_->hotplug.reset();
    for (size_t slot = 0; slot < impl_->voices.size(); ++slot)
      if (Voice& v = impl_->voices[slot]; v.serial != 0 && v.loop) impl_->Sound(v, slot);
  }
  impl_->deviceLost = false;
  log::Info("audio device back: sound plays again");
}

bool AudioSystem::DeviceLost() const { return impl_->deviceLost; }

uint32_t AudioSystem::DeviceId() const { return impl_->device ? impl_->device->Id() : 0; }

VoiceHandle AudioSystem::Play(const AudioClip& clip, float volume, bool loop, float pan,
                              bool oneShot) {
  if (clip.IsSilent() || clip.sampleRate <= 0) return {};
  const size_t slot = impl_->FreeSlot();
  Voice& v = impl_->voices[slot];
  v.clip = &clip;
  v.serial = g_nextSerial++;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.loop = loop;
  v.oneShot = oneShot;
  v.pan = pan;
  ++impl_->playing;
  if (impl_->device)
    impl_->Sound(v, slot);  // started while away: heard from its start on the return
  return {static_cast<uint32_t>(slot), v.serial};
}

void AudioSystem::Stop(VoiceHandle voice) {
  if (Voice* v = impl_->Find(voice)) impl_->End(*v, true);
}

bool AudioSystem::IsPlaying(VoiceHandle voice) const { return impl_->Find(voice) != nullptr; }

void AudioSystem::SetVolume(VoiceHandle voice, float volume) {
  Voice* v = impl_->Find(voice);
  if (!v) return;
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  if (v->channel >= 0) impl_->device->SetVolume(v->channel, v->volume);
}

void AudioSystem::StopAll() {
  for (Voice& v : impl_->voices)
    if (v.serial != 0) impl_->End(v, true);
}

void AudioSystem::Advance(double seconds) {
  if (!(seconds > 0) || impl_->suspended) return;
  for (Voice& v : impl_->voices) {
    if (v.serial == 0) continue;
    v.elapsed += seconds;
    const double length = v.clip->Length();
    if (v.loop) {
      if (v.elapsed >= length)
        v.elapsed -= length * static_cast<double>(static_cast<uint64_t>(v.elapsed / length));
    } else if (v.elapsed + kEndTolerance >= length) {
      impl_->End(v, false);
    }
  }
}

int AudioSystem::PlayingVoices() const { return impl_->playing; }

int AudioSystem::SoundingChannels() const {
  int count = 0;
  for (int slot : impl_->owner) count += slot >= 0;
  return count;
}

}  // namespace engine
