// Hit points, hits and deaths: ChangeHp's steps, knockback flags, kill effects, the death table
// by tag, contact damage, the boss speed-up and regeneration, on the real scene.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/PooledSoundManager.h"
#include "game/combat/Health.h"
#include "game/combat/SpriteFlasher.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/DamageOnCollision.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/CharacterController.h"
#include "game/player/Player.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/QuietField.h"

namespace {

using game::Health;

class HealthTest : public testing_support::QuietField {
 protected:
  Health& Enemy(engine::Vec3 at, float hp = 10) {
    Health& h = *Foe(at).GetBehaviour<Health>();
    h.maxHp = h.currentHp = hp;
    return h;
  }
  Health& Clone(const char* templateName, engine::Vec3 at) {
    engine::SceneObject& o =
        scene().Clone(*scene().FindTemplate(templateName), at, scene().Find("Enemies"));
    return *o.GetBehaviour<Health>();
  }
};

TEST_F(HealthTest, HitsClampFlashAndSoundWhileHealsDoNone) {
  Health& h = Enemy({5, 0, 0});
  h.currentHp = 8;
  const uint64_t sounds = engine::Audio::OneShotsStarted();
  h.ChangeHp(50);
  EXPECT_EQ(h.currentHp, 10);
  h.ChangeHp(0);
  EXPECT_EQ(h.currentHp, 10);
  EXPECT_EQ(h.spriteFlasher->flashTimer, 0);
  EXPECT_EQ(engine::Audio::OneShotsStarted(), sounds);

  Health& hero = *this->hero().GetBehaviour<Health>();
  hero.ChangeHp(-1);  // the hero has hurt sounds
  EXPECT_FLOAT_EQ(hero.spriteFlasher->flashTimer, 0.1f);
  EXPECT_EQ(engine::Audio::OneShotsStarted(), sounds + 1);
}

TEST_F(HealthTest, ADeathHappensOnceAndAnOrdinaryEnemyGoesBackToItsPoolNotAway) {
  Health& h = Enemy({4, 3, 0}, 10);
  h.currentHp = 3;
  const size_t particles = pools().deadParticleQueue->Count();
  h.ChangeHp(-5);  // the hit also pushes it a little away from the hero before it dies
  const engine::Vec2 fell = h.Object().Position().xy();
  EXPECT_EQ(h.currentHp, 0);
  EXPECT_EQ(game::PlayerMetaData::EnemiesKilled, 1);
  h.ChangeHp(-5);
  EXPECT_EQ(game::PlayerMetaData::EnemiesKilled, 1);

  Frames(1);
  ASSERT_TRUE(h.IsAlive());
  EXPECT_FALSE(h.Object().ActiveSelf());
  EXPECT_EQ(h.Object().Parent(), &pools().Object());
  EXPECT_EQ(pools().deadParticleQueue->Count(), particles - 1);  // its puff is showing...
  bool puffThere = false;
  for (auto* p : scene().FindAll<engine::ParticleSystem>())
    if (p->Object().ActiveInHierarchy() && p->Object().Name() == "DeathParticle(Clone)")
      puffThere = engine::Vec2::Distance(p->Object().Position().xy(), fell) < 1e-4f;
  EXPECT_TRUE(puffThere) << "...where the enemy died";
}

TEST_F(HealthTest, WhatADeathDoesDependsOnTheTag) {
  struct Row {
    const char* what;
    bool kill, destroyed, deathSound;
  };
  auto run = [&](Health& h, const Row& row) {
    SCOPED_TRACE(row.what);
    const int kills = game::PlayerMetaData::EnemiesKilled;
    const size_t freeSources = game::PooledSoundManager::Instance().FreeSources();
    engine::Ref<engine::SceneObject> object = &h.Object();
    h.ChangeHp(-1e6f);
    EXPECT_EQ(game::PlayerMetaData::EnemiesKilled - kills, row.kill ? 1 : 0);
    EXPECT_EQ(game::PooledSoundManager::Instance().FreeSources(),
              freeSources - (row.deathSound ? 1 : 0));
    Frames(1);
    EXPECT_EQ(!object, row.destroyed);
  };
  run(Enemy({3, 0, 0}), {"Enemy", true, false, true});
  run(Clone("BossDogKing", {0, 4, 0}), {"Boss", true, true, false});
  run(Clone("MiniBossRatKnight", {0, -4, 0}), {"MiniBoss", true, true, false});
  engine::SceneObject& box = scene().CreateObject("Box");
  box.SetTag("Box");
  run(box.AddBehaviour<Health>(), {"Box", false, true, false});
  run(*hero().GetBehaviour<Health>(), {"Player", false, true, true});
}

TEST_F(HealthTest, TheFirstHitPushesOnceAndAReusedEnemyIsNotPushedAgain) {
  Health& h = Enemy({4, 0, 0}, 100);
  h.ChangeHp(-1);
  EXPECT_NEAR(h.Object().Position().x, 4.6f, 1e-4f);  // 15 % of its distance
  h.ChangeHp(-1);
  EXPECT_NEAR(h.Object().Position().x, 4.6f, 1e-4f);

  h.ChangeHp(-1000);  // dies, back to the pool
  for (size_t turns = pools().enemyQueue->Count();
       turns > 0 && pools().enemyQueue->At(0) != &h.Object(); --turns)
    pools().EnqueueObject(*pools().DequeueObject(pools().enemyQueue),
                          pools().enemyQueue);  // rotate it to the front
  Health& again = Enemy({4, 0, 0}, 100);
  ASSERT_EQ(&again, &h);
  again.ChangeHp(-1);
  EXPECT_NEAR(again.Object().Position().x, 4, 1e-4f);

  // The strong push still comes once when the switch is turned on later.
  game::RunModifiers::Current().isKnockback = true;
  again.ChangeHp(-1);
  EXPECT_NEAR(again.Object().Position().x, 6, 1e-4f);
  again.ChangeHp(-1);
  EXPECT_NEAR(again.Object().Position().x, 6, 1e-4f);
}

TEST_F(HealthTest, ExecuteKillsAtExactlyFivePercent) {
  game::RunModifiers::Current().isExecuted = true;
  Health& h = Enemy({3, 0, 0}, 100);
  h.ChangeHp(-94);
  EXPECT_TRUE(h.Object().ActiveSelf());
  h.ChangeHp(-1);  // 5 of 100 left
  EXPECT_FALSE(h.Object().ActiveSelf());
  EXPECT_EQ(game::PlayerMetaData::EnemiesKilled, 1);
}

// With the explosion item a death may blast the foes in reach by half the dead foe's maximum,
// and a foe the blast kills may blast in turn, reaching a foe it killed already or one the first
// blast has yet to reach: every foe still dies once. Over a few hundred seeds every outcome
// shows: no blast, a blast, and chained blasts.
TEST_F(HealthTest, BlastsHurtByHalfTheDeadFoesMaximumAndAChainKillsEachFoeOnce) {
  game::RunModifiers::Current().isExplode = true;
  int blasts = 0, chains = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    engine::GlobalRandom().Seed(seed);
    // The first foe's blast reaches the pair and kills both; either of the pair reaches the other
    // and the sturdy one.
    Health& first = Enemy({5, 0, 0}, 8);
    Health& pairA = Enemy({5.9f, 0, 0}, 40);
    Health& pairB = Enemy({5.45f, 0.78f, 0}, 40);
    Health& sturdy = Enemy({6.35f, 0.78f, 0}, 100);
    for (Health* h : {&pairA, &pairB}) h->currentHp = 4;
    for (Health* h : {&first, &pairA, &pairB, &sturdy}) h->isDefaultKnockbacked = true;  // stay
    Frames(1);  // the colliders take their places
    const int kills = game::PlayerMetaData::EnemiesKilled;
    first.ChangeHp(-8);
    const int died = game::PlayerMetaData::EnemiesKilled - kills;
    const bool blasted = pairA.currentHp < 4;
    EXPECT_EQ(pairA.currentHp, blasted ? 0 : 4);
    EXPECT_EQ(pairB.currentHp, blasted ? 0 : 4);
    EXPECT_EQ(died, blasted ? 3 : 1);
    // 20 per blast of the pair (half of 40), which only a blast of the first can bring about.
    const float sturdyLost = 100 - sturdy.currentHp;
    EXPECT_TRUE(sturdyLost == 0 || (blasted && (sturdyLost == 20 || sturdyLost == 40)))
        << sturdyLost;
    blasts += blasted;
    chains += sturdyLost > 0;
    for (Health* h : {&first, &pairA, &pairB, &sturdy})
      if (h->Object().ActiveSelf()) pools().EnqueueObject(h->Object(), pools().enemyQueue);
  }
  EXPECT_GT(blasts, 0);
  EXPECT_LT(blasts, 400);
  EXPECT_GT(chains, 0);
}

