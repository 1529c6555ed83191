// Levels on the real scene: the one-frame-late check and its surplus, thresholds, the offers a
// level-up draws, the bar and the level texts, and the developer key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperMode.h"
#include "game/core/TimeManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/StartedRun.h"

namespace {

using game::LevelManager;
using game::Weapon;

TEST(LevelTextTest, TheTextsReadTheLevelAsAPlainWholeNumber) {
  // The level is joined on without grouping or padding; the result screen has its own wording for
  // the same number.
  EXPECT_EQ(LevelManager::LevelText(0), "Lv.0");
  EXPECT_EQ(LevelManager::LevelText(12), "Lv.12");
  EXPECT_EQ(LevelManager::LevelText(1234), "Lv.1234") << "no thousands separator";
  EXPECT_EQ(LevelManager::ResultLevelText(7), "레벨 : 7");
}

class LevelManagerTest : public testing_support::StartedRun {
 protected:
  // The offers keep the order of weaponHash, which is also the order of the dialog's slots.
  std::vector<Weapon*> Offers() {
    std::vector<Weapon*> offers;
    for (const auto& w : levels().weaponHash) offers.push_back(w.Get());
    return offers;
  }
  // The draw is random, so one draw without a passive proves little. Many draws make a miss
  // unlikely where passives are eligible, and the hash is emptied first so that each draw begins
  // with no offers.
  bool AnyPassiveIn(int draws) {
    for (int i = 0; i < draws; ++i) {
      levels().weaponHash.clear();
      levels().RandomItemPopup();
      for (Weapon* w : Offers())
        if (!w->IsFiring()) return true;
    }
    return false;
  }
  std::vector<Weapon*> Passives() {
    std::vector<Weapon*> passives;
    for (const auto& w : levels().allWeapons)
      if (!w->IsFiring()) passives.push_back(w.Get());
    return passives;
  }
};

TEST_F(LevelManagerTest, TheStartLevelsUpOnceWithItsLinesTextAndBar) {
  engine::LogCapture log;
  // The scene is loaded again because the set-up has already started a run. Here the state before
  // the start has to be seen, with the log capture already in place.
  Load("MainScene");
  Frames(1);
  EXPECT_FLOAT_EQ(levels().level, 0);
  EXPECT_EQ(levels().lvlText->text, "Lv.0");
  EXPECT_FLOAT_EQ(levels().frontExpBar->fillAmount, 0);  // 1 / 10 before the first check, then 0
  EXPECT_EQ(levels().allWeapons.size(), 12u) << "every weapon record of the scene";

  // Starting the game is itself a level-up, from 0 to 1. It raises the threshold to 10 + 4 * 1 =
  // 14 and opens the first choice of three.
  game::DialogManager::Instance().StartGame();
  EXPECT_FLOAT_EQ(levels().level, 1);
  EXPECT_FLOAT_EQ(levels().levelUpExp, 14);
  EXPECT_EQ(levels().lvlText->text, "Lv.1");
  EXPECT_TRUE(log.Contains("Level Up! Level : 1"));
  EXPECT_TRUE(log.Contains("HashCount : 3"));
  EXPECT_TRUE(game::TimeManager::IsPaused()) << "behind the first choice";

  // The bar shows exp over the current threshold: 7 / 14 = 0.5.
  levels().exp = 7;
  Frames(1);
  EXPECT_FLOAT_EQ(levels().frontExpBar->fillAmount, 0.5f);
}

TEST_F(LevelManagerTest, FromLevelLTheNextTakesTenPlusFourLAndLevelLTakesTwoLSquaredPlus8LMinus10) {
  float gathered = 0;
  for (int l = 1; l <= 12; ++l) {
    SCOPED_TRACE(l);
    // The sum of the steps matches the closed form: level 2 takes 8 + 16 - 10 = 14, and level 3
    // takes 18 + 24 - 10 = 32, which is 14 + 18.
    EXPECT_FLOAT_EQ(gathered, 2.0f * l * l + 8.0f * l - 10);
    const float step = 10 + 4.0f * l;
    EXPECT_FLOAT_EQ(levels().levelUpExp, step);
    levels().exp += step - 1;
    // Three frames give the late check time to act, so an unchanged level really means that one
    // point is missing.
    Frames(3);
    EXPECT_FLOAT_EQ(levels().level, static_cast<float>(l)) << "one short of the threshold";
    levels().exp += 1;
    Frames(1);  // recorded
    EXPECT_FLOAT_EQ(levels().level, static_cast<float>(l)) << "the check is a frame late";
    Frames(1);
    EXPECT_FLOAT_EQ(levels().level, static_cast<float>(l + 1));
    EXPECT_FLOAT_EQ(levels().exp, 0);
    gathered += step;
  }
}

TEST_F(LevelManagerTest, ASurplusOfFourOrMoreLevelsUpAgainNextFrameBehindTheOpenDialog) {
  struct Row {
    float surplus;
    float level, exp;
  };
  // From level 1 (threshold 14): the second check compares the value from before the first
  // level-up with the threshold raised to 18.
  for (const Row& row : {Row{3, 2, 3}, Row{4, 3, 0}, Row{20, 3, 2}}) {
    SCOPED_TRACE(row.surplus);
    // Each row needs a new run at level 1; the level and threshold reached by the previous row
    // would change the sums.
    SetUp();
    levels().exp = 14 + row.surplus;
    Frames(4);
    EXPECT_FLOAT_EQ(levels().level, row.level);
    EXPECT_FLOAT_EQ(levels().exp, row.exp);
    EXPECT_TRUE(game::TimeManager::IsPaused());
  }
}

TEST_F(LevelManagerTest, ALevelUpBehindTheOpenChoiceReplacesItsOffers) {
  ASSERT_TRUE(dialog().IsOpen());
  // The marker shows that the slot was really rewritten, even if the new draw happens to offer the
  // same weapon in the first place.
  dialog().WeaponName[0]->text = "stale";
  levels().exp = 14;
  Frames(2);  // paused all along: the check still runs
  ASSERT_FLOAT_EQ(levels().level, 2);
  EXPECT_TRUE(dialog().IsOpen());
  Weapon* offered = levels().weaponHash[0].Get();
  // The slot's weapon, its label and what TakeWeapon(0) hands over have to agree with the new
  // draw, or the player would receive something other than what is shown.
  EXPECT_EQ(dialog().wList[0].Get(), offered);
  EXPECT_EQ(dialog().WeaponName[0]->text, offered->KoreanName);
  dialog().TakeWeapon(0);
  EXPECT_TRUE(inventory().HasWeapon(*offered));
}

TEST_F(LevelManagerTest, PassivesAreOfferedOnlyOnceAWeaponIsOwnedAndBelowLevelTen) {
  for (Weapon* w : Offers()) EXPECT_TRUE(w->IsFiring()) << w->Name << " in the first choice";
  EXPECT_FALSE(AnyPassiveIn(200)) << "nothing owned yet";

  dialog().TakeWeapon(0);
  EXPECT_TRUE(AnyPassiveIn(200));

  // Raising each passive to 10 shuts them out together. Lowering a single one to 9 is then enough
  // for passives to appear again.
  for (Weapon* p : Passives()) p->Level = 10;
  EXPECT_FALSE(AnyPassiveIn(200)) << "level 10 is PassiveLevelMax - 1";
  Passives()[2]->Level = 9;
  EXPECT_TRUE(AnyPassiveIn(200));

  Weapon& sword = *Weapon::GetWeaponByName("Sword");
  sword.Level = sword.LevelMax;
  EXPECT_TRUE(LevelManager::IsEligible(sword)) << "a firing weapon at its top is still offered";
}

TEST_F(LevelManagerTest, TooFewWeaponsToOfferEndTheDrawWithAllThereAre) {
  // Two weapons cannot fill three distinct offers. The draw has to notice this and stop, as
  // looking on for a third would never end.
  levels().allWeapons.resize(2);
  engine::LogCapture log;
  levels().weaponHash.clear();
  levels().RandomItemPopup();
  EXPECT_EQ(levels().weaponHash.size(), 2u);
  EXPECT_TRUE(log.Contains("only 2 weapons can be offered"));
}

TEST_F(LevelManagerTest, KeypadFourLevelsUpAtOnceInDeveloperModeOnly) {
  dialog().TakeWeapon(0);
  engine::Input::SimulateKeyDown(engine::Key::Keypad4);
  Frames(1);
  // Releasing the key makes the later press a new one, so the second half does not depend on a key
  // still held down.
  engine::Input::ReleaseAll();
  EXPECT_FLOAT_EQ(levels().level, 1);

  game::DeveloperMode::SetEnabled(true);
  engine::Input::SimulateKeyDown(engine::Key::Keypad4);
  Frames(1);
  // The mode is shared by the whole process, so it is switched off before the checks and cannot
  // leak into later tests.
  game::DeveloperMode::SetEnabled(false);
  EXPECT_FLOAT_EQ(levels().level, 2);
  EXPECT_TRUE(dialog().IsOpen());
}

}  // namespace
