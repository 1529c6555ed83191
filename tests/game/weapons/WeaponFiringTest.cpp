// Weapons firing on the real scene: the cooldown and its wait for a target, the volley routine
// (fans, delays, the Spinner's conversion of projectiles into hits), berserk, where each
// targeting mode places and aims its projectile, the Sword's pull, and that no level-up of any
// firing weapon lowers what it deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Health.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/player/CharacterController.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponKinds.h"
#include "game/weapons/WeaponProjectile.h"
#include "tests/support/QuietField.h"

namespace {

using game::Weapon;
using game::WeaponProjectile;

class WeaponFiringTest : public testing_support::QuietField {
 protected:
  void SetUp() override {
    game::RunModifiers::Current().BonusNumHits = 0;
    QuietField::SetUp();
  }
  Weapon& record(const char* name) {
    Weapon* w = Weapon::GetWeaponByName(name);
    EXPECT_NE(w, nullptr) << name;
    return *w;
  }
  // A foe that stands still where it is put.
  void StillFoe(engine::Vec3 at) { Foe(at, /*still=*/true); }
  // One volley attempt now, whatever the cooldown.
  static void FireNow(Weapon& w) {
    w.TimeSinceFired = w.Cooldown;
    w.Fire();
  }
  static WeaponProjectile& Last(Weapon& w) {
    return *w.projectileSwordGo->GetBehaviour<WeaponProjectile>();
  }
  static float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRadToDeg; }
};

// A failed attempt must restart the timer. If it stayed due instead, the foe added later would be
// shot on the first pass of the second loop, not after about 30.
TEST_F(WeaponFiringTest, ANearestWeaponWithoutTargetsWaitsAFullCooldownAgain) {
  Weapon& missile = record("PixelMissile");
  missile.Cooldown = 0.5f;
  // The sound counter is a running total, so the tests compare it with a value taken beforehand.
  const uint64_t sounds = engine::Audio::OneShotsStarted();
  const size_t pooled = pools().pixelMissileQueue->Count();
  for (int i = 0; i < 31; ++i) {  // an attempt at 0.5 s finds nothing
    missile.Fire();
    Frames(1);
  }
  EXPECT_EQ(missile.fireCount, 0);
  EXPECT_EQ(pools().pixelMissileQueue->Count(), pooled);
  EXPECT_EQ(engine::Audio::OneShotsStarted(), sounds) << "no fire sound without a volley";
  StillFoe({3, 0, 0});
  int frames = 0;
  // The cap of 100 frames ends the loop with a failed check if the weapon never fires.
  while (missile.fireCount == 0 && frames < 100) {
    missile.Fire();
    Frames(1);
    ++frames;
  }
  // The cooldown of 0.5 s is 30 frames at 60 a second; the tolerance of one allows for rounding in
  // the summed frame times.
  EXPECT_NEAR(frames, 30, 1) << "a full cooldown after the last attempt";
}

// Each projectile beyond the first becomes two hits. Three projectiles give 2 extra, so 4 more
// hits, and the count drops back to 1. With the relic it is 2 again, which gives 1 extra and 2
// more hits: the second volley is worked out from the base hits, not added to the first volley's
// bonus.
TEST_F(WeaponFiringTest, TheSpinnerTurnsExtraProjectilesIntoHits) {
  StillFoe({3, 0, 0});
  Weapon& spinner = record("Spinner");
  spinner.NumProjectiles = 3;
  const int hits = spinner.NumHits;
  const size_t pooled = pools().spinnerQueue->Count();
  FireNow(spinner);
  EXPECT_EQ(pools().spinnerQueue->Count(), pooled - 1) << "one projectile";
  EXPECT_EQ(Last(spinner).NumHits, hits + 4);
  EXPECT_EQ(spinner.NumProjectiles, 1);
  EXPECT_EQ(spinner.NumHitsSubtract, 2);
  spinner.NumProjectiles += 1;  // a relic's extra projectile
  FireNow(spinner);
  EXPECT_EQ(spinner.NumHitsSubtract, 1);
  EXPECT_EQ(Last(spinner).NumHits, hits + 2);
}