TEST_F(HealthTest, FoesTouchingTheHeroHurtItEveryPhysicsStep) {
  Health& hero = *this->hero().GetBehaviour<Health>();
  Health& foe = Enemy({0.5f, 0, 0});
  const float damage = foe.GetBehaviour<game::DamageOnCollision>()->Damage;
  Frames(2);  // into contact
  const float before = hero.currentHp;
  const uint64_t steps = engine_.PhysicsStepsRun();
  Frames(30);
  const uint64_t stepped = engine_.PhysicsStepsRun() - steps;
  EXPECT_GT(stepped, 20u);
  EXPECT_FLOAT_EQ(before - hero.currentHp, damage * static_cast<float>(stepped));

  // A target with no health: one error, no crash.
  engine::LogCapture log;
  hero.Object().GetScene()->Destroy(hero);
  Frames(3);
  EXPECT_TRUE(log.Contains("EnemyTarget doesn't actually have health"));
}

// The developer's invincible hero stands in a crowd untouched: contact and a killing hit take
// nothing, while a heal still heals.
TEST_F(HealthTest, AnInvincibleHeroLosesNothingToContactOrHitsButStillHeals) {
  Health& hero = *this->hero().GetBehaviour<Health>();
  hero.invincible = true;
  hero.currentHp = hero.maxHp - 2;
  const float before = hero.currentHp;
  Enemy({0.5f, 0, 0});
  Enemy({-0.5f, 0, 0});
  Enemy({0, 0.5f, 0});
  const uint64_t steps = engine_.PhysicsStepsRun();
  Frames(30);
  ASSERT_GT(engine_.PhysicsStepsRun() - steps, 20u);
  EXPECT_EQ(hero.currentHp, before);
  EXPECT_EQ(hero.spriteFlasher->flashTimer, 0);
  hero.ChangeHp(-1e6f);
  EXPECT_EQ(hero.currentHp, before);
  EXPECT_FALSE(hero.isDead);
  hero.ChangeHp(1);
  EXPECT_EQ(hero.currentHp, before + 1);
}

TEST_F(HealthTest, ABossWithTheBuffOnIsFasterEveryFiveSeconds) {
  Health& boss = Clone("BossDogKing", {0, 15, 0});
  auto* cc = boss.GetBehaviour<game::CharacterController>();
  const float speed = cc->MaxSpeed;
  game::EnemySpawnManager::Instance().bossBuff = true;
  Frames(600, 0.02f);  // 12 s
  EXPECT_FLOAT_EQ(cc->MaxSpeed, speed * 1.2f * 1.2f);
}

TEST_F(HealthTest, RegenerationHealsOnePercentASecondOnlyWhilePlaying) {
  Health& hero = *this->hero().GetBehaviour<Health>();
  hero.maxHp = 100;
  hero.currentHp = 50;
  game::RunModifiers::Current().isRegen = true;
  Frames(50, 0.02f);
  EXPECT_NEAR(hero.currentHp, 51, 1e-3f);
  game::TimeManager::Pause();
  Frames(50, 0.02f);
  EXPECT_NEAR(hero.currentHp, 51, 1e-3f);
  game::TimeManager::Unpause();
}

}  // namespace
