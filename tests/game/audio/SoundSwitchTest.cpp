// The sound switch, the one-shot effects and the pool of sources.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/store/Settings.h"
#include "game/audio/MusicManager.h"
#include "game/audio/PooledSoundManager.h"
#include "game/audio/SoundManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::MusicManager;
using game::PooledSoundManager;
using game::SoundManager;

// ASSERT_NE cannot be used in a function that returns a value, so a missing clip is reported by
// name and the test goes on with null.
const engine::AudioClip* Clip(const char* name) {
  const engine::AudioClip* clip = engine::AudioLibrary::Global().Find(name);
  EXPECT_NE(clip, nullptr) << name;
  return clip;
}

class SoundSwitchTest : public testing_support::TestWorld {
 protected:
  engine::AudioSource& Music() {
    return *scene().Find("MusicManager")->GetBehaviour<engine::AudioSource>();
  }
  std::vector<const engine::AudioClip*> Deaths() {
    return {Clip("enemy_death_0"), Clip("enemy_death_1"), Clip("enemy_death_2")};
  }
};

TEST_F(SoundSwitchTest, MusicPlaysByItselfAndTheToggleStoresTheSwitch) {
  Load("MainScene");
  Frames(1);
  EXPECT_TRUE(MusicManager::Instance().isPlaying);
  EXPECT_TRUE(Music().IsPlaying());

  MusicManager::Instance().Toggle();
  EXPECT_FALSE(MusicManager::Instance().isPlaying);
  EXPECT_FALSE(Music().IsPlaying());
  // The stored value is the inverse of isPlaying: 1 means sound off.
  EXPECT_EQ(engine::Settings().GetInt("Music Muted"), 1);

  // Something else stopped the music (an advertisement) while sound was on: the toggle goes
  // by the music, so it turns sound on.
  MusicManager::Instance().Toggle();
  // Stop reaches the source alone. isPlaying is still true here, so a toggle that merely inverted
  // the switch would turn the sound off.
  Music().Stop();
  MusicManager::Instance().Toggle();
  EXPECT_TRUE(MusicManager::Instance().isPlaying);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(engine::Settings().GetInt("Music Muted"), 0);
}

TEST_F(SoundSwitchTest, AMutedSaveStartsSilentEverywhere) {
  // Stored before the load, because the switch is read as the scene starts.
  engine::Settings().SetInt("Music Muted", 1);
  Load("MainScene");
  Frames(1);
  EXPECT_FALSE(MusicManager::Instance().isPlaying);
  EXPECT_FALSE(Music().IsPlaying());

  // A running total, so only the difference from here on counts.
  const uint64_t oneShots = engine::Audio::OneShotsStarted();
  SoundManager::Play(Clip("hurt"));
  SoundManager::Play(Deaths());
  EXPECT_EQ(engine::Audio::OneShotsStarted(), oneShots);

  PooledSoundManager& pool = PooledSoundManager::Instance();
  const size_t free = pool.FreeSources();
  // A muted call must not take a source out of the pool: 20 calls would soon use up sources for
  // sounds nobody hears.
  for (int i = 0; i < 20; ++i) pool.Play(Deaths(), 0.5f);
  EXPECT_EQ(pool.FreeSources(), free);
  EXPECT_EQ(engine::Audio::PlayingVoices(), 0);

  MusicManager::Instance().Toggle();  // sound back on: deaths are heard at once
  pool.Play(Deaths(), 0.5f);
  EXPECT_EQ(pool.FreeSources(), free - 1);
}

TEST_F(SoundSwitchTest, APoolOfFourPlaysFourOfSixDeathsAndRefillsAfterTheClips) {
  auto& holder = scene().CreateObject("Sound Pool");
  // Kept inactive while it is built, so the pool starts up with all four child sources already in
  // place.
  holder.SetActive(false);
  auto& pool = holder.AddBehaviour<PooledSoundManager>();
  for (int i = 0; i < 4; ++i) {
    auto& child = scene().CreateObject("Source " + std::to_string(i), &holder);
    child.AddBehaviour<engine::AudioSource>();
  }
  holder.SetActive(true);
  Frames(1);
  ASSERT_EQ(pool.FreeSources(), 4u);
  EXPECT_FALSE(holder.Child(0).ActiveSelf());  // free sources wait inactive

  const engine::AudioClip* death = Clip("enemy_death_0");
  // The first four calls take the four sources. The last two are dropped, not queued: once the
  // clips have run out, no voice is playing.
  for (int i = 0; i < 6; ++i) pool.Play(death, 0.5f);
  EXPECT_EQ(pool.FreeSources(), 0u);
  EXPECT_EQ(engine::Audio::PlayingVoices(), 4);
  pool.Play(nullptr, 0.5f);  // nothing to play changes nothing

  // Clip length in frames at 60 a second. The cast rounds down, so two frames are added: a clip of
  // 0.51 s gives 30.6, cut to 30, and the wait is 32 frames.
  Frames(static_cast<int>(death->Length() * 60) + 2);
  EXPECT_EQ(pool.FreeSources(), 4u);
  EXPECT_EQ(engine::Audio::PlayingVoices(), 0);

  // The release waits in game time: paused, a finished sound's source stays out.
  pool.Play(death, 0.5f);
  game::TimeManager::Pause();
  Frames(static_cast<int>(death->Length() * 60) + 2);
  // The voice has ended, as the next line shows, but its source is still out, so 4 - 1 = 3 are
  // free.
  EXPECT_EQ(pool.FreeSources(), 3u);
  EXPECT_EQ(engine::Audio::PlayingVoices(), 0);
  game::TimeManager::Unpause();
  // Waits a whole clip length again, enough even if none of the delay had passed before the pause.
  Frames(static_cast<int>(death->Length() * 60) + 2);
  EXPECT_EQ(pool.FreeSources(), 4u);
}

}  // namespace