// The foe lies along +x, so the middle of the fan is at 0 degrees and the others alternate sides
// in steps of 10.
TEST_F(WeaponFiringTest, AFiveProjectileFanIsReleasedOneDelayApartWithASoundEach) {
  StillFoe({4, 0, 0});
  Weapon& missile = record("PixelMissile");
  missile.NumProjectiles = 5;
  missile.MultiProjectileSpread = 10;
  missile.MultiProjectileDelay = 0.1f;
  const uint64_t sounds = engine::Audio::OneShotsStarted();
  FireNow(missile);
  std::vector<engine::Ref<engine::SceneObject>> volley;
  std::vector<int> releaseFrame;
  for (int frame = 1; frame <= 40; ++frame) {
    Frames(1);
    // A projectile can be noted while still inactive; -1 marks it as waiting until a later frame
    // finds it active.
    for (size_t i = 0; i < volley.size(); ++i)
      if (releaseFrame[i] < 0 && volley[i]->ActiveSelf()) releaseFrame[i] = frame;
    engine::SceneObject* p = missile.projectileSwordGo.Get();
    // A change of the record's latest projectile marks a new one. The record is sampled once a
    // frame, so two made within one frame would count as one and the size check would fail.
    if (p && (volley.empty() || volley.back() != p)) {
      volley.emplace_back(p);
      releaseFrame.push_back(p->ActiveSelf() ? frame : -1);
    }
  }
  ASSERT_EQ(volley.size(), 5u);
  const float expected[] = {0, -10, 10, -20, 20};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(testing::Message() << "projectile " << i);
    EXPECT_NEAR(Degrees(volley[i]->GetBehaviour<WeaponProjectile>()->Velocity), expected[i], 1e-3f);
    ASSERT_GT(releaseFrame[i], 0);
    // Releases are due at frames 6, 12, 18, 24 and 30, well inside the 40 frames watched.
    EXPECT_NEAR(releaseFrame[i], 6 * (i + 1), 1) << "0.1 s apart, the first 0.1 s in";
  }
  EXPECT_EQ(engine::Audio::OneShotsStarted() - sounds, 5u);
}

// The limit itself counts as berserk: 0.3 is on and 0.301 is off. The order of the cases also
// matters, as full health after a berserk case shows that both bonuses return to 0, and the last
// case that they come back.
TEST_F(WeaponFiringTest, BerserkStartsAtExactlyThirtyPercentHealth) {
  Weapon& sword = record("Sword");
  sword.isBerserk = sword.isBerserkCritical = true;
  game::Health& health = *hero().GetBehaviour<game::Health>();
  const struct {
    float share, damage, critical;
  } cases[] = {{0.3f, 0.5f, 50}, {0.301f, 0, 0}, {1, 0, 0}, {0.1f, 0.5f, 50}};
  for (const auto& c : cases) {
    health.currentHp = c.share * health.maxHp;
    sword.Berserk();
    sword.BerserkCritical();
    EXPECT_EQ(sword.BerserkDamage, c.damage) << c.share;
    EXPECT_EQ(sword.BerserkCriticalDamage, c.critical) << c.share;
  }
}

