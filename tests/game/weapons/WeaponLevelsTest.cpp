// The level tables on the main scene: a firing weapon's 21 levels with its evolutions, the
// cooldown floor and the steps past the top; a passive item's whole sequence of steps, texts and
// unlocks; and the lookup of a record by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/combat/Health.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/LegacyManager.h"
#include "game/player/Player.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponRecords.h"

namespace {

using game::LegacyManager;
using game::Weapon;
using Mode = Weapon::TARGETTING;

// Matches a whole log line, not a part of one, so a search for "Level : 2" does not succeed just
// because "Level : 21" was logged.
bool HasLine(const engine::LogCapture& log, const std::string& line) {
  return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
}

// The evolution switches a record has on, in a fixed order.
std::string Evolutions(const Weapon& w) {
  // Expected strings must list the names in the order of the calls below, whatever order the
  // weapon gained them in: the Sword's two come out as "Magnet BigSword" though BigSword is set at
  // level 10, first of the two.
  std::string out;
  auto add = [&](bool on, const char* name) {
    if (on) out += (out.empty() ? "" : " ") + std::string(name);
  };
  add(w.isRicochet, "Ricochet");
  add(w.isReflect, "Reflect");
  add(w.isMagnet, "Magnet");
  add(w.isLeech, "Leech");
  add(w.isCrescendo, "Crescendo");
  add(w.isScaleUp, "ScaleUp");
  add(w.isBigSword, "BigSword");
  return out;
}

// The values the common steps change, before they do.
struct Stats {
  // Copies the numbers out, because the record is raised in place and a reference would show only
  // the values after the climb. Cooldown is left out since Firing sets it to a known 1.
  explicit Stats(const Weapon& w)
      : NumHits(w.NumHits),
        NumProjectiles(w.NumProjectiles),
        Damage(w.Damage),
        Scale(w.Scale),
        CriticalChance(w.CriticalChance),
        CriticalDamage(w.CriticalDamage) {}
  int NumHits, NumProjectiles;
  float Damage, Scale, CriticalChance, CriticalDamage;
};

class WeaponLevelsTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    // The bonuses of a run are reached through RunModifiers::Current(), not through the scene, so
    // they are cleared on their own before the load. The load then sets some of them itself, such
    // as the experience bonus, and a reset after it would wipe that.
    testing_support::ResetRunBonuses();
    Load("MainScene");
    Frames(1);
  }
  void TearDown() override { testing_support::ResetRunBonuses(); }

  // The default mode makes a firing weapon; passive items pass Mode::PASSIVE. One frame runs
  // before the record is returned, so what a test writes to its fields comes after that frame.
  Weapon& Record(const std::string& name, Mode mode = Mode::NEAREST) {
    Weapon& w = testing_support::WeaponRecord(scene(), name, mode);
    Frames(1);
    return w;
  }
  // A firing weapon as the scene data might leave it, but with no evolution switched on yet.
  Weapon& Firing(const std::string& name) {
    Weapon& w = Record(name);
    // Evolutions() reports all seven of these switches, so one left on by the scene data would
    // turn up in the result as if a level had granted it.
    w.isRicochet = w.isReflect = w.isMagnet = w.isLeech = w.isCrescendo = w.isScaleUp =
        w.isBigSword = false;
    // From 1, the expected cooldown is simply the product of its steps: two steps of -5% give 0.95
    // * 0.95 = 0.9025.
    w.Cooldown = 1;
    return w;
  }
  game::PlayerWeapons& inventory() { return game::PlayerWeapons::Instance(); }
  // Gains the weapon until it reaches the level, and does nothing if it is there already, so calls
  // can climb in stages. The level must not exceed the weapon's top (21 for a firing weapon, 11
  // for a passive item): a gain at the top leaves Level as it is, and the loop would not end.
  void RaiseTo(Weapon& w, int level) {
    while (w.Level < level) inventory().GainWeapon(w);
  }
  game::Health& hero() { return *game::EnemyTarget::Instance().GetBehaviour<game::Health>(); }
};

