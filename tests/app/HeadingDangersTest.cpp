// The bot's heading dangers weigh only the foes a look can come near, yet must come out exactly
// as a look at every foe would: the same decisions, so seeded runs play out as they always did.
// Crowds of every kind, the hero still or fast, foes on the hero and right behind it (where the
// bearings wrap round), each heading compared to the last bit with the plain sum.
#include "app/drivers/HeadingDangers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"

namespace {

using app::Threat;
using engine::Vec2;

// The danger of one heading as a look at every foe at every step gives it.
float PlainDanger(Vec2 hero, Vec2 direction, float heroSpeed, const std::vector<Threat>& threats) {
  float danger = 0;
  for (int i = 1; i <= app::kLooks; ++i) {
    const float t = app::kStep * static_cast<float>(i);
    const float weight = app::kNearWeight + (app::kFarWeight - app::kNearWeight) *
                                                static_cast<float>(i - 1) / (app::kLooks - 1);
    const Vec2 probe = hero + direction * (heroSpeed * t);
    for (const Threat& threat : threats) {
      const float gap = std::max(
          (probe - threat.position).Magnitude() - threat.reach - threat.speed * t, app::kTouchGap);
      if (gap < app::kCareGap)
        danger += weight * (1 / (gap * gap) - 1 / (app::kCareGap * app::kCareGap));
    }
  }
  return danger;
}

TEST(HeadingDangersTest, EveryHeadingComesToThePlainSumToTheLastBit) {
  engine::Random random(2024);
  int dangerous = 0;
  for (int crowd = 0; crowd < 400; ++crowd) {
    SCOPED_TRACE(testing::Message() << "crowd " << crowd);
    const Vec2 hero{random.Range(-40.0f, 40.0f), random.Range(-40.0f, 40.0f)};
    const float heroSpeed = crowd % 10 == 0 ? 0 : random.Range(0.5f, 6.0f);
    const float spread = random.Range(0.5f, 14.0f);
    std::vector<Threat> threats;
    const int count = random.Range(0, 120);
    for (int i = 0; i < count; ++i) {
      Vec2 at = hero + Vec2{random.Range(-spread, spread), random.Range(-spread, spread)};
      if (i % 17 == 0) at = hero;                                         // on the hero
      if (i % 13 == 0) at = hero + Vec2{-random.Range(0.1f, spread), 0};  // due west
      threats.emplace_back(hero, at, random.Range(0.0f, 1.2f), random.Range(0.3f, 3.0f));
    }
    app::HeadingDangers dangers;
    app::WeighHeadings(hero, heroSpeed, threats, dangers);
    for (int k = 0; k < app::kHeadings; ++k) {
      const float plain =
          PlainDanger(hero, app::kHeadingDirections[static_cast<size_t>(k)], heroSpeed, threats);
      EXPECT_EQ(dangers[static_cast<size_t>(k)], plain) << "heading " << k;
      dangerous += plain > 0;
    }
  }
  EXPECT_GT(dangerous, 1000);  // the crowds came near enough to count
}

}  // namespace
