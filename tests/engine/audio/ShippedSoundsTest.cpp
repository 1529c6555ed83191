// The game's own sounds: every one the game names is there, loads without a warning, and sits
// at a level that never reaches the clamp; the music loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"

namespace {

float Peak(const engine::AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(ShippedSounds, EveryNamedSoundLoadsCleanlyAtABalancedLevel) {
  engine::AudioLibrary library;
  engine::LogCapture log;
  library.LoadFolder(PAWSTORM_ASSETS_DIR "/sounds");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  const char* const expected[] = {
      "hurt",         "player_death",   "enemy_death_0", "enemy_death_1", "enemy_death_2",
      "enemy_idle_0", "enemy_idle_1",   "enemy_idle_2",  "fire_sword",    "fire_spinner",
      "fire_helix",   "fire_boomerang", "fire_blaze",    "fire_coin",     "fire_pixelmissile",
      "fire_laser",   "level_up",       "chest_open",    "relic_pickup",  "destroy_0",
      "destroy_1",    "gem_pickup",     "button_click",  "music"};
  for (const char* name : expected) EXPECT_NE(library.Find(name), nullptr) << name;

  for (const std::string& name : library.Names()) {
    SCOPED_TRACE(name);
    const engine::AudioClip& clip = *library.Find(name);
    ASSERT_FALSE(clip.IsSilent());
    EXPECT_LT(Peak(clip), 0.85f);
    EXPECT_GT(Peak(clip), 0.2f);
    if (name != "music") {
      EXPECT_LT(clip.Length(), 2.0);  // effects stay short
      EXPECT_EQ(clip.samples.back(), 0.0f);
    }
  }

  const engine::AudioClip& music = *library.Find("music");
  EXPECT_GE(music.Length(), 16.0);
  EXPECT_LE(music.Length(), 32.0);
  EXPECT_LT(Peak(music), 0.45f);  // under the effects
  float largestStep = 0;
  for (size_t i = 1; i < music.samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
  EXPECT_LE(std::abs(music.samples.back() - music.samples.front()), largestStep / 4);
}

}  // namespace