// Starting from 10, six steps of 1.2 give about 29.86 at level 21. One more gain leaves the level
// at 21 but multiplies again, to about 35.83. Reaching the top does not log "Max Level"; only the
// gain after it does.
TEST_F(WeaponLevelsTest, DamageGrowsSixStepsBy21AndEachLevelUpPastTheTopStillMultiplies) {
  Weapon& w = Firing("Sword");
  w.Damage = 10;
  engine::LogCapture log;
  RaiseTo(w, 21);
  EXPECT_NEAR(w.Damage, 10 * std::pow(1.2, 6), 1e-3);  // levels 2, 7, 11, 17, 19 and 21
  EXPECT_EQ(w.InfoText(), "최고 레벨! +20% 공격력");
  EXPECT_TRUE(HasLine(log, "Level : 2"));
  EXPECT_TRUE(HasLine(log, "Level : 21"));
  EXPECT_FALSE(HasLine(log, "Max Level"));

  inventory().GainWeapon(w);
  EXPECT_NEAR(w.Damage, 10 * std::pow(1.2, 7), 1e-3);
  EXPECT_EQ(w.Level, 21);
  // The capture has been open since before the climb, so the extra gain's output is read from the
  // end: "Max Level" comes first and the usual level-up line, still naming level 21, follows it.
  EXPECT_EQ(log.Lines().end()[-2], "Max Level");
  EXPECT_EQ(log.Lines().back(), "Level up! : Sword 21");
  EXPECT_EQ(w.InfoText(), "최고 레벨! +20% 공격력");
}