// Hero and foe share x = 2, so an aimed shot must head exactly 90 degrees. The hero stands away
// from the origin, so a projectile placed at the origin by mistake would be noticed.
TEST_F(WeaponFiringTest, EachModePlacesAndAimsItsProjectile) {
  hero().SetPosition({2, 1, 0});
  StillFoe({2, 5, 0});  // straight above the hero
  struct Case {
    const char* weapon;
    Weapon::TARGETTING mode;
    float scatter;
    bool moving;       // launched with a velocity
    float degrees;     // its heading when moving
    bool onTheHero;    // starts where the hero stands
    bool heroesChild;  // rides along
  };
  const Case cases[] = {
      {"PixelMissile", Weapon::TARGETTING::NEAREST, 0, true, 90, true, false},
      {"Spinner", Weapon::TARGETTING::LINEAR_THROW, 0, true, 0, true, false},  // never moved: +x
      {"Coin", Weapon::TARGETTING::RANDOM_SPOT, 0, false, 0, true, false},
      {"Sword", Weapon::TARGETTING::RANDOM_SPOT_SPAWN, 0, false, 0, true, false},
      {"Helix", Weapon::TARGETTING::PLAYER_CENTER, 0, false, 0, true, true},
      {"Boomerang", Weapon::TARGETTING::LASER, 0, true, 90, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    Weapon& w = record(c.weapon);
    // Mode, scatter and count are written over the record's own values. Zero scatter takes the
    // randomness out of the random-spot modes, which then start right on the hero.
    w.targetting = c.mode;
    w.ScatterRadius = c.scatter;
    w.NumProjectiles = 1;
    FireNow(w);
    engine::SceneObject& p = *w.projectileSwordGo;
    const engine::Vec2 v = p.GetBehaviour<WeaponProjectile>()->Velocity;
    EXPECT_EQ(v.SqrMagnitude() > 0, c.moving);
    if (c.moving) {
      EXPECT_NEAR(Degrees(v), c.degrees, 1e-3f);
      EXPECT_NEAR(v.Magnitude(), w.ProjectileSpeed, 1e-4f) << "the weapon's own speed";
    }
    EXPECT_EQ(engine::Vec2::Distance(p.Position().xy(), {2, 1}) < 1e-4f, c.onTheHero);
    EXPECT_EQ(p.Parent() == &hero(), c.heroesChild);
  }
}

// With a radius of 4 the offsets must be 2 to 4 long. The draws are random, so 200 of them are
// checked against the bounds instead of one against a fixed value.
TEST_F(WeaponFiringTest, TheScatterRingLiesBetweenHalfAndAllOfItsRadiusInWholeDegrees) {
  Weapon& sword = record("Sword");
  sword.ScatterRadius = 4;
  for (int i = 0; i < 200; ++i) {
    const engine::Vec2 s = sword.ScatterOffset();
    EXPECT_GE(s.Magnitude(), 2 - 1e-4f);
    EXPECT_LE(s.Magnitude(), 4 + 1e-4f);
    const float degrees = std::atan2(s.y, s.x) * engine::kRadToDeg;
    EXPECT_NEAR(degrees, std::round(degrees), 2e-3f);
  }
}

// The same name is looked up twice because a miss must not be remembered and silenced: two
// lookups, two lines.
TEST_F(WeaponFiringTest, AnUnknownNameIsLoggedAtEveryLookup) {
  engine::LogCapture log;
  EXPECT_EQ(Weapon::GetWeaponByName("Laser"), nullptr);
  EXPECT_EQ(Weapon::GetWeaponByName("Laser"), nullptr);
  EXPECT_EQ(
      std::count(log.Lines().begin(), log.Lines().end(), "Couldn't find weapon with name : Laser"),
      2);
}

// The Sword's last evolution pulls foes onto its blades, although a blade lives a second only;
// one level short of it they stay where they stand.
TEST_F(WeaponFiringTest, TheLevel20SwordPullsFoesOntoItsBlades) {
  hero().GetBehaviour<game::Health>()->invincible = true;
  std::vector<engine::SceneObject*> foes;
  std::vector<engine::Vec2> spots;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30 * engine::kDegToRad;
    engine::SceneObject& foe = Foe({3 * std::cos(a), 3 * std::sin(a), 0}, /*still=*/true);
    foe.GetBehaviour<game::Health>()->invincible = true;  // no deaths, no pushes from hits
    foes.push_back(&foe);
    spots.push_back(foe.Position().xy());
  }
  const auto moved = [&] {
    int n = 0;
    for (size_t i = 0; i < foes.size(); ++i)
      n += engine::Vec2::Distance(foes[i]->Position().xy(), spots[i]) > 0.5f;
    return n;
  };
  Weapon& sword = record("Sword");
  game::PlayerWeapons& inventory = game::PlayerWeapons::Instance();
  for (int i = 0; i < 19; ++i) inventory.GainWeapon(sword);
  ASSERT_FALSE(sword.isMagnet);
  Frames(300);
  EXPECT_EQ(moved(), 0);
  inventory.GainWeapon(sword);
  ASSERT_EQ(sword.Level, 20);
  ASSERT_TRUE(sword.isMagnet);
  Frames(300);
  EXPECT_GE(moved(), 6) << "the blades land 2 to 4 units out and reach 3";
}

// Every record, owned or not, knows where the target nearest the hero stands, frame by frame.
TEST_F(WeaponFiringTest, EveryRecordFollowsTheTargetNearestTheHero) {
  StillFoe({5, 0, 0});
  StillFoe({0, -3, 0});
  Frames(1);
  const auto records = scene().FindAll<Weapon>();
  // The fixed count keeps the loops below from passing on an empty list.
  ASSERT_EQ(records.size(), 12u);
  for (const Weapon* w : records) EXPECT_EQ(w->targetPos, (engine::Vec3{0, -3, 0})) << w->Name;
  // From here the foes are 1 and 5 units away, so the nearest changes though neither foe has
  // moved.
  hero().SetPosition({4, 0, 0});  // now the other one is nearer
  Frames(1);
  for (const Weapon* w : records) EXPECT_EQ(w->targetPos, (engine::Vec3{5, 0, 0})) << w->Name;
  // At 0.9 units the newcomer just beats the foe at 1.
  StillFoe({4, 0.9f, 0});  // a newcomer nearer still
  Frames(1);
  for (const Weapon* w : records) EXPECT_EQ(w->targetPos, (engine::Vec3{4, 0.9f, 0})) << w->Name;
}

