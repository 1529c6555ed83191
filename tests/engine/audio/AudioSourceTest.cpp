// What sounds, as the silent backend keeps it (the device only mirrors this): sources play for
// their clip's length in unscaled time, loop until stopped, restart on Play, stop when switched
// off, start by themselves with PlayOnAwake; one-shots are counted and never crowd out sources.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Audio;
using engine::AudioSource;

// A half-second clip made in code (the library keeps it for the whole process).
const engine::AudioClip* HalfSecond() {
  auto& library = engine::AudioLibrary::Global();
  if (const engine::AudioClip* clip = library.Find("test_half_second")) return clip;
  return library.Add("test_half_second", std::vector<float>(engine::kAudioSampleRate / 2, 0.1f));
}

class AudioSourceTest : public testing_support::TestWorld {
 protected:
  AudioSourceTest() { engine::AudioLibrary::Global(); }  // shipped sounds load before any log
  ~AudioSourceTest() override { engine::Time::SetTimeScale(1); }

  AudioSource& AddSource(bool loop = false) {
    auto& source = scene().CreateObject("Speaker").AddBehaviour<AudioSource>();
    source.SetClip(HalfSecond());
    source.SetLoop(loop);
    return source;
  }
};

TEST_F(AudioSourceTest, PlaysForItsClipLengthInUnscaledTimeWhateverTheTimeScale) {
  for (float scale : {1.0f, 0.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    AudioSource& source = AddSource();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Audio::PlayingVoices(), 1);
    Frames(4, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio::PlayingVoices(), 0);
    scene().Destroy(source.Object());
  }
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndPlayRestartsFromTheBeginning) {
  AudioSource& looping = AddSource(true);
  looping.Play();
  Frames(30, 0.2f);  // twelve clip lengths
  EXPECT_TRUE(looping.IsPlaying());
  looping.Stop();
  EXPECT_FALSE(looping.IsPlaying());
  EXPECT_EQ(Audio::PlayingVoices(), 0);

  AudioSource& once = AddSource();
  once.Play();
  Frames(3, 0.1f);
  once.Play();  // again, from the start: one voice, not two
  EXPECT_EQ(Audio::PlayingVoices(), 1);
  Frames(3, 0.1f);
  EXPECT_TRUE(once.IsPlaying());  // 0.6 s after the first Play, 0.3 s after the second
  Frames(2, 0.1f);
  EXPECT_FALSE(once.IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingItOffStopsIt) {
  const std::pair<const char*, std::function<void(AudioSource&)>> ways[] = {
      {"object deactivated", [](AudioSource& s) { s.Object().SetActive(false); }},
      {"source disabled", [](AudioSource& s) { s.SetEnabled(false); }},
      {"another clip", [](AudioSource& s) { s.SetClip(nullptr); }},
  };
  for (const auto& [name, switchOff] : ways) {
    SCOPED_TRACE(name);
    AudioSource& source = AddSource(true);
    source.Play();
    Frames(1);
    switchOff(source);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio::PlayingVoices(), 0);
  }
  AudioSource& destroyed = AddSource(true);
  destroyed.Play();
  scene().Destroy(destroyed.Object());
  Frames(1);
  EXPECT_EQ(Audio::PlayingVoices(), 0);

  AudioSource& off = AddSource();
  off.SetEnabled(false);
  off.Play();  // a disabled source plays nothing
  EXPECT_FALSE(off.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnSceneLoadCloneAndReenable) {
  HalfSecond();
  std::string error;
  ASSERT_TRUE(engine_.LoadSceneFromText("S", R"({"name": "S", "objects": [
      {"name": "Music", "behaviours": [{"kind": "AudioSource", "fields":
          {"Clip": "test_half_second", "Volume": 0.5, "PlayOnAwake": true, "Loop": true}}]},
      {"name": "Quiet", "behaviours": [{"kind": "AudioSource", "fields":
          {"Clip": "test_half_second"}}]}]})",
                                        error))
      << error;
  auto* music = scene().Find("Music")->GetBehaviour<AudioSource>();
  auto* quiet = scene().Find("Quiet")->GetBehaviour<AudioSource>();
  ASSERT_TRUE(music && quiet);
  EXPECT_EQ(music->Clip(), HalfSecond());
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
  EXPECT_TRUE(music->Loop());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(quiet->IsPlaying());

  music->SetEnabled(false);
  music->SetEnabled(true);
  EXPECT_TRUE(music->IsPlaying());

  auto owned = std::make_unique<engine::SceneObject>("Chirper");
  auto& chirp = owned->AddBehaviour<AudioSource>();
  chirp.SetClip(HalfSecond());
  chirp.SetPlayOnAwake(true);
  engine::SceneObject& chirper = scene().AddTemplate(std::move(owned));
  EXPECT_FALSE(chirper.GetBehaviour<AudioSource>()->IsPlaying());  // templates stay quiet
  auto& clone = scene().Clone(chirper, {1, 2});
  EXPECT_TRUE(clone.GetBehaviour<AudioSource>()->IsPlaying());
  EXPECT_EQ(Audio::PlayingVoices(), 2);
}