// Every firing weapon at level 20: the common steps, and the weapon's own texts and evolutions.
TEST_F(WeaponLevelsTest, EachFiringWeaponByLevel20) {
  struct Case {
    const char* name;
    // Totals gained from the starting record up to level 20. A weapon that turns projectiles into
    // hits shows 0 projectiles: the Spinner has 6 and 0 where the Sword has 2 and 2, which fits
    // two projectile steps paid as 2 hits each.
    int addedHits, addedProjectiles;
    // A text announces the step of the next level, so those read at levels 9 and 19 describe the
    // evolutions that arrive at 10 and 20. One text can stand for different switches: "grows with
    // distance" is ScaleUp on the Spinner but Crescendo on the Helix.
    const char* level9Text;
    const char* level19Text;
    const char* evolutions;
  };
  const Case cases[] = {
      {"Sword", 2, 2, "거대한 칼 소환", "칼이 적을 끌어당긴다", "Magnet BigSword"},
      {"Spinner", 6, 0, "체력 흡수", "멀수록 점점 커진다", "Leech ScaleUp"},
      {"Helix", 2, 2, "가까운 적으로 튕기기", "멀수록 점점 커진다", "Ricochet Crescendo"},
      {"Boomerang", 7, 2, "멀수록 점점 커진다", "가까운 적으로 튕기기", "Ricochet Crescendo"},
      {"Blaze", 9, 0, "발자국이 점점 커진다", "가까운 적으로 튕기기", "Ricochet ScaleUp"},
      {"Coin", 6, 2, "화면 튕기기", "화면에 더 많이 튕기기", "Reflect"},
      {"PixelMissile", 7, 2, "가까운 적으로 튕기기", "가까운 적으로 튕기기", "Ricochet Reflect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weapon& w = Firing(c.name);
    // Taken after Firing has prepared the record and before the first gain, so the differences
    // below cover the whole climb.
    const Stats before{w};
    const bool hitsForProjectiles = w.ConvertsProjectilesToHits();
    RaiseTo(w, 4);
    // The level 5 step, announced here, is one more projectile, or 2 pierce for a weapon that
    // converts them. The level 15 step, announced at level 14, is the same.
    EXPECT_EQ(w.InfoText(), hitsForProjectiles ? "+2 관통" : "+1 투사체");
    RaiseTo(w, 9);
    EXPECT_EQ(w.InfoText(), c.level9Text);
    RaiseTo(w, 14);
    EXPECT_EQ(w.InfoText(), hitsForProjectiles ? "+2 관통" : "+1 투사체");
    RaiseTo(w, 19);
    EXPECT_EQ(w.InfoText(), c.level19Text);
    RaiseTo(w, 20);
    EXPECT_EQ(w.InfoText(), "최고 레벨! +20% 공격력");
    EXPECT_EQ(w.NumHits - before.NumHits, c.addedHits);
    EXPECT_EQ(w.NumProjectiles - before.NumProjectiles, c.addedProjectiles);
    EXPECT_EQ(Evolutions(w), c.evolutions);
    // Only five of the six damage steps lie at or below level 20 (2, 7, 11, 17 and 19), which
    // makes 1.2^5, about 2.488 times the start. The sixth is what the level 20 text announces.
    EXPECT_NEAR(w.Damage, before.Damage * std::pow(1.2, 5), 1e-3 * before.Damage);
    EXPECT_NEAR(w.Scale, before.Scale * 1.05 * 1.05, 1e-5 * before.Scale);
    EXPECT_NEAR(w.Cooldown, 0.95 * 0.95, 1e-6);
    // Critical values grow by flat points, unlike damage, scale and cooldown, which are
    // multiplied.
    EXPECT_FLOAT_EQ(w.CriticalChance, before.CriticalChance + 10);
    EXPECT_FLOAT_EQ(w.CriticalDamage, before.CriticalDamage + 20);
  }
}

TEST_F(WeaponLevelsTest, SecondEvolutionsOfSpinnerAndCoinSetTheirFlight) {
  Weapon& spinner = Firing("Spinner");
  RaiseTo(spinner, 19);
  // Set after level 19 so that the earlier cooldown steps cannot alter it. The level 20 step then
  // derives both times from it: 6 is 4 * 1.5 and 3 is 2 * 1.5.
  spinner.Cooldown = 1.5f;  // what it is at that moment counts
  RaiseTo(spinner, 20);
  EXPECT_FLOAT_EQ(spinner.LifeSpan, 6);
  EXPECT_FLOAT_EQ(spinner.ReturnToPlayerTime, 3);

  Weapon& coin = Firing("Coin");
  // Read before the climb because the life span is extended by 5 from whatever the scene gave it,
  // while the three return values are set outright.
  const float lifeSpan = coin.LifeSpan;
  RaiseTo(coin, 20);
  EXPECT_FLOAT_EQ(coin.ReturnToPlayerTime, 0.1f);
  EXPECT_FLOAT_EQ(coin.ReturnToPlayerDamping, 0.6f);
  EXPECT_FLOAT_EQ(coin.ReturnToPlayerAngle, 180);
  EXPECT_FLOAT_EQ(coin.LifeSpan, lifeSpan + 5);
}

// The floor compares in double precision, so a float cooldown of 0.1 still gets its step.
TEST_F(WeaponLevelsTest, AtLevel9ACooldownBelowATenthStaysAndSoDoesTheLevel8Text) {
  struct Case {
    float cooldown;
    bool floored;
    float after;
  };
  // As a float, 0.1 is stored as about 0.1000000015, just above the double 0.1, so it is not below
  // the floor and drops to 0.095. 0.09 is below it and stays.
  for (const Case& c : {Case{0.09f, true, 0.09f}, Case{0.1f, false, 0.1f * 0.95f}}) {
    SCOPED_TRACE(c.cooldown);
    // Each row needs a Sword that has not been raised yet, since the first row leaves its record
    // at level 10.
    Load("MainScene");
    Frames(1);
    Weapon& w = Firing("Sword");
    RaiseTo(w, 8);
    ASSERT_EQ(w.InfoText(), "-5% 쿨타임");
    // Set only now, so that the cooldown step before level 8 cannot change it and the gain to
    // level 9 meets exactly this value.
    w.Cooldown = c.cooldown;
    engine::LogCapture log;
    inventory().GainWeapon(w);
    EXPECT_EQ(w.Level, 9);
    EXPECT_EQ(HasLine(log, "Cooldown < 0.1!"), c.floored);
    EXPECT_FLOAT_EQ(w.Cooldown, c.after);
    // A refused cooldown step still raises the level but does not move the text on, so the player
    // keeps seeing the level 8 text. The evolution at level 10 comes regardless, as the last gain
    // shows.
    EXPECT_EQ(w.InfoText(), c.floored ? "-5% 쿨타임" : "거대한 칼 소환");
    inventory().GainWeapon(w);  // the table goes on at level 10
    EXPECT_TRUE(w.isBigSword);
  }
}

// The Sword's level 10 evolution finds its record by name instead of using the one being gained.
// When that lookup fails, the level still rises and the text moves on to the level 11 damage step;
// only the switch stays off.
TEST_F(WeaponLevelsTest, AnEvolutionWhoseRecordIsNotFoundIsSkippedWithTheLookupsError) {
  Weapon& w = Firing("Sword");
  RaiseTo(w, 9);
  w.Object().SetActive(false);  // an inactive record is not found by name
  engine::LogCapture log;
  inventory().GainWeapon(w);
  EXPECT_EQ(w.Level, 10);
  EXPECT_TRUE(HasLine(log, "Couldn't find weapon with name : Sword"));
  EXPECT_FALSE(w.isBigSword);
  EXPECT_EQ(w.InfoText(), "+20% 공격력");
}

TEST_F(WeaponLevelsTest, LookupByNameTakesTheFirstActiveRecordAndLogsAMiss) {
  Weapon& first = Record("Probe");
  engine::SceneObject& second = scene().CreateObject("Second probe");
  // The lookup goes by the record's Name, not the name of the scene object, which is "Second
  // probe" here. Both records now share a Name, so the first one found wins until it is made
  // inactive.
  second.AddBehaviour<Weapon>().Name = "Probe";
  EXPECT_EQ(Weapon::GetWeaponByName("Probe"), &first);
  first.Object().SetActive(false);
  EXPECT_EQ(Weapon::GetWeaponByName("Probe"), second.GetBehaviour<Weapon>());

  // Opened only after the successful lookups, so the single line counted below belongs to the
  // miss.
  engine::LogCapture log;
  EXPECT_EQ(Weapon::GetWeaponByName("probe"), nullptr);  // exact, case-sensitive
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Couldn't find weapon with name : probe");
  EXPECT_EQ(log.Levels()[0], engine::LogLevel::Error);
}

// ---------------------------------------------------------------- passive items

// A passive item's whole run: the Info text and its bonuses after each gain, 1 to 12 (the
// twelfth finds it at the top). Its unlocks are off before level 5 and level 10, on from then.
struct PassiveCase {
  // Serves both as the Name of the record to create and as the suffix of the generated test's
  // name, so it has to be unique and made of characters gtest accepts there.
  std::string name;
  // Functions rather than values, because the table is built before a scene is loaded; they are
  // called after each gain and read the live state.
  std::function<double()> a, b;             // up to two values the item changes
  std::function<bool()> unlock5, unlock10;  // none for a name of no item
  struct Row {
    const char* info;
    double a, b;
  };
  // Row gain - 1 holds the state after that gain. The text in a row announces the following gain,
  // while its numbers show what this gain has already done.
  std::vector<Row> afterGain;  // gains 1 to 12
};

// gtest finds this by argument lookup and prints the name for a parameter; without it, it would
// dump the struct's raw bytes.
void PrintTo(const PassiveCase& c, std::ostream* os) { *os << c.name; }

// Inherits the fixture's SetUp, so each item starts on a freshly loaded scene with its run bonuses
// cleared.
class PassiveSequenceTest : public WeaponLevelsTest,
                            public testing::WithParamInterface<PassiveCase> {};

game::RunModifiers& Run() { return game::RunModifiers::Current(); }

// True only if every record found has the flag on. A false result means that at least one lacks
// it, not that all do.
bool Every(bool Weapon::*flag) {
  for (Weapon* w : engine::ActiveScene()->FindAll<Weapon>())
    if (!(w->*flag)) return false;
  return true;
}
// A free function, since the lambdas in the table below are not members of the fixture and cannot
// call its helpers.
game::Health& Hero() { return *game::EnemyTarget::Instance().GetBehaviour<game::Health>(); }
// A firing record that the items change along with every other record.
Weapon& Probe() { return *Weapon::GetWeaponByName("Probe"); }

TEST_P(PassiveSequenceTest, TextsBonusesAndUnlocksLevelByLevel) {
  const PassiveCase& c = GetParam();
  Weapon& probe = Firing("Probe");
  // Known starting counts for the Projectile item: hits go 1, 3, 5, 7, 9, and its level 5 unlock
  // is recognised by NumProjectiles reaching exactly 2.
  probe.NumHits = 1;
  probe.NumProjectiles = 1;
  // Starting low shows both kinds of Heart step. A heal adds a third of the maximum, 300 to 600,
  // and a +10% step scales both values, 900 to 990 and 600 to 660. The next heal adds 330 and
  // fills it to 990; later heals change nothing at full health.
  Hero().maxHp = 900;
  Hero().currentHp = 300;
  Weapon& item = Record(c.name, Mode::PASSIVE);
  // A marker that shows when the item first writes a text: for the unknown name it survives the
  // first three gains.
  item.SetInfo("(before)");
  // Must stop the test on failure, because the loop indexes twelve rows.
  ASSERT_EQ(c.afterGain.size(), 12u);
  for (int gain = 1; gain <= 12; ++gain) {
    SCOPED_TRACE("gain " + std::to_string(gain));
    // A new capture for each gain, so "Max Level" is looked for in that gain's output alone.
    engine::LogCapture log;
    inventory().GainWeapon(item);
    const PassiveCase::Row& row = c.afterGain[gain - 1];
    EXPECT_EQ(item.Level, std::min(gain, 11));
    EXPECT_EQ(item.InfoText(), row.info);
    // Relative tolerance above 1 and absolute below it: 1317.69 may be off by about 0.13, a bonus
    // of 0.2 by 0.0001.
    EXPECT_NEAR(c.a(), row.a, 1e-4 * std::max(1.0, std::abs(row.a)));
    EXPECT_NEAR(c.b(), row.b, 1e-4 * std::max(1.0, std::abs(row.b)));
    // An empty function tests as false and is skipped; calling it would throw.
    if (c.unlock5) {
      EXPECT_EQ(c.unlock5(), gain >= 5);
    }
    if (c.unlock10) {
      EXPECT_EQ(c.unlock10(), gain >= 10);
    }
    // The top is level 11, but reaching it does not log this. Only the twelfth gain does, though
    // gains 11 and 12 show the same text.
    EXPECT_EQ(HasLine(log, "Max Level"), gain == 12);
  }
}

TEST_F(WeaponLevelsTest, ProjectileLevel5GivesEveryRecordOwnedOrNotOneMoreProjectile) {
  Firing("Probe");
  Weapon& item = Record("Projectile", Mode::PASSIVE);
  RaiseTo(item, 4);
  // Taken at level 4, just before the step under test. It covers the item's own record and the
  // Probe, which was never gained.
  std::vector<std::pair<Weapon*, int>> before;
  for (Weapon* w : scene().FindAll<Weapon>()) before.emplace_back(w, w->NumProjectiles);
  RaiseTo(item, 5);
  for (auto [w, projectiles] : before) {
    SCOPED_TRACE(w->Name);
    EXPECT_EQ(w->NumProjectiles, projectiles + 1);
  }
}

// Stands in for a value the item does not have, and matches the 0 in that column.
double Zero() { return 0; }

// The five real items share a rhythm: one effect at gains 1, 3, 6 and 8, the other at 2, 4, 7 and
// 9, and unlocks at 5 and 10 that leave the numbers alone. Critical thus ends at 4 * 5 = 20 chance
// and 4 * 20 = 80 damage. Damage has the same effect in both places, 8 * 0.3 = 2.4. Projectile
// speed multiplies instead: 1.1^4 = 1.4641.
INSTANTIATE_TEST_SUITE_P(
    EachItem, PassiveSequenceTest,
    testing::Values(PassiveCase{"Heart",
                                [] { return double(Hero().maxHp); },
                                [] { return double(Hero().currentHp); },
                                [] { return Run().isRegen; },
                                [] { return Run().isDecrease; },
                                {{"+10% 최대 체력", 900, 600},
                                 {"체력 회복", 990, 660},
                                 {"+10% 최대 체력", 990, 990},
                                 {"+1% 초당 체력 회복", 1089, 1089},
                                 {"체력 회복", 1089, 1089},
                                 {"+10% 최대 체력", 1089, 1089},
                                 {"체력 회복", 1197.9, 1197.9},
                                 {"+10% 최대 체력", 1197.9, 1197.9},
                                 {"적 최대체력 -5%", 1317.69, 1317.69},
                                 {"최고 레벨!", 1317.69, 1317.69},
                                 {"최고 레벨!!!", 1317.69, 1317.69},
                                 {"최고 레벨!!!", 1317.69, 1317.69}}},
                    PassiveCase{"Damage",
                                [] { return double(Run().BonusDamage); },
                                Zero,
                                [] { return Every(&Weapon::isBerserk); },
                                [] { return Run().isExecuted; },
                                {{"+30% 공격력", 0.3, 0},
                                 {"+30% 공격력", 0.6, 0},
                                 {"+30% 공격력", 0.9, 0},
                                 {"체력이 30%보다 적으면 +50% 공격력", 1.2, 0},
                                 {"+30% 공격력", 1.2, 0},
                                 {"+30% 공격력", 1.5, 0},
                                 {"+30% 공격력", 1.8, 0},
                                 {"+30% 공격력", 2.1, 0},
                                 {"체력이 최대 체력의 5% 보다 낮으면 처형", 2.4, 0},
                                 {"최고 레벨!", 2.4, 0},
                                 {"최고 레벨!!!", 2.4, 0},
                                 {"최고 레벨!!!", 2.4, 0}}},
                    PassiveCase{"Critical",
                                [] { return double(Run().BonusCriticalChance); },
                                [] { return double(Run().BonusCriticalDamage); },
                                [] { return Every(&Weapon::isBerserkCritical); },
                                [] { return Run().isInstanceDeath; },
                                {{"+20% 치명타 피해", 5, 0},
                                 {"+5% 치명타 확률", 5, 20},
                                 {"+20% 치명타 피해", 10, 20},
                                 {"체력이 30%보다 적으면 +50% 치명타 공격력", 10, 40},
                                 {"+5% 치명타 확률", 10, 40},
                                 {"+20% 치명타 피해", 15, 40},
                                 {"+5% 치명타 확률", 15, 60},
                                 {"+20% 치명타 피해", 20, 60},
                                 {"+1% 즉사 확률", 20, 80},
                                 {"최고 레벨!", 20, 80},
                                 {"최고 레벨!!!", 20, 80},
                                 {"최고 레벨!!!", 20, 80}}},
                    // b: the experience bonus, from 0: the scene load set it from no legacy levels.
                    PassiveCase{
                        "Magnet",
                        [] { return double(Run().BonusGemRadius); },
                        [] { return double(Run().BonusExp); },
                        [] { return Run().isGemUpgrade; },
                        [] { return Run().isExplode; },
                        {{"+10% 경험치", 0.2, 0},
                         {"+20% 획득 반경", 0.2, 0.1},
                         {"+10% 경험치", 0.4, 0.1},
                         {"높은 등급의 보석 출현", 0.4, 0.2},
                         {"+20% 획득 반경", 0.4, 0.2},
                         {"+10% 경험치", 0.6, 0.2},
                         {"+20% 획득 반경", 0.6, 0.3},
                         {"+10% 경험치", 0.8, 0.3},
                         {"적을 처치하면 10% 확률로 주변의 적에게 적 최대 체력의 50%의 피해를 주며 "
                          "폭발한다",
                          0.8, 0.4},
                         {"최고 레벨!", 0.8, 0.4},
                         {"최고 레벨!!!", 0.8, 0.4},
                         {"최고 레벨!!!", 0.8, 0.4}}},
                    // b: the probe's hits (2 more on every record at each even step).
                    PassiveCase{"Projectile",
                                [] { return double(Run().BonusProjectileSpeed); },
                                [] { return double(Probe().NumHits); },
                                [] { return Probe().NumProjectiles == 2; },
                                [] { return Run().isKnockback; },
                                {{"+2 관통", 1.1, 1},
                                 {"+10% 투사체 속도", 1.1, 3},
                                 {"+2 관통", 1.21, 3},
                                 {"+1 투사체", 1.21, 5},
                                 {"+10% 투사체 속도", 1.21, 5},
                                 {"+2 관통", 1.331, 5},
                                 {"+10% 투사체 속도", 1.331, 7},
                                 {"+2 관통", 1.4641, 7},
                                 {"밀어내기", 1.4641, 9},
                                 {"최고 레벨!", 1.4641, 9},
                                 {"최고 레벨!!!", 1.4641, 9},
                                 {"최고 레벨!!!", 1.4641, 9}}},
                    // A name of no item: only the common texts of levels 4, 10 and 11 and past.
                    PassiveCase{"Mystery",
                                Zero,
                                Zero,
                                nullptr,
                                nullptr,
                                {{"(before)", 0, 0},
                                 {"(before)", 0, 0},
                                 {"(before)", 0, 0},
                                 {"레벨 5", 0, 0},
                                 {"레벨 5", 0, 0},
                                 {"레벨 5", 0, 0},
                                 {"레벨 5", 0, 0},
                                 {"레벨 5", 0, 0},
                                 {"레벨 5", 0, 0},
                                 {"최고 레벨!", 0, 0},
                                 {"최고 레벨!!!", 0, 0},
                                 {"최고 레벨!!!", 0, 0}}}),
    [](const testing::TestParamInfo<PassiveCase>& info) { return info.param.name; });

}  // namespace
