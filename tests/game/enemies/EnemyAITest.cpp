// Foes steering toward the hero: the noisy heading, the pull-back of stragglers, recycling of far
// ordinary enemies, the target registry, and the substitute target after the hero's death.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/player/CharacterController.h"
#include "game/player/Player.h"
#include "game/pools/ObjectPoolManager.h"
#include "tests/support/QuietField.h"

namespace {

using game::EnemyAI;
using game::Targettable;

class EnemyAITest : public testing_support::QuietField {
 protected:
  engine::SceneObject& Enemy(engine::Vec3 at) { return Foe(at); }
  engine::SceneObject& Boss(engine::Vec3 at) {
    engine::SceneObject* source = scene().FindTemplate("BossDogKing");
    return scene().Clone(*source, at, scene().Find("Enemies"));
  }
};

TEST_F(EnemyAITest, FarOrdinaryEnemiesGoBackToThePoolButNearOnesChase) {
  engine::LogCapture log;
  engine::SceneObject& far = Enemy({12, 0, 0});
  engine::SceneObject& near = Enemy({0, 9, 0});
  engine::SceneObject& kept = Enemy({-12, 0, 0});  // one of a crowd wider than the leash
  kept.GetBehaviour<EnemyAI>()->recycleWhenFar = false;
  Frames(1);  // a new foe steers in its first active frame
  EXPECT_FALSE(far.ActiveSelf());
  EXPECT_TRUE(log.Contains("Far Enqueue"));
  EXPECT_TRUE(near.ActiveSelf());
  const engine::Vec2 d = near.GetBehaviour<game::CharacterController>()->DesiredDirection;
  EXPECT_LT(d.y, 0);  // toward the hero, noise or not
  ASSERT_TRUE(kept.ActiveSelf());
  EXPECT_GT(kept.GetBehaviour<game::CharacterController>()->DesiredDirection.x, 0);
}

TEST_F(EnemyAITest, StragglersArePulledToTheFarSideBossesStayOrdinaryOnesAreRecycled) {
  engine::SceneObject& boss = Boss({25, 0, 0});
  engine::SceneObject& enemy = Enemy({25, 0, 0});
  Frames(1);
  EXPECT_NEAR(boss.Position().x, -18.75f, 0.05f);  // physics may nudge it a hair
  EXPECT_NEAR(boss.Position().y, 0, 0.05f);
  EXPECT_TRUE(boss.ActiveSelf());
  EXPECT_GT(boss.GetBehaviour<game::CharacterController>()->DesiredDirection.x, 0);
  EXPECT_FALSE(enemy.ActiveSelf());
}

TEST_F(EnemyAITest, TheHeadingStaysWithinTheNoiseAndAFoeOnTheHeroStands) {
  engine::SceneObject& e = Enemy({0, 5, 0});
  auto* ai = e.GetBehaviour<EnemyAI>();
  auto* cc = e.GetBehaviour<game::CharacterController>();
  for (int i = 0; i < 300; ++i) {
    ai->timeSinceLastUpdate = 999;  // an update every frame
    e.SetPosition({0, 5, 0});
    Frames(1);
    const engine::Vec2 v = cc->DesiredDirection;
    const float degrees =
        std::acos(std::clamp(-v.y / v.Magnitude(), -1.0f, 1.0f)) * engine::kRadToDeg;
    ASSERT_LE(degrees, 45.01f);
  }
  ai->timeSinceLastUpdate = 999;
  e.SetPosition(hero().Position());
  // Straight after the move, before physics separates them.
  ai->OnFrame();
  EXPECT_EQ(cc->DesiredDirection, (engine::Vec2{0, 0}));
}

TEST_F(EnemyAITest, TheRegistryHoldsExactlyTheActiveTargetsAndForgetsAnOldScene) {
  engine::SceneObject& a = Enemy({3, 0, 0});
  engine::SceneObject& b = Enemy({-3, 0, 0});
  EXPECT_EQ(Targettable::AllTargets().size(), 2u);
  pools().EnqueueObject(a, pools().enemyQueue);
  ASSERT_EQ(Targettable::AllTargets().size(), 1u);
  EXPECT_EQ(&Targettable::AllTargets()[0]->Object(), &b);
  Load("MainScene");
  EXPECT_TRUE(Targettable::AllTargets().empty());
}

TEST_F(EnemyAITest, AfterTheHeroDiesFoesConvergeOnWhereItFell) {
  hero().SetPosition({2, 1, 0});
  Frames(1);
  std::vector<engine::SceneObject*> foes;
  for (engine::Vec3 at : {engine::Vec3{6, 1, 0}, engine::Vec3{2, 6, 0}, engine::Vec3{-3, -2, 0}})
    foes.push_back(&Enemy(at));
  const engine::Vec2 spot = hero().Position().xy();
  hero().GetBehaviour<game::Health>()->Die();
  // Destroyed at the end of the first frame; foes ask for a target in the second, which makes
  // the substitute; it moves to the spot before its first frame, in the third.
  Frames(3);
  EXPECT_FALSE(game::Player::HasInstance());
  EXPECT_NEAR(engine::Vec2::Distance(game::EnemyTarget::Instance().Object().Position().xy(), spot),
              0, 1e-4f);
  std::vector<float> start;
  for (auto* f : foes) start.push_back(engine::Vec2::Distance(f->Position().xy(), spot));
  Frames(240);
  for (size_t i = 0; i < foes.size(); ++i) {
    EXPECT_TRUE(foes[i]->ActiveSelf());
    EXPECT_LT(engine::Vec2::Distance(foes[i]->Position().xy(), spot), start[i] * 0.8f);
  }
}

// The substitute stands on the spot from the moment it exists: foes near a hero that died far
// from the origin are never pulled toward the origin or recycled as "far" on the way.
TEST_F(EnemyAITest, FoesNearAHeroThatDiedFarFromTheOriginStayInPlay) {
  game::EnemySpawnManager::Instance().Object().SetActive(true);  // waves come due meanwhile
  hero().SetPosition({40, 0, 0});
  Frames(1);
  std::vector<engine::SceneObject*> foes;
  for (engine::Vec3 at : {engine::Vec3{43, 0, 0}, engine::Vec3{40, -4, 0}, engine::Vec3{36, 2, 0}})
    foes.push_back(&Enemy(at));
  hero().GetBehaviour<game::Health>()->Die();
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_NEAR(game::EnemyTarget::Instance().Object().Position().x, 40, 1e-4f);
    for (auto* f : foes) {
      ASSERT_TRUE(f->ActiveSelf()) << "recycled as far from a target at the origin";
      EXPECT_LT(engine::Vec2::Distance(f->Position().xy(), {40, 0}), 6);
    }
  }
}

}  // namespace