TEST_F(AudioSourceTest, OneShotsAreCountedEndWithTheirClipAndNeverCrowdOutSources) {
  const uint64_t before = Audio::OneShotsStarted();
  Audio::PlayClipAtPoint(nullptr, {}, 1);
  Audio::PlayClipAtPoint(&engine::AudioLibrary::Global().Silent(), {}, 1);
  EXPECT_EQ(Audio::OneShotsStarted(), before);
  EXPECT_EQ(Audio::PlayingVoices(), 0);

  Audio::PlayClipAtPoint(HalfSecond(), {3, 0, 0}, 0.7f);
  EXPECT_EQ(Audio::OneShotsStarted(), before + 1);
  EXPECT_EQ(Audio::PlayingVoices(), 1);
  engine::Time::SetTimeScale(0);  // paused: the sound still rings out
  Frames(6, 0.1f);
  EXPECT_EQ(Audio::PlayingVoices(), 0);

  AudioSource& source = AddSource(true);
  source.Play();
  for (int i = 0; i < engine::kMaxVoices + 20; ++i) Audio::PlayClipAtPoint(HalfSecond(), {}, 1);
  EXPECT_EQ(Audio::OneShotsStarted(), before + 1 + engine::kMaxVoices + 20);
  EXPECT_EQ(Audio::PlayingVoices(), engine::kMaxVoices);
  EXPECT_TRUE(source.IsPlaying());
}

// While the application is away nothing sounds and no voice's clock runs: a one-shot cannot end
// unheard, one started while away is heard from its start on the return, and the rest go on.
TEST_F(AudioSourceTest, VoicesHoldWhileTheApplicationIsAwayAndGoOnWhenItIsBack) {
  const engine::AudioClip& clip = *HalfSecond();
  const engine::VoiceHandle loop = audio_.Play(clip, 1, true, 0, false);
  const engine::VoiceHandle once = audio_.Play(clip, 1, false, 0, true);
  audio_.Advance(0.3);
  engine_.SetApplicationFocus(false);
  EXPECT_TRUE(audio_.Suspended());
  const engine::VoiceHandle startedAway = audio_.Play(clip, 1, false, 0, true);
  Frames(100, 0.1f);
  audio_.Advance(600);
  for (engine::VoiceHandle voice : {loop, once, startedAway}) EXPECT_TRUE(audio_.IsPlaying(voice));

  engine_.SetApplicationFocus(true);
  EXPECT_FALSE(audio_.Suspended());
  audio_.Advance(0.15);
  EXPECT_TRUE(audio_.IsPlaying(once)) << "0.45 s of its 0.5 s";
  audio_.Advance(0.1);
  EXPECT_FALSE(audio_.IsPlaying(once));
  EXPECT_TRUE(audio_.IsPlaying(startedAway)) << "0.25 s in: it began on the return";
  audio_.Advance(0.3);
  EXPECT_FALSE(audio_.IsPlaying(startedAway));
  EXPECT_TRUE(audio_.IsPlaying(loop));
}

