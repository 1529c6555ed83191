// The hero's weapons on the main scene: gaining and levelling through GainWeapon, the icon row,
// and the per-frame firing pass with the sword's rhythm of 20 volleys and a rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "game/combat/Health.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/UI_Weapon.h"
#include "game/weapons/Weapon.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponRecords.h"

namespace {

using game::Weapon;
using Mode = Weapon::TARGETTING;

class PlayerWeaponsTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    testing_support::ResetRunBonuses();
    StartPlay();
    scene().Find("EnemySpawnManager")->SetActive(false);  // the rhythm needs no foes
  }
  void TearDown() override { testing_support::ResetRunBonuses(); }

  Weapon& Record(const std::string& name, Mode mode) {
    Weapon& w = testing_support::WeaponRecord(scene(), name, mode);
    Frames(1);
    return w;
  }
  // The Sword, ready for its rhythm at a tenth of a second between volleys.
  Weapon& Sword() {
    Weapon& w = Record("Sword", Mode::RANDOM_SPOT_SPAWN);
    w.Cooldown = 0.1f;
    w.TimeSinceFired = 0;
    return w;
  }
  game::PlayerWeapons& inventory() { return game::PlayerWeapons::Instance(); }
  engine::SceneObject& row() { return *scene().Find("WeaponContent"); }
};

TEST_F(PlayerWeaponsTest, AFirstGainListsTheWeaponAddsItsIconAndAnnouncesLevel2) {
  Weapon& sword = Record("Sword", Mode::RANDOM_SPOT_SPAWN);
  Weapon& coin = Record("Coin", Mode::NEAREST);
  sword.UI_Icon = engine::SpriteLibrary::Global().Find("cat_1");
  coin.UI_Icon = engine::SpriteLibrary::Global().Find("cat_2");
  ASSERT_NE(sword.UI_Icon, nullptr);
  const size_t icons = row().ChildCount();

  engine::LogCapture log;
  inventory().GainWeapon(sword);
  EXPECT_EQ(sword.Level, 1);
  EXPECT_EQ(sword.InfoText(), "+20% 공격력");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"EquippedWeapon : Sword"});
  EXPECT_TRUE(inventory().HasWeapon(sword));
  EXPECT_FALSE(inventory().HasWeapon(coin));
  ASSERT_EQ(row().ChildCount(), icons + 1);
  const engine::SceneObject& icon = row().Child(icons);
  EXPECT_TRUE(icon.ActiveInHierarchy());
  ASSERT_NE(icon.GetBehaviour<engine::Image>(), nullptr);
  EXPECT_EQ(icon.GetBehaviour<engine::Image>()->sprite, sword.UI_Icon);

  log.Clear();
  inventory().GainWeapon(sword);  // owned: one level more, no second entry or icon
  EXPECT_EQ(sword.Level, 2);
  EXPECT_EQ(sword.InfoText(), "+1 관통");
  EXPECT_EQ(log.Lines().back(), "Level up! : Sword 2");
  EXPECT_EQ(inventory().EquippedWeapons.size(), 1u);
  EXPECT_EQ(row().ChildCount(), icons + 1);

  inventory().GainWeapon(coin);  // the row keeps the order gained
  ASSERT_EQ(row().ChildCount(), icons + 2);
  EXPECT_EQ(row().Child(icons).GetBehaviour<engine::Image>()->sprite, sword.UI_Icon);
  EXPECT_EQ(row().Child(icons + 1).GetBehaviour<engine::Image>()->sprite, coin.UI_Icon);
  const engine::SceneObject& iconTemplate = *game::UI_Weapon::Instance().WeaponUIImage;
  EXPECT_EQ(iconTemplate.GetBehaviour<engine::Image>()->sprite, coin.UI_Icon);  // the last set
}