// Reseeds the generator at the start of every frame and after every physics step from the
// frame's number alone: where a volley lands (its spot on the scatter ring) then depends on when
// it is fired, not on how many critical rolls the hits before it drew.
class SeedEveryFrame : public engine::EngineSystem {
 public:
  explicit SeedEveryFrame(uint64_t seed) : seed_(seed) {}
  void BeginFrame() override {
    ++frame_;
    Reseed();
  }
  void AfterPhysicsStep() override { Reseed(); }

 private:
  void Reseed() { engine::GlobalRandom().Seed(seed_ * 100003u + frame_); }
  uint64_t seed_;
  uint64_t frame_ = 0;
};

// No level-up makes a firing weapon worse: after each level-up, 1 to 21, it deals at least what
// it dealt at the level before in 3 s to a fixed crowd of still, unkillable foes (a ring
// touching the hero, where Blaze's puddles lie, and three rings out to the screen's side
// edges). Each level starts afresh on the same field: the hero and the crowd put back, the
// weapon's projectiles recalled, its cooldown restarted. Critical hits count at their expected
// worth instead of their rolls. What chance is left (which foes a spot on the scatter ring
// meets) moves a window by a few percent, so a level may fall 5 % short of the one before; the
// faults this guards cost a level a fifth or more (a bounce that cut the damage of a puddle or a
// piercing projectile at every foe it touched).
class EveryLevelTest : public WeaponFiringTest, public testing::WithParamInterface<const char*> {
 protected:
  static void Put(engine::SceneObject& object, engine::Vec2 at) {
    auto* body = object.GetBehaviour<engine::Rigidbody>();
    body->SetPosition(at);
    body->SetVelocity({});
  }
};

TEST_P(EveryLevelTest, NoLevelUpLowersTheDamageDealtToAFixedCrowd) {
  hero().GetBehaviour<game::Health>()->invincible = true;
  std::vector<engine::Ref<engine::SceneObject>> foes;
  std::vector<engine::Vec2> spots;
  // Foes 0.56 apart or more, none touching the hero (0.25 + 0.28): the physics moves none.
  const struct {
    float radius;
    int count;
  } rings[] = {{0.56f, 5}, {1.5f, 12}, {2.5f, 18}, {3.5f, 24}};
  for (size_t r = 0; r < std::size(rings); ++r) {
    for (int i = 0; i < rings[r].count; ++i) {
      const float a = (static_cast<float>(i) + 0.5f * static_cast<float>(r % 2)) * 360 /
                      static_cast<float>(rings[r].count) * engine::kDegToRad;
      const engine::Vec2 at = engine::Vec2{std::cos(a), std::sin(a)} * rings[r].radius;
      engine::SceneObject& foe = Foe({at.x, at.y, 0}, /*still=*/true);
      foe.GetBehaviour<game::Health>()->invincible = true;
      foes.emplace_back(&foe);
      spots.push_back(at);
    }
  }
  Weapon& weapon = record(GetParam());
  game::PlayerWeapons& inventory = game::PlayerWeapons::Instance();
  double before = 0;
  for (int level = 1; level <= 21; ++level) {
    inventory.GainWeapon(weapon);
    ASSERT_EQ(weapon.Level, level);
    weapon.StopAllRoutines();
    for (WeaponProjectile* p : scene().FindAll<WeaponProjectile>())
      if (p->owner == &weapon) p->Recycle();
    Put(hero(), {0, 0});
    for (size_t i = 0; i < foes.size(); ++i) Put(*foes[i], spots[i]);
    inventory.swordTimer = 0;
    weapon.fireCount = 0;
    weapon.TimeSinceFired = 0;
    weapon.damageDealt = 0;
    const float chance = weapon.CriticalChance;
    const double critical = 1 + std::min(chance, 100.0f) / 100 * weapon.CriticalDamage / 100;
    weapon.CriticalChance = 0;
    SeedEveryFrame seeds(777);
    engine_.AddSystem(seeds);
    Frames(180);
    engine_.RemoveSystem(seeds);
    weapon.CriticalChance = chance;
    const double dealt = weapon.damageDealt * critical;
    EXPECT_GE(dealt, 0.95 * before) << "at level " << level << " after " << before;
    before = dealt;
  }
}

std::vector<const char*> FiringKindNames() {
  std::vector<const char*> names;
  for (const game::WeaponKind& kind : game::WeaponKinds())
    if (kind.Fires()) names.push_back(kind.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(FiringWeapons, EveryLevelTest, testing::ValuesIn(FiringKindNames()),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