// The device side: whatever the driver (none, an unknown one, one writing to a file), the game
// goes on and the voices behave the same.
TEST(AudioSystem, NoDeviceNeverCrashesAndTheLogicalStateIsTheSame) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string savedDriver = saved ? saved : "";
  const std::string rawFile = (std::filesystem::path(::testing::TempDir()) / "audio.raw").string();
  setenv("SDL_DISKAUDIOFILE", rawFile.c_str(), 1);
  for (const char* driver : {"dummy", "no_such_driver", "disk"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    engine::LogCapture log;
    engine::AudioSystem audio(engine::AudioBackend::Mixer);
    if (audio.Backend() == engine::AudioBackend::Silent) {
      EXPECT_EQ(log.Lines().size(), 1u);
    }
    if (std::string_view(driver) != "disk") {
      EXPECT_EQ(audio.Backend(), engine::AudioBackend::Silent);
    }

    const engine::AudioClip& clip = *HalfSecond();
    const engine::VoiceHandle loop = audio.Play(clip, 0.5f, true, -1, false);
    for (int i = 0; i < engine::kMixerChannels + 10; ++i) audio.Play(clip, 1, false, 0.3f, true);
    EXPECT_EQ(audio.PlayingVoices(), engine::kMixerChannels + 11);
    if (audio.Backend() == engine::AudioBackend::Mixer) {
      EXPECT_EQ(audio.SoundingChannels(), engine::kMixerChannels);  // the loop kept its channel
    }
    audio.SetVolume(loop, 0.2f);
    audio.Advance(0.6);
    EXPECT_EQ(audio.PlayingVoices(), 1);
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_EQ(audio.PlayingVoices(), 0);
  }
  if (saved)
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove(rawFile);
}

// The device going away in play and coming back: the game plays on silently, every voice keeps
// its logical course, one line each way, and the music is heard again on the device that came.
// On the silent stand-in headless runs use, and on a real mixer (the disk driver's device).
TEST(AudioSystem, ALostDeviceLeavesTheVoicesGoingAndOneThatComesBackSoundsTheLoops) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string savedDriver = saved ? saved : "";
  const std::string rawFile = (std::filesystem::path(::testing::TempDir()) / "lost.raw").string();
  setenv("SDL_DISKAUDIOFILE", rawFile.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  for (const engine::AudioBackend backend :
       {engine::AudioBackend::Silent, engine::AudioBackend::Mixer}) {
    const bool mixer = backend == engine::AudioBackend::Mixer;
    SCOPED_TRACE(mixer ? "mixer" : "silent");
    engine::AudioSystem audio(backend);
    ASSERT_EQ(audio.Backend(), backend);
    EXPECT_EQ(audio.DeviceId() != 0, mixer) << "SDL's id of the device the mixer opened";
    const engine::AudioClip& clip = *HalfSecond();
    const engine::VoiceHandle music = audio.Play(clip, 0.5f, true, 0, false);
    const engine::VoiceHandle once = audio.Play(clip, 1, false, 0, true);
    audio.Advance(0.2);

    engine::LogCapture log;
    if (mixer) audio.DeviceRemoved(audio.DeviceId() + 1);  // another device: nothing changes
    EXPECT_FALSE(audio.DeviceLost());
    audio.DeviceRemoved(audio.DeviceId());
    audio.DeviceRemoved(0);
    EXPECT_TRUE(audio.DeviceLost());
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"audio device lost: the game plays on silently"});
    EXPECT_EQ(audio.Backend(), engine::AudioBackend::Silent);
    EXPECT_EQ(audio.SoundingChannels(), 0);
    if (mixer) {
      EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio runs on, or no device added is reported";
    }
    const engine::VoiceHandle lostPlay = audio.Play(clip, 1, false, 0, true);
    EXPECT_TRUE(audio.IsPlaying(lostPlay));
    audio.Advance(0.31);
    EXPECT_FALSE(audio.IsPlaying(once)) << "ended on its own clock, unheard";
    EXPECT_TRUE(audio.IsPlaying(music));

    log.Clear();
    audio.DeviceAdded();
    audio.DeviceAdded();
    EXPECT_FALSE(audio.DeviceLost());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"audio device back: sound plays again"});
    EXPECT_EQ(audio.Backend(), backend);
    EXPECT_EQ(audio.SoundingChannels(), mixer ? 1 : 0) << "the music only";
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(lostPlay));
    audio.Advance(0.3);
    EXPECT_FALSE(audio.IsPlaying(lostPlay));
    EXPECT_EQ(audio.PlayingVoices(), 1);
  }
  if (saved)
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove(rawFile);
}

}  // namespace
