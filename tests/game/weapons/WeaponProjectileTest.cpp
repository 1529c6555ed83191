// Projectiles on the real scene: damage rounding and criticals, pierce, ricochet, recycling to
// the launching weapon's pool and by distance, homing and growth, screen bounces, the magnet and
// burning puddles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/CharacterController.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponKinds.h"
#include "game/weapons/WeaponProjectile.h"
#include "tests/support/QuietField.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::Health;
using game::ObjectPoolManager;
using game::PoolQueue;
using game::WeaponProjectile;

class WeaponProjectileTest : public testing_support::QuietField {
 protected:
  void SetUp() override {
    QuietField::SetUp();
    Frames(1);
  }

  // A foe that stands still where it is put.
  Health& Enemy(Vec3 at, float hp = 1000) {
    Health& h = *Foe(at, /*still=*/true).GetBehaviour<Health>();
    h.maxHp = h.currentHp = hp;
    return h;
  }
  // A projectile handed out by the weapon of that pool, placed and aimed as the weapon does, not
  // yet launched.
  WeaponProjectile& Take(PoolQueue ObjectPoolManager::*queue, Vec3 at, Vec2 velocity) {
    const game::WeaponKind* kind = nullptr;
    for (const game::WeaponKind& k : game::WeaponKinds())
      if (k.queue == queue) kind = &k;
    engine::SceneObject* go = game::Weapon::Instance().DequeueSortbyName(kind->name);
    go->SetPosition(at);
    auto& p = *go->GetBehaviour<WeaponProjectile>();
    p.Velocity = velocity;
    p.Damage = 10;
    p.NumHits = 100;
    p.CriticalChance = 0;
    p.LifeSpan = 10;
    p.bounceCount = 0;
    p.ReturnToPlayerTime = 0;
    return p;
  }
  static void Launch(WeaponProjectile& p) { p.Object().SetActive(true); }
  static Vec2 BodyVelocity(const WeaponProjectile& p) {
    return p.Object().GetBehaviour<engine::Rigidbody>()->Velocity();
  }
  static size_t TimesQueued(const PoolQueue& queue, const engine::SceneObject& o) {
    size_t n = 0;
    for (size_t i = 0; i < queue->Count(); ++i) n += queue->At(i) == &o;
    return n;
  }
  // The text of the i-th damage number handed out from now on.
  std::vector<engine::Ref<engine::WorldText>> NextDamageNumbers(size_t count) {
    std::vector<engine::Ref<engine::WorldText>> texts;
    for (size_t i = 0; i < count; ++i)
      texts.push_back(pools().damageTxtQueue->At(i)->GetBehaviour<engine::WorldText>());
    return texts;
  }
};

TEST_F(WeaponProjectileTest, DamageIsWholeWithHalvesToTheEvenNeighbourAndCriticalsOnTop) {
  struct Row {
    float damage, criticalChance;
    float taken;
    const char* shown;
  };
  // 12.5 goes down to 12 and 13.5 up to 14, which neither rounding halves up nor rounding them
  // down would give for both. CriticalDamage is a percentage added before rounding: 12 + 50 % =
  // 18, 13 + 50 % = 19.5.
  const Row rows[] = {
      {12.5f, 0, 12, "<color=#ffffff>12</color>"},
      {13.5f, 0, 14, "<color=#ffffff>14</color>"},
      {12, 100, 18, "<color=#d62938>18!</color>"},
      {13, 100, 20, "<color=#d62938>20!</color>"},  // 19.5 goes to the even 20
  };
  WeaponProjectile& p = Take(&ObjectPoolManager::coinQueue, {0, 5, 0}, {});
  p.owner = &game::Weapon::Instance();
  p.CriticalDamage = 50;
  double total = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.damage);
    Health& foe = Enemy({3, 3, 0});
    // Fetched before the hit, which takes this very text from the queue.
    auto number = NextDamageNumbers(1)[0];
    p.Damage = row.damage;
    p.CriticalChance = row.criticalChance;
    p.DoDamage(foe, false);
    EXPECT_EQ(foe.currentHp, 1000 - row.taken);
    EXPECT_EQ(number->Text(), row.shown);
    EXPECT_EQ(number->Object().Position(), Vec3(3, 3, 0));  // where it was hit, before the push
    total += row.taken;
  }
  // The weapon is credited with the rounded damage: 12 + 14 + 18 + 20 = 64, where the raw values
  // would add up to 63.5.
  EXPECT_EQ(game::Weapon::Instance().damageDealt, total);
}