TEST_F(PlayerWeaponsTest, TheFirstHeartHealsAThirdOfTheHerosMaximum) {
  game::Health& hero = *game::EnemyTarget::Instance().GetBehaviour<game::Health>();
  hero.maxHp = 900;
  hero.currentHp = 100;
  Weapon& heart = Record("Heart", Mode::PASSIVE);
  inventory().GainWeapon(heart);
  EXPECT_FLOAT_EQ(hero.currentHp, 400);
  EXPECT_FLOAT_EQ(hero.maxHp, 900);
  EXPECT_EQ(heart.Level, 1);
  EXPECT_EQ(heart.InfoText(), "+10% 최대 체력");
}

// At 60 frames a second a 0.1 s cooldown is 6 frames: volleys at frames 6, 12, ... 120; the rest
// counts from frame 121 and is longer than 2.5 s at frame 271, which brings the giant sword; the
// next volley comes 6 frames later.
TEST_F(PlayerWeaponsTest, SwordRhythmTwentyVolleysARestAndTheGiantSword) {
  Weapon& sword = Sword();
  sword.isBigSword = true;
  inventory().GainWeapon(sword);
  engine::SceneObject* giantSwords = scene().Find("Weapon");
  std::vector<int> volleys;
  int restEnded = 0;
  size_t giantsAtRestEnd = 0, giantsBefore = 0;
  for (int frame = 1; frame <= 280; ++frame) {
    const int before = sword.fireCount;
    if (giantSwords) giantsBefore = giantSwords->ChildCount();
    Frames(1);
    if (sword.fireCount == before + 1) volleys.push_back(frame);
    if (before == 20 && sword.fireCount == 0) {
      restEnded = frame;
      if (giantSwords) giantsAtRestEnd = giantSwords->ChildCount() - giantsBefore;
    }
  }
  std::vector<int> expected;
  for (int v = 1; v <= 20; ++v) expected.push_back(6 * v);
  expected.push_back(277);
  EXPECT_EQ(volleys, expected);
  EXPECT_EQ(restEnded, 271);
  ASSERT_NE(giantSwords, nullptr);
  EXPECT_EQ(giantsAtRestEnd, 1u);
}

// The rest counts frame time from the frame after the twentieth volley and ends once it is
// longer than 2.5 s: 151 frames at 60 a second, and with exact eighths of a second 2.5 s itself
// is not yet enough.
TEST_F(PlayerWeaponsTest, SwordRestEndsOnceItIsLongerThanTwoAndAHalfSeconds) {
  struct Case {
    float frameTime;
    int restingFrames;
  };
  for (const Case& c : {Case{testing_support::kFrame, 150}, Case{0.125f, 20}}) {
    SCOPED_TRACE(c.frameTime);
    StartPlay();
    Weapon& sword = Sword();
    inventory().GainWeapon(sword);
    sword.fireCount = 20;  // the twentieth volley was the frame before
    Frames(c.restingFrames, c.frameTime);
    EXPECT_EQ(sword.fireCount, 20);
    EXPECT_FLOAT_EQ(inventory().swordCount, 20);
    Frames(1, c.frameTime);
    EXPECT_EQ(sword.fireCount, 0);
    EXPECT_EQ(inventory().swordTimer, 0);
  }
}

TEST_F(PlayerWeaponsTest, WhilePausedNothingFiresAndTheSwordRestStandsStill) {
  Weapon& sword = Sword();
  Weapon& coin = Record("Coin", Mode::RANDOM_SPOT);
  inventory().GainWeapon(sword);
  inventory().GainWeapon(coin);
  sword.fireCount = 20;
  Frames(100);
  const float rested = inventory().swordTimer;
  const int coinVolleys = coin.fireCount;
  game::TimeManager::Pause();
  coin.TimeSinceFired = coin.Cooldown;  // would fire at its next call
  Frames(300);
  EXPECT_EQ(inventory().swordTimer, rested);
  EXPECT_EQ(sword.fireCount, 20);
  EXPECT_EQ(coin.fireCount, coinVolleys);
  game::TimeManager::Unpause();
  Frames(50);
  EXPECT_EQ(sword.fireCount, 20);
  Frames(1);  // the 151st unpaused frame of the rest
  EXPECT_EQ(sword.fireCount, 0);
}

}  // namespace
