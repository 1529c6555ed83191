#pragma once
// FoeGrowth: how every spawned foe grows stronger with whole minutes of play. Hit points gain a
// fixed amount per whole period of five clocks, then, once the first five minutes are over, are
// multiplied by the number of whole five minutes times a factor, and once the first half hour is
// over by the number of whole half hours times another. Ordinary enemies, mini-bosses and bosses
// differ only in their row of numbers; every foe's contact damage gains one per whole minute.
#include <array>
#include <cmath>
#include <cstddef>

namespace game {

// Whole multiples of `period` seconds in `t`.
inline float WholeSteps(float t, float period) { return std::floor(t / period); }

struct FoeGrowth {
  static constexpr float kFiveMinutes = 300, kHalfHour = 1800;
  // The clocks hit points grow on, in seconds of play: 1, 2, 5, 10 and 15 minutes.
  static constexpr std::array<float, 5> kClocks = {60, 120, kFiveMinutes, 600, 900};

  std::array<float, 5> addedPerClock;  // hit points per whole period of each clock
  float perFiveMinutes;                // factor per whole five minutes, from five minutes on
  float perHalfHour;                   // factor per whole half hour, from half an hour on

  // The hit points of a foe of `hp` before growth, spawned at `t` seconds of play.
  float Grown(float hp, float t) const {
    for (std::size_t i = 0; i < kClocks.size(); ++i)
      hp += WholeSteps(t, kClocks[i]) * addedPerClock[i];
    if (const float fives = WholeSteps(t, kFiveMinutes); fives >= 1) hp *= fives * perFiveMinutes;
    if (const float halves = WholeSteps(t, kHalfHour); halves >= 1) hp *= halves * perHalfHour;
    return hp;
  }
};

// Hit points added per whole 1, 2, 5, 10 and 15 minutes; factor per five minutes; per half hour.
inline constexpr FoeGrowth kEnemyGrowth{{0, 20, 30, 40, 50}, 1.25f, 2};
inline constexpr FoeGrowth kMiniBossGrowth{{50, 10, 20, 30, 40}, 2, 3};
inline constexpr FoeGrowth kBossGrowth{{50, 20, 30, 40, 50}, 2, 4};

// Hit points of a mini-boss and of a boss before growth.
inline constexpr float kMiniBossBaseHp = 100, kBossBaseHp = 200;

// Contact damage every foe gains on top of its own, spawned at `t` seconds of play.
inline float AddedContactDamage(float t) { return WholeSteps(t, 60); }

}  // namespace game