TEST_F(WeaponProjectileTest, TheLastHitRecyclesTheProjectileAndStillDealsDamageAndLeeches) {
  Health& heroHealth = *hero().GetBehaviour<Health>();
  heroHealth.currentHp = 500;
  Health& foe = Enemy({2, 0, 0});
  WeaponProjectile& p = Take(&ObjectPoolManager::pixelMissileQueue, {0, 0, 0}, {8, 0});
  p.NumHits = 1;
  p.isLeech = true;
  Launch(p);
  Frames(30);
  EXPECT_EQ(foe.currentHp, 990);
  EXPECT_FLOAT_EQ(heroHealth.currentHp, 500.5f);  // 5 % of the damage
  EXPECT_FALSE(p.Object().ActiveSelf());
  EXPECT_EQ(pools().pixelMissileQueue->At(pools().pixelMissileQueue->Count() - 1), &p.Object());
}

TEST_F(WeaponProjectileTest, ARicochetKeepsItsDamageAtEveryBounceThenFliesOn) {
  // Each foe dies of its hit, so the nearest other target is always the next one; two far
  // targets keep the registry large enough for the last bounce.
  Health& first = Enemy({1.5f, 0, 0}, 10);
  Enemy({1.5f, 1.5f, 0}, 8);
  Enemy({3.5f, 1.5f, 0}, 6);
  Health& last = Enemy({3.5f, -0.5f, 0}, 5);
  Enemy({-6, -6, 0});
  Enemy({-7, -6, 0});
  auto numbers = NextDamageNumbers(4);
  WeaponProjectile& p = Take(&ObjectPoolManager::coinQueue, {0, 0, 0}, {8, 0});
  p.ProjectileSpeed = 8;
  p.bounceCount = 3;
  Launch(p);
  Vec2 beforeLastHit;
  for (int i = 0; i < 120 && last.Object().ActiveSelf(); ++i) {
    beforeLastHit = BodyVelocity(p);
    Frames(1);
  }
  ASSERT_FALSE(first.Object().ActiveSelf());
  ASSERT_FALSE(last.Object().ActiveSelf());
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(numbers[i]->Text(), "<color=#ffffff>10</color>");
  EXPECT_EQ(game::PlayerMetaData::EnemiesKilled, 4);
  EXPECT_EQ(p.bounceCount, 0);
  EXPECT_EQ(p.Damage, 10);
  EXPECT_NEAR(BodyVelocity(p).x, beforeLastHit.x, 1e-4f);
  EXPECT_NEAR(BodyVelocity(p).y, beforeLastHit.y, 1e-4f);
}

TEST_F(WeaponProjectileTest, ARicochetNeedsTwoTargetsBesidesTheOneHit) {
  for (int others : {1, 2}) {
    SCOPED_TRACE(others);
    ClearTargets();
    Enemy({1.5f, 0, 0});
    Enemy({0, 3, 0});
    if (others == 2) Enemy({-4, 0, 0});
    WeaponProjectile& p = Take(&ObjectPoolManager::coinQueue, {0, 0, 0}, {8, 0});
    p.ProjectileSpeed = 8;
    p.bounceCount = 3;
    Launch(p);
    Frames(12);
    const Vec2 v = BodyVelocity(p);
    if (others == 1) {
      EXPECT_EQ(p.bounceCount, 3);
      EXPECT_EQ(p.Damage, 10);
      EXPECT_EQ(v, Vec2(8, 0));
    } else {
      EXPECT_EQ(p.bounceCount, 2);
      EXPECT_EQ(p.Damage, 10);
      EXPECT_LT(v.x, 0);  // turned toward (0, 3)
      EXPECT_GT(v.y, 0);
      EXPECT_NEAR(v.Magnitude(), 8, 1e-3f);
    }
    p.Recycle();
  }
}

