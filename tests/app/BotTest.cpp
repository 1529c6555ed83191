// The bot steering the hero of the real main scene among a few foes placed by hand.
#include "app/drivers/Bot.h"

#include <gtest/gtest.h>

#include "game/combat/Health.h"
#include "tests/support/QuietField.h"

namespace {

using engine::Vec2;

class BotTest : public testing_support::QuietField {
 protected:
  void Gem(Vec2 at) {
    engine::SceneObject& gem = *pools().DequeueObject(pools().blueGemQueue);
    gem.SetPosition({at.x, at.y, 0});
  }
  // Gems a little way east, beyond `foeAt`.
  void GemsBeyond(Vec2 foeAt) {
    for (Vec2 at : {Vec2{2, 0}, Vec2{2.4f, 0.3f}, Vec2{2.3f, -0.3f}}) Gem(at + Vec2{foeAt.x, 0});
  }
  // One frame steered by the bot.
  void Step() {
    bot_.Steer(testing_support::kFrame);
    Frames(1);
  }
  float HeroHp() { return game::EnemyTarget::HeroHealth()->currentHp; }

  app::Bot bot_{7};
};

// Gems on one side draw the bot while a foe between them pushes it away. A turn cost that
// flipped sign with the score made every frame's heading the opposite of the last one: the hero
// stood still by the foe. Turning round now and then is fine; swinging back and forth is not.
TEST_F(BotTest, GemsBeyondANearFoeDoNotMakeItSwingBetweenOppositeHeadings) {
  const Vec2 foeAt{0.8f, 0};
  GemsBeyond(foeAt);
  Foe({foeAt.x, foeAt.y, 0}, /*still=*/true);
  Step();
  Vec2 previous = bot_.LastDirection();
  int reversals = 0;
  for (int frame = 1; frame < 90; ++frame) {
    Step();
    if (Vec2::Dot(bot_.LastDirection(), previous) < 0) ++reversals;
    previous = bot_.LastDirection();
  }
  EXPECT_LE(reversals, 2);
  EXPECT_GT(hero().Position().xy().Magnitude(), 2.0f);  // it got somewhere in 1.5 s
}

// One of the minute rings' big foes straight ahead, gems beyond it. Weighed by its centre alone
// the foe seems farther than its body is, and the hero walks into the body on its way to the
// gems; weighed by its body the bot goes round it.
TEST_F(BotTest, GoesRoundABigFoesBodyOnItsWayToGems) {
  const Vec2 foeAt{1.8f, 0};
  GemsBeyond(foeAt);
  Foe({foeAt.x, foeAt.y, 0}, /*still=*/true).Child(0).SetLocalScale({2.2f, 2, 0});
  Frames(1);  // the body takes its size
  const float full = HeroHp();
  for (int frame = 0; frame < 120; ++frame) Step();
  EXPECT_EQ(HeroHp(), full);
  EXPECT_GT(hero().Position().x, foeAt.x);  // past it
}

}  // namespace
