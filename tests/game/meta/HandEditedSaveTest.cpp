// Hand-edited saves on the real scene: whatever number a person typed into the save, the game
// plays it within what its arithmetic can hold. Levels below 0 count as 0 (above the top they
// stay), a chosen cat outside the eight is cat 0, and no stored number overflows what it enters.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/levels/LevelManager.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/ShopManager.h"
#include "tests/support/SavingStore.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponRecords.h"

namespace {

using game::LegacyManager;

class HandEditedSaveTest : public testing_support::TestWorld {
 protected:
  // The run bonuses are global and outlive the scene, so a test that raised them would change the
  // numbers of the next one.
  void TearDown() override { testing_support::ResetRunBonuses(); }

  void Click(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    // A failed assertion here only leaves the helper; the calling test goes on with its next
    // statement.
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  bool Showing(const std::string& name) { return scene().Find(name) != nullptr; }
  static int Stored(const char* key) { return engine::Settings().GetInt(key, 0); }
};

TEST_F(HandEditedSaveTest, ValuesOutsideTheirRangeArePlayedAsTheNearestOneInside) {
  // The hero's maximum hit points in the scene data.
  constexpr float kSceneMaxHp = 5500;
  struct Case {
    const char* name;
    const char* key;
    int value;
    int points;
    std::function<void()> check;  // once the scene's first frame has run
  };
  // Each check runs after the scene has read the stored value. The two cat rows have none, as they
  // share the checks at the end of the loop.
  const Case cases[] = {
      {"a level below 0 is bought from 0", "+5% 공격력", -1000000, 1000,
       [&] {
         Click("LegacyButton");
         engine::SceneObject& row = *scene().Find("Upgrade 2");
         // The level counts as 0, so the first click takes 200 of the 1000 points and the second
         // 600. The third would cost 1000 with 200 left, so level 2 is where it stops.
         for (int i = 0; i < 3; ++i) row.GetBehaviour<engine::Button>()->Click();
         EXPECT_EQ(Stored("+5% 공격력"), 2);
         EXPECT_EQ(Stored(game::kLegacyPointsKey), 200) << "200 and 600 paid; 1000 is too much";
         EXPECT_EQ(row.Child(2).Child(0).GetBehaviour<engine::Text>()->text, "2 / 5");
       }},
      {"a health level below 0 leaves the health as it is", "+10% 체력", -20, 0,
       [&] {
         // Taken literally, -20 levels of 10% would be minus 200% of the maximum and leave the
         // hero with negative health.
         const game::Health& hp =
             *game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>();
         EXPECT_FLOAT_EQ(hp.maxHp, kSceneMaxHp);
         EXPECT_FLOAT_EQ(hp.currentHp, kSceneMaxHp);
       }},
      {"a level above the top is played as stored", "+5% 공격력", 7, 99999,
       [&] {
         // Seven levels of 5% give 0.35. Held at the top level of 5 they would give only 0.25, so
         // this shows that the stored level is used.
         EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusDamage, 0.35f);
         Click("LegacyButton");
         // There are more than enough points stored, so it is the level alone that keeps the
         // button from being pressed.
         EXPECT_FALSE(scene().Find("Upgrade 2")->GetBehaviour<engine::Button>()->interactable);
       }},
      {"cat 99 is cat 0", game::kCatIndexKey, 99, 0, nullptr},
      {"cat -1 is cat 0", game::kCatIndexKey, -1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case keeps the values and purchases of the one before out of it.
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    testing_support::ResetRunBonuses();
    // Both values have to be stored before the load, because the scene reads them while it starts.
    engine::Settings().SetInt(c.key, c.value);
    engine::Settings().SetInt(game::kLegacyPointsKey, c.points);
    Load("MainScene");
    Frames(1);
    if (c.check) c.check();
    if (std::string(c.key) != game::kCatIndexKey) continue;
    game::ShopManager& shop = game::ShopManager::Instance();
    EXPECT_EQ(shop.catIndex, 0);
    EXPECT_EQ(
        game::EnemyTarget::Instance().Object().GetBehaviour<engine::SpriteRenderer>()->GetSprite(),
        shop.catImage[0]);
    engine::LogCapture log;
    Click("StartButton");
    EXPECT_TRUE(log.Contains("ability catIndex : 0"));
    // The ability is added when the run starts, not at the load. No upgrades are stored in these
    // cases, so 0.1 is the cat's share alone.
    EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusDamage, 0.1f) << "cat 0's ability";
  }
}

TEST_F(HandEditedSaveTest, NumbersAtTheLimitsOfTheirTypePlayARunWithoutOverflowing) {
  engine::SettingsStore& store = engine::Settings();
  // Each upgrade, both point totals, the chosen cat and the ownership entries get the largest int,
  // so one more added anywhere would overflow.
  for (int row = 0; row < LegacyManager::kUpgradeCount; ++row)
    store.SetInt(LegacyManager::UpgradeName(row), INT_MAX);
  store.SetInt(game::kLegacyPointsKey, INT_MAX);
  store.SetInt(game::kTotalLegacyPointsKey, INT_MAX);
  store.SetInt(game::kCatIndexKey, INT_MAX);
  for (int cat = 0; cat < game::ShopManager::kCatCount; ++cat)
    store.SetInt(game::DatabaseManager::KeyOf(cat), INT_MAX);
  Load("MainScene");
  Frames(1);

  // The shop opens on the cat played and steps on from it.
  Click("ShopButton");
  // The carousel glides for several frames, so each step is given time to settle before the next
  // button is clicked.
  Frames(20);
  Click("ShopNextButton");
  Frames(30);
  Click("ShopPreviousButton");
  Frames(30);
  Click("ShopCancelButton");
  Frames(1);

  // A run whose weapons gain many levels on top of the stored ones, against a crowd.
  Click("StartButton");
  // Each round takes the open offer, if there is one, and then forces a level-up that opens the
  // next. Weapon levels therefore rise on top of the huge stored ones.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    if (Showing("LevelUpOffer0")) Click("LevelUpOffer0");
    Frames(1);
    if (!Showing("LevelUpOffer0")) game::LevelManager::Instance().LevelUp();
  }
  // The last forced level-up may have left a choice open, which would keep the game paused through
  // the fight below.
  if (Showing("LevelUpOffer0")) Click("LevelUpOffer0");
  for (int wave = 0; wave < 3; ++wave) game::EnemySpawnManager::Instance().SpawnEnemies();
  Frames(240);
  // The death ends the run and awards its points, which is the moment when the full balances are
  // added to.
  game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>()->Die();
  Frames(150);

  // The award has to be held at the limit; a plain addition would wrap to a negative balance.
  EXPECT_EQ(Stored(game::kLegacyPointsKey), INT_MAX) << "a balance at the top stays there";
  EXPECT_EQ(Stored(game::kTotalLegacyPointsKey), INT_MAX);
}

}  // namespace