// A projectile goes back to the pool of the weapon that launched it, whatever it is called by
// then; one that no weapon launched belongs to no pool (as the laser beam) and stays where it is.
TEST_F(WeaponProjectileTest, EachProjectileGoesBackToThePoolOfTheWeaponThatLaunchedIt) {
  for (const game::WeaponKind& kind : game::WeaponKinds()) {
    if (!kind.Fires()) continue;
    SCOPED_TRACE(kind.name);
    WeaponProjectile& p = Take(kind.queue, {1, 1, 0}, {});
    p.Object().SetName("Renamed");
    Launch(p);
    EXPECT_TRUE(p.Recycle());
    EXPECT_FALSE(p.Object().ActiveSelf());
    EXPECT_EQ(TimesQueued(pools().*kind.queue, p.Object()), 1u);
  }
  engine::SceneObject* stray = pools().DequeueWeapon(pools().coinQueue);
  ASSERT_NE(stray, nullptr);
  auto& unlaunched = *stray->GetBehaviour<WeaponProjectile>();
  ASSERT_EQ(unlaunched.kind, nullptr) << "the pool handed out one a weapon launched before";
  Launch(unlaunched);
  EXPECT_FALSE(unlaunched.Recycle());
  EXPECT_TRUE(stray->ActiveSelf());
}

TEST_F(WeaponProjectileTest, FarFromTheHeroItIsRecycledWithALogLine) {
  for (float distance : {6.3f, 6.4f}) {
    SCOPED_TRACE(distance);
    engine::LogCapture log;
    WeaponProjectile& p = Take(&ObjectPoolManager::helixQueue, {0, distance, 0}, {});
    Launch(p);
    Frames(1);
    // The limit lies at about 6.32: 6.3 squared is 39.69 and 6.4 squared is 40.96, so the two
    // distances sit close on either side of it.
    const bool far = distance > std::sqrt(40.0f);
    EXPECT_EQ(p.Object().ActiveSelf(), !far);
    EXPECT_EQ(log.Contains("Far Enqueue Weapon"), far);
  }
}

TEST_F(WeaponProjectileTest, RecycledTwiceInOneFrameItIsQueuedOnce) {
  // Its lifetime ends in the same frame in which it is past the distance limit.
  WeaponProjectile& p = Take(&ObjectPoolManager::helixQueue, {0, 6.4f, 0}, {});
  // Shorter than a frame of 1/60 s, so it has run out by the first one.
  p.LifeSpan = 0.001f;
  const uint64_t refused = pools().RefusedReturns();
  Launch(p);
  Frames(1);
  EXPECT_FALSE(p.Object().ActiveSelf());
  // Both endings try to return it; the pool takes the first return and counts the second as
  // refused.
  EXPECT_EQ(pools().RefusedReturns(), refused + 1);
  EXPECT_EQ(TimesQueued(pools().helixQueue, p.Object()), 1u);  // so it is handed out once
}

TEST_F(WeaponProjectileTest, HomingAndGrowthNeedAReturnTimeAndTheAngleTurnsTheWayHome) {
  struct Row {
    float returnTime, angle;
    bool homes;
    float expectX;  // sign of the x velocity after homing, from (3, 0) with the hero at 0
  };
  // Each row starts 3 to the right of the hero, moving up at 2. Home is therefore to the left, a
  // negative x, and an angle of 180 turns that into a positive one.
  const Row rows[] = {{0, 0, false, 0}, {0.2f, 0, true, -1}, {0.2f, 180, true, +1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.returnTime << " " << row.angle);
    WeaponProjectile& p = Take(&ObjectPoolManager::boomerangQueue, {3, 0, 0}, {0, 2});
    p.Object().SetLocalScale({0.15f, 0.15f, 0.15f});
    p.ReturnToPlayerTime = row.returnTime;
    p.ReturnToPlayerDamping = 0.1f;
    p.ReturnToPlayerAngle = row.angle;
    p.isScaleUp = true;
    p.isCrescendo = true;
    Launch(p);
    Frames(40);
    const Vec2 v = BodyVelocity(p);
    if (!row.homes) {
      EXPECT_EQ(v, Vec2(0, 2));
      EXPECT_EQ(p.Object().LocalScale(), Vec3(0.15f, 0.15f, 0.15f));
    } else {
      EXPECT_NEAR(v.Magnitude(), 2, 0.3f);
      // The product is positive only when x has the expected sign; above 1.5, at a speed of about
      // 2, most of the turn is done.
      EXPECT_GT(v.x * row.expectX, 1.5f);
      EXPECT_GT(p.Object().LocalScale().x, 0.15f);
    }
    pools().EnqueueObject(p.Object(), pools().boomerangQueue);
  }
}

