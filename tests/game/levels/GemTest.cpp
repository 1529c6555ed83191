// Experience gems on the real scene: kinds from their templates, the drop, attraction and
// collection by distance, expiry, and the watermelon's pull.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "game/combat/Health.h"
#include "game/core/RunModifiers.h"
#include "game/core/TimeManager.h"
#include "game/items/BoxManager.h"
#include "game/levels/Gem.h"
#include "tests/support/StartedRun.h"

namespace {

using game::Gem;
using game::LevelManager;

// Matching is exact and case-sensitive: "blue" and the clone name "BlueGem(Clone)" are refused
// just like the empty text.
TEST(GemKindTest, OnlyTheThreeKindsNamedInFullAreAKind) {
  struct Row {
    const char* text;
    bool known;
    Gem::KIND kind;
  };
  const Row rows[] = {{"Blue", true, Gem::KIND::BLUE},     {"Red", true, Gem::KIND::RED},
                      {"Yellow", true, Gem::KIND::YELLOW}, {"blue", false, {}},
                      {"BlueGem(Clone)", false, {}},       {"", false, {}}};
  for (const Row& r : rows) {
    // Starting from YELLOW lets the Blue and Red rows prove that the out parameter was written. On
    // a refusal only the return value is checked.
    Gem::KIND kind = Gem::KIND::YELLOW;
    EXPECT_EQ(Gem::KindOfText(r.text, kind), r.known) << r.text;
    if (r.known) {
      EXPECT_EQ(kind, r.kind) << r.text;
    }
  }
}

TEST(GemOddsTest, TheRollGivesBlueRedOrYellowWithAndWithoutTheUpgrade) {
  using K = Gem::KIND;
  struct Row {
    int r;
    K plain, upgraded;
  };
  // The rows sit on both sides of each boundary. Plain rolls turn red at 95 and yellow at 98; with
  // the upgrade the same changes come at 84 and 94. A roll of 94 is therefore blue without the
  // upgrade and yellow with it.
  const Row rows[] = {
      {0, K::BLUE, K::BLUE},   {83, K::BLUE, K::BLUE},     {84, K::BLUE, K::RED},
      {93, K::BLUE, K::RED},   {94, K::BLUE, K::YELLOW},   {95, K::RED, K::YELLOW},
      {97, K::RED, K::YELLOW}, {98, K::YELLOW, K::YELLOW}, {99, K::YELLOW, K::YELLOW}};
  for (const Row& row : rows) {
    EXPECT_EQ(LevelManager::GemKindForRoll(row.r, false), row.plain) << row.r;
    EXPECT_EQ(LevelManager::GemKindForRoll(row.r, true), row.upgraded) << row.r;
  }
}

class GemTest : public testing_support::StartedRun {
 protected:
  // The base set-up leaves the first weapon choice open and the game paused, so one offer has to
  // be taken before gems can ease in over game time.
  void SetUp() override {
    StartedRun::SetUp();
    dialog().TakeWeapon(0);  // play on
  }
  // The kind is rolled by SpawnGem, so a test that uses this has to read Kind() instead of
  // assuming one. gemGO refers to the latest drop, which is why the gem is fetched right after the
  // call.
  Gem& Drop(engine::Vec2 at) {
    levels().SpawnGem(at);
    return *levels().gemGO->GetBehaviour<Gem>();
  }
  // A gem of `kind` straight from its pool, at `at`.
  Gem& Take(Gem::KIND kind, engine::Vec2 at) {
    // Going straight to the pool skips the roll, which fixes the kind. The position is set
    // afterwards because a reused clone may still lie where it was last collected.
    engine::SceneObject& gem = *pools().DequeueObject(LevelManager::QueueOf(pools(), kind));
    gem.SetPosition(at);
    return *gem.GetBehaviour<Gem>();
  }
  // A pooled gem is an inactive object, so this also tells a collected or expired gem from one
  // still lying in the scene.
  bool InPool(const Gem& gem) { return !gem.Object().ActiveSelf(); }
};

TEST_F(GemTest, ADropComesFromItsKindsPoolWithTheRadiusOfTheMomentAndLiesStillOutOfReach) {
  Gem& first = Drop({3, 4});
  EXPECT_EQ(first.Object().Position(), (engine::Vec3{3, 4, 0}));
  const char* clones[] = {"BlueGem(Clone)", "RedGem(Clone)", "YellowGem(Clone)"};
  // The enum value is the index into the names, so the array has to keep the order blue, red,
  // yellow.
  EXPECT_EQ(first.Object().Name(), clones[static_cast<int>(first.Kind())]);
  EXPECT_FLOAT_EQ(first.gemRadius, 0.5f);
  EXPECT_FLOAT_EQ(first.spawnTime, static_cast<float>(engine::Time::GameTime()));

  // The radius is fixed at the drop. With a bonus of 0.2 the next gem gets 0.5 * 1.2 = 0.6, while
  // the one already lying there keeps 0.5.
  game::RunModifiers::Current().BonusGemRadius =
      0.2f;  // a raise counts for gems dropped afterwards
  Gem& second = Drop({-3, 4});
  EXPECT_FLOAT_EQ(first.gemRadius, 0.5f);
  EXPECT_FLOAT_EQ(second.gemRadius, 0.6f);

  // The hero stands at the origin, so a gem at (3, 4) is 5 units away, far outside its radius of
  // 0.5.
  Frames(30);
  EXPECT_EQ(first.Object().Position(), (engine::Vec3{3, 4, 0})) << "5 units away: no pull";
  EXPECT_FLOAT_EQ(levels().exp, 0);
}

TEST_F(GemTest, EachGemTemplateTellsItsKindAndHowOftenItsExperienceIsAdded) {
  struct Row {
    const char* name;
    Gem::KIND kind;
    int additions;
  };
  const Row rows[] = {{"BlueGem", Gem::KIND::BLUE, 1},
                      {"RedGem", Gem::KIND::RED, 5},
                      {"YellowGem", Gem::KIND::YELLOW, 10}};
  for (const Row& r : rows) {
    const engine::SceneObject* source = scene().FindTemplate(r.name);
    ASSERT_TRUE(source) << r.name;
    EXPECT_EQ(source->GetBehaviour<Gem>()->Kind(), r.kind) << r.name;
    // The template and the pooled clone are checked separately, since a pool could be filled from
    // the wrong template. (9, 9) is out of the hero's reach.
    EXPECT_EQ(Take(r.kind, {9, 9}).Kind(), r.kind) << r.name << ": its pool's clones";
    EXPECT_EQ(Gem::Additions(r.kind), r.additions) << r.name;
  }
}

TEST_F(GemTest, AKillWithinFourTenthsOfTheHeroIsCollectedOnTheGemsFirstFrame) {
  engine::SceneObject& foe = Foe({0.3f, 0, 0}, true);
  // The damage is large enough to kill in one call, and the death drops the gem where the foe
  // stood, 0.3 from the hero.
  foe.GetBehaviour<game::Health>()->ChangeHp(-1e6f);
  engine::Ref<engine::SceneObject> gem = levels().gemGO;
  ASSERT_TRUE(gem && gem->ActiveSelf());
  // The kind is rolled, so it is read before the frame that collects the gem. The expected
  // experience follows from it: 1, 5 or 10 with no bonus.
  const Gem::KIND kind = gem->GetBehaviour<Gem>()->Kind();
  Frames(1);
  EXPECT_FALSE(gem->ActiveSelf()) << "back in its pool";
  EXPECT_FLOAT_EQ(levels().exp, static_cast<float>(Gem::Additions(kind)));
}

TEST_F(GemTest, EachKindAddsOnePlusTheBonusAsOftenAsItsKindSays) {
  game::RunModifiers::Current().BonusExp = 0.25f;
  struct Row {
    Gem::KIND kind;
    float exp;
  };
  // Each addition is worth 1 + 0.25, so blue gives 1 * 1.25, red 5 * 1.25 = 6.25 and yellow 10 *
  // 1.25 = 12.5.
  for (const Row& row :
       {Row{Gem::KIND::BLUE, 1.25f}, Row{Gem::KIND::RED, 6.25f}, Row{Gem::KIND::YELLOW, 12.5f}}) {
    // Without this reset the rows would add up to 20, past the 14 that level 1 needs, and a
    // level-up would take experience away.
    levels().exp = 0;
    Gem& gem = Take(row.kind, {0.1f, 0.1f});
    Frames(1);
    EXPECT_TRUE(InPool(gem));
    EXPECT_FLOAT_EQ(levels().exp, row.exp);
  }
}

TEST_F(GemTest, WithinItsRadiusAGemEasesInAndIsCollectedOnceWithinFourTenths) {
  // 0.48 lies between the pickup distance of 0.4 and the radius of 0.5, so the gem has to travel
  // before it can be collected.
  Gem& gem = Take(Gem::KIND::BLUE, {0.48f, 0});
  float last = 0.48f;
  int frames = 0;
  // The cap of 120 frames turns a gem that never arrives into a failed check instead of an endless
  // loop.
  while (!InPool(gem) && frames < 120) {
    Frames(1);
    ++frames;
    if (InPool(gem)) break;
    const float x = gem.Object().Position().x;
    EXPECT_LT(x, last) << "frame " << frames;
    EXPECT_GT(x, 0) << "it comes in from its side, without passing the hero";
    last = x;
  }
  EXPECT_TRUE(InPool(gem));
  EXPECT_LT(frames, 60) << "collected within a second";
  EXPECT_FLOAT_EQ(levels().exp, 1);
}

TEST_F(GemTest, WhilePausedAGemInReachLandsOnTheHeroAndIsGatheredBehindTheDialog) {
  game::TimeManager::Pause();
  Gem& gem = Take(Gem::KIND::BLUE, {0.45f, 0});
  // The first paused frame moves the gem onto the hero but does not collect it, because it began
  // that frame at 0.45, beyond 0.4. The second frame finds it at distance 0.
  Frames(1);
  EXPECT_EQ(gem.Object().Position(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(InPool(gem)) << "from 0.45 it was not yet within reach of the pickup";
  Frames(1);
  EXPECT_TRUE(InPool(gem));
  EXPECT_FLOAT_EQ(levels().exp, 1);
}

TEST_F(GemTest, AGemThatExpiresInTheFrameItWouldBeCollectedGoesBackUncollected) {
  Gem& gem = Take(Gem::KIND::BLUE, {0.1f, 0});
  // The next frame reaches spawnTime + DestroyTime.
  gem.spawnTime =
      static_cast<float>(engine::Time::GameTime() + testing_support::kFrame / 2) - gem.DestroyTime;
  Frames(1);
  EXPECT_TRUE(InPool(gem));
  EXPECT_FLOAT_EQ(levels().exp, 0);

  Gem& old = Take(Gem::KIND::RED, {5, 5});  // out of reach: lies for its full minute
  // Stopping two frames short and then running three brackets the expiry, leaving room for
  // rounding in the division and in the summed frame times.
  Frames(static_cast<int>(old.DestroyTime / testing_support::kFrame) - 2);
  EXPECT_FALSE(InPool(old));
  Frames(3);
  EXPECT_TRUE(InPool(old));
}

TEST_F(GemTest, AWatermelonPullsFromEightUnitsFivePercentAFrameAlsoWhilePaused) {
  game::BoxManager::Instance().flag = true;
  Gem& near = Take(Gem::KIND::BLUE, {7, 0});
  Gem& far = Take(Gem::KIND::BLUE, {0, 8.5f});
  Frames(1);
  // One frame takes 5% of the distance: 7 * 0.95 = 6.65. The gem at 8.5 is beyond the pull's 8
  // units and does not move.
  EXPECT_NEAR(near.Object().Position().x, 6.65f, 1e-4);
  EXPECT_EQ(far.Object().Position(), (engine::Vec3{0, 8.5f, 0}));
  game::TimeManager::Pause();
  Frames(1);
  // The pull works per frame and not by game time, so a paused frame takes the same 5%: 6.65 *
  // 0.95 = 6.3175.
  EXPECT_NEAR(near.Object().Position().x, 6.65f * 0.95f, 1e-4);
  // With the flag cleared, the near gem is back to its own small radius and stays at about 6.32.
  game::BoxManager::Instance().flag = false;
  game::TimeManager::Unpause();
  Frames(1);
  EXPECT_NEAR(near.Object().Position().x, 6.65f * 0.95f, 1e-4) << "the pull is over";
}

}  // namespace