TEST_F(WeaponProjectileTest, PastTheLeftEdgeOfTheScreenItBouncesBackKeepingItsUpwardSpeed) {
  const auto* cam = engine::Camera::Main();
  const float leftEdge = cam->ViewportToWorldPoint({0, 0.5f, 0}).x;
  WeaponProjectile& p =
      Take(&ObjectPoolManager::pixelMissileQueue, {leftEdge - 0.1f, 0, 0}, {-3, 1.5f});
  p.isReflect = true;
  Launch(p);
  Frames(1);
  // Only x changes sign, from -3 to 3. The field and the physics body are both checked, since
  // either could keep the old course alone.
  EXPECT_EQ(p.Velocity, Vec2(3, 1.5f));
  EXPECT_EQ(BodyVelocity(p), Vec2(3, 1.5f));
}

TEST_F(WeaponProjectileTest, TheMagnetPullsOnlyAfterTheFirstSecond) {
  Health& foe = Enemy({2.5f, 0, 0});
  WeaponProjectile& p = Take(&ObjectPoolManager::helixQueue, {1, 0, 0}, {});
  p.isMagnet = true;
  Launch(p);
  Frames(55);  // 0.92 s
  EXPECT_NEAR(foe.Object().Position().x, 2.5f, 1e-3f);
  Frames(10);
  EXPECT_LT(foe.Object().Position().x, 1.5f);  // pulled onto the projectile
}

TEST_F(WeaponProjectileTest, APuddleBurnsAFoeStandingInItEveryStayCooldownUntilItLeaves) {
  Health& foe = Enemy({2, 0, 0}, 100);
  WeaponProjectile& p = Take(&ObjectPoolManager::blazeQueue, {2, 0, 0}, {});
  ASSERT_TRUE(p.Object().CompareTag("Bezier"));
  p.Damage = 3;
  Launch(p);
  Frames(20);
  EXPECT_EQ(foe.currentHp, 97);  // the contact
  Frames(80);                    // 1.67 s in all: ticks after 0.5 s and every 0.5 s since
  // Three ticks of 3 after the contact: 97 - 9 = 88.
  EXPECT_EQ(foe.currentHp, 88);
  // 4 units up is outside the puddle; the 60 frames that follow would hold about two more ticks if
  // the foe still counted as inside.
  foe.Object().SetPosition({2, 4, 0});
  Frames(60);
  EXPECT_EQ(foe.currentHp, 88);
  EXPECT_TRUE(p.enemiesInRange.empty());
}

}  // namespace

namespace {

TEST_F(WeaponProjectileTest, APuddleBackInItsPoolForgetsWhoStoodInItAndBurnsNoOneFromAfar) {
  Health& foe = Enemy({2, 0, 0}, 100);
  WeaponProjectile& p = Take(&ObjectPoolManager::blazeQueue, {2, 0, 0}, {});
  p.Damage = 3;
  Launch(p);
  Frames(20);
  // Without a foe on the list here, finding it empty at the end would prove nothing.
  ASSERT_EQ(p.enemiesInRange.size(), 1u);
  // Back in its pool, then out again far away, as its pool hands it on.
  p.Object().SetActive(false);
  Frames(30);
  p.Object().SetPosition({-6, 0, 0});
  const float hp = foe.currentHp;
  Launch(p);
  // 90 frames are 1.5 s, time for repeated ticks 0.5 s apart if the foe, now 8 units away, were
  // still remembered.
  Frames(90);
  EXPECT_EQ(foe.currentHp, hp);
  EXPECT_TRUE(p.enemiesInRange.empty());
}

// Its last hit sends the puddle back at once; the foe it hit must not ride along to its next
// spot.
TEST_F(WeaponProjectileTest, APuddleSpentByItsLastHitTakesNoOneAlongToItsNextSpot) {
  Health& foe = Enemy({2, 0, 0}, 100);
  WeaponProjectile& p = Take(&ObjectPoolManager::blazeQueue, {2, 0, 0}, {});
  p.Damage = 3;
  p.NumHits = 1;
  Launch(p);
  Frames(20);
  ASSERT_FALSE(p.Object().ActiveSelf()) << "its one hit spent";
  EXPECT_EQ(foe.currentHp, 97);
  EXPECT_TRUE(p.enemiesInRange.empty());
  p.Object().SetPosition({-3, 0, 0});  // out again 5 units from the foe, as its pool hands it on
  p.NumHits = 1;
  Launch(p);
  Frames(90);
  EXPECT_EQ(foe.currentHp, 97);
  EXPECT_TRUE(p.Object().ActiveSelf());
}

}  // namespace

namespace {

TEST_F(WeaponProjectileTest, AProjectileBackInItsPoolEarlyFliesItsWholeLifeNextTime) {
  WeaponProjectile& p = Take(&ObjectPoolManager::spinnerQueue, {0, 0, 0}, {0.5f, 0});
  // 60 frames of life. The two flights of 45 make 90, so it can survive the second only if its
  // elapsed time went back to 0.
  p.LifeSpan = 1;
  Launch(p);
  Frames(45);  // three quarters of its life, then its last hit sends it back
  p.Object().SetActive(false);
  p.Object().SetPosition({0, 0, 0});
  Launch(p);
  // Checked before a frame runs, so the reset must happen in the activation itself.
  EXPECT_EQ(p.ElapsedTime, 0);
  Frames(45);
  EXPECT_TRUE(p.Object().ActiveSelf()) << "it came out with a quarter of a life left";
}

}  // namespace

namespace {

// A pooled projectile whose growth was spent on its last flight (a scale-up at full size, a
// crescendo turned and shrunk back) grows on its next flight exactly as on its first.
TEST_F(WeaponProjectileTest, EachLaunchGrowsAfreshAfterThePoolHasCycled) {
  struct Row {
    const char* name;
    PoolQueue ObjectPoolManager::*queue;
    bool crescendo;  // else scale-up
  };
  const Row rows[] = {{"Spinner", &ObjectPoolManager::spinnerQueue, false},
                      {"Blaze", &ObjectPoolManager::blazeQueue, false},
                      {"Helix", &ObjectPoolManager::helixQueue, true},
                      {"Boomerang", &ObjectPoolManager::boomerangQueue, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Flying away from the hero, the way home turns it through a standstill.
    WeaponProjectile& p = Take(row.queue, {3, 0, 0}, {2, 0});
    p.ReturnToPlayerTime = 0.2f;
    p.ReturnToPlayerDamping = 0.1f;
    (row.crescendo ? p.isCrescendo : p.isScaleUp) = true;
    const Vec3 base = p.Object().LocalScale();
    const auto launch = [&] {
      p.Object().SetLocalScale(base);  // as the weapon sets it at every launch
      p.Object().SetPosition({3, 0, 0});
      p.Velocity = {2, 0};
      Launch(p);
    };
    launch();
    Frames(10);
    const Vec3 grown = p.Object().LocalScale();
    ASSERT_GT(grown.x, base.x);
    const auto spent = [&] {
      return row.crescendo ? !p.isSizeUp && p.progress <= 0 : p.progress >= 1;
    };
    for (int i = 0; i < 300 && !spent(); ++i) Frames(1);
    ASSERT_TRUE(spent()) << "the first flight did not use up its growth";
    ASSERT_TRUE(p.Object().ActiveSelf());
    p.Object().SetActive(false);  // back in its pool, then handed out again
    Frames(1);
    launch();
    Frames(10);
    EXPECT_EQ(p.Object().LocalScale(), grown);
    pools().EnqueueObject(p.Object(), pools().*row.queue);
  }
}

// A pooled projectile grows from the size its launch gave it, not from the size of its first
// launch: a weapon grown a size step since then launches bigger and grows bigger.
TEST_F(WeaponProjectileTest, EachLaunchGrowsFromTheSizeItWasLaunchedAt) {
  const struct {
    const char* name;
    PoolQueue ObjectPoolManager::*queue;
    bool crescendo;  // else scale-up
  } rows[] = {{"Spinner", &ObjectPoolManager::spinnerQueue, false},
              {"Helix", &ObjectPoolManager::helixQueue, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WeaponProjectile& p = Take(row.queue, {3, 0, 0}, {2, 0});
    p.ReturnToPlayerTime = 1;
    (row.crescendo ? p.isCrescendo : p.isScaleUp) = true;
    const Vec3 base = p.Object().LocalScale();
    const auto flight = [&](float size) {
      p.Object().SetLocalScale(base * size);  // as the weapon sets it at every launch
      p.Object().SetPosition({3, 0, 0});
      Launch(p);
      Frames(10);
      const float grown = p.Object().LocalScale().x;
      p.Object().SetActive(false);  // back in its pool, then handed out again
      Frames(1);
      return grown;
    };
    const float first = flight(1);
    ASSERT_GT(first, base.x);
    EXPECT_NEAR(flight(1.5f), 1.5f * first, 1e-4f);
    pools().EnqueueObject(p.Object(), pools().*row.queue);
  }
}

}  // namespace
