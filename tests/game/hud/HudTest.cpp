// The heads-up display and the pause dialog on the real scene: the clock, the kill counter, the
// health bar's blink, the pause dialog's lines and buttons, and the pause that comes when the
// application loses focus.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/RunModifiers.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/hud/Dialog_Pause.h"
#include "game/hud/UI_EnemyKillCount.h"
#include "game/hud/UI_Health.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "tests/support/TestWorld.h"

namespace {

using game::TimeManager;

// Runs the loaded main scene frame by frame and reads back what the display and the pause dialog
// show. SetUp gets past the waiting screen and the first weapon choice, so a test begins in
// running play. The tests then write fields of the live components or click buttons by their scene
// names, step some frames, and compare texts, colours and visibility. The pause dialog and the
// weapon choice can both hold the same clock, so tests that mix them check TimeManager together
// with which dialog is showing.
class HudTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    Load("MainScene");
    Frames(1);
    Click("StartButton");
    hub().Dialog_TreasureChest->TakeWeapon(0);
  }
  game::DialogManager& hub() { return game::DialogManager::Instance(); }
  game::Dialog_Pause& pause() { return *hub().Dialog_Pause; }
  game::Health& hero() {
    return *game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>();
  }
  // Find gives null for a hidden object as well as for a missing one, so clicking also proves that
  // the button is on show. The click goes straight to the button component, with no pointer
  // position involved.
  void Click(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->text; }
  std::string Clock() { return TextOf(game::UI_EnemyKillCount::Instance().TimerText); }
  // The bar's first image, the one that blinks.
  const engine::Image& BarTrough() {
    return *game::UI_Health::Hpbar->GetBehaviourInChildren<engine::Image>();
  }
};

TEST_F(HudTest, TheClockNeverReadsSixtySecondsAndTakesThreeDigitsPastNinetyNineMinutes) {
  game::UI_EnemyKillCount& counter = game::UI_EnemyKillCount::Instance();
  // Both fields are set by hand so that one short frame crosses the minute. At 59.99 the seconds
  // are cut to 59, where rounding would show 60.
  counter.minute = 0;
  counter.second = 59.9f;
  Frames(1, 0.09f);  // 59.99
  EXPECT_EQ(Clock(), "00:59");
  Frames(1, 0.02f);  // 60.01: the next minute, the fraction above 60 dropped
  EXPECT_EQ(Clock(), "01:00");
  EXPECT_EQ(counter.second, 0.0f);

  // 59.9 + 0.2 passes 60, so the minute goes from 99 to 100. Two digits are the least the minutes
  // take, not a limit.
  counter.minute = 99;
  counter.second = 59.9f;
  Frames(1, 0.2f);
  EXPECT_EQ(Clock(), "100:00");

  TimeManager::Pause();
  const std::string before = Clock();
  Frames(120);
  EXPECT_EQ(Clock(), before) << "the clock counts game time only";
}

TEST_F(HudTest, TheKillCounterShowsKillsAgainstTheNextBoss) {
  // Both numbers are static, so they are set without an instance. The text follows them only once
  // a frame has run.
  game::PlayerMetaData::EnemiesKilled = 12;
  game::PlayerMetaData::BossSpawnCount = 1000;
  Frames(1);
  EXPECT_EQ(TextOf(game::UI_EnemyKillCount::Instance().EnemyKillCount), "12 / 1000");
}

TEST_F(HudTest, TheBarBlinksAtThirtyPercentAndNotAboveAndHidesAtZero) {
  // The colour checks below rest on BarTrough() finding this very image, so the two addresses are
  // compared first.
  ASSERT_EQ(&BarTrough(), game::UI_Health::Instance().HpbackImage.Get()) << "the trough blinks";
  const engine::Color untouched = BarTrough().color;
  // Just above the threshold. Three frames give a blink that started by mistake time to alter the
  // colour.
  hero().currentHp = hero().maxHp * 0.301f;
  Frames(3);
  EXPECT_EQ(BarTrough().color, untouched) << "30.1 % does not blink";
  EXPECT_NEAR(game::UI_Health::Instance().HpImage->fillAmount, 0.301f, 1e-5);

  // Exactly 30 % does blink, so the threshold itself is included.
  hero().currentHp = hero().maxHp * 0.3f;
  // Setting time picks the point in the blink. Alpha comes out as 1 - 0.1 = 0.9, without the
  // frame's own length, so the colour is worked out before time moves on.
  game::UI_Health::Instance().time = 0.1f;
  Frames(1);
  EXPECT_FLOAT_EQ(BarTrough().color.a, 0.9f) << "fading: alpha 1 - t";
  EXPECT_GT(BarTrough().color.r, 1.0f) << "colours far above full intensity";
  game::UI_Health::Instance().time = 0.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(BarTrough().color.a, 0.5f) << "rising: alpha t";
  // 0.85 lies past the end of the cycle: time goes back to 0 first and then gains this frame,
  // which leaves exactly one frame's length.
  game::UI_Health::Instance().time = 0.85f;
  Frames(1);
  EXPECT_FLOAT_EQ(game::UI_Health::Instance().time, testing_support::kFrame) << "starts again";

  // Health is at 30 % here, so losing the full maximum takes it to the bottom. No frame runs
  // before the check, so the bar has to hide within this call.
  hero().ChangeHp(-hero().maxHp);
  EXPECT_FALSE(game::UI_Health::Hpbar->ActiveSelf());
}

TEST_F(HudTest, ThePauseDialogFreezesPlayAndListsTheBonusesCutTowardZero) {
  game::RunModifiers& run = game::RunModifiers::Current();
  // The modifiers are shared by the whole run, so the old values are kept here and put back at the
  // end, in the same order.
  const float saved[] = {run.BonusDamage,          run.BonusCriticalChance, run.BonusCriticalDamage,
                         run.BonusProjectileSpeed, run.BonusGemRadius,      run.BonusExp};
  run.BonusDamage = 0.35f;  // 134.99999 in float arithmetic: shown as the 135 it stands for
  // Critical chance is held in percentage points, so 7.9 is cut to 7 and not rounded to 8.
  run.BonusCriticalChance = 7.9f;
  // Critical damage is also in points, shown on top of a base of 100: 20 reads as 120.
  run.BonusCriticalDamage = 20;
  // Projectile speed is a factor, not an addition: 1.1 * 1.1 = 1.21 reads as 121. The radius and
  // experience bonuses below are fractions added to 1, so 0.2 reads as 120 and 0.05 as 105.
  run.BonusProjectileSpeed = 1.1f * 1.1f;
  run.BonusGemRadius = 0.2f;
  run.BonusExp = 0.05f;
  Click("PauseButton");
  EXPECT_TRUE(TimeManager::IsPaused());
  ASSERT_TRUE(pause().IsShown());
  EXPECT_FALSE(hub().PauseButton->ActiveSelf());
  EXPECT_FALSE(hub().MuteButton->ActiveSelf());
  EXPECT_EQ(TextOf(pause().txtHealth), "체력 : 5500");
  EXPECT_EQ(TextOf(pause().txtDamage), "공격력 : +135%");
  EXPECT_EQ(TextOf(pause().txtCriticalChance), "치명타 확률 : +7%");
  EXPECT_EQ(TextOf(pause().txtCriticalDamage), "치명타 피해량 : +120%");
  EXPECT_EQ(TextOf(pause().txtProjectileSpeed), "투사체 속도 : +121%");
  EXPECT_EQ(TextOf(pause().txtGemRadius), "획득 반경 : +120%");
  EXPECT_EQ(TextOf(pause().txtExp), "경험치 : +105%");
  // An exact comparison is right here: while paused, the sixty frames must add nothing at all to
  // the elapsed time.
  const float elapsed = TimeManager::Instance().ElapsedTime();
  Frames(60);
  EXPECT_EQ(TimeManager::Instance().ElapsedTime(), elapsed);

  Click("ResumeButton");
  EXPECT_FALSE(TimeManager::IsPaused());
  EXPECT_FALSE(pause().IsShown());
  EXPECT_TRUE(hub().PauseButton->ActiveSelf());
  EXPECT_TRUE(hub().MuteButton->ActiveSelf());
  run.BonusDamage = saved[0], run.BonusCriticalChance = saved[1],
  run.BonusCriticalDamage = saved[2];
  run.BonusProjectileSpeed = saved[3], run.BonusGemRadius = saved[4], run.BonusExp = saved[5];
}

// The pause button over an open choice opens the pause screen over it; its resume gives back the
// pause screen's hold only, and the choice keeps the game held until a card is taken.
TEST_F(HudTest, ThePauseButtonOverAChoiceOpensThePauseScreenAndItsResumeLeavesTheChoiceHolding) {
  game::LevelManager::Instance().LevelUp();
  ASSERT_TRUE(hub().Dialog_TreasureChest->IsOpen());
  pause().Toggle();
  // IsPaused does not tell who holds the game, so the pause screen and the choice are each checked
  // on their own as well.
  EXPECT_TRUE(TimeManager::IsPaused());
  EXPECT_TRUE(pause().IsShown());
  Click("ResumeButton");
  EXPECT_TRUE(TimeManager::IsPaused()) << "the choice still holds the game";
  EXPECT_FALSE(pause().IsShown());
  EXPECT_TRUE(hub().Dialog_TreasureChest->IsOpen());
}

// Gems and the level check go on while paused, so a level-up can open its choice behind the pause
// screen; resuming leaves the clock stopped while the choice is on screen, until a card is taken.
TEST_F(HudTest, ALevelUpBehindThePauseScreenHoldsTheGameAfterTheResumeUntilACardIsTaken) {
  Click("PauseButton");
  game::LevelManager& levels = game::LevelManager::Instance();
  // Reaching the needed experience exactly is enough for a level; it need not be exceeded.
  levels.exp = levels.levelUpExp;
  Frames(2);  // the check runs a frame late
  ASSERT_TRUE(hub().Dialog_TreasureChest->IsOpen()) << "the level-up came behind the pause";
  Click("ResumeButton");
  const float stopped = TimeManager::Instance().ElapsedTime();
  Frames(60);
  EXPECT_TRUE(TimeManager::IsPaused());
  EXPECT_EQ(TimeManager::Instance().ElapsedTime(), stopped) << "no play under the open choice";
  Click("LevelUpOffer0");
  EXPECT_FALSE(hub().Dialog_TreasureChest->IsOpen());
  Frames(2);
  EXPECT_FALSE(TimeManager::IsPaused());
  // The clock must really have moved on, beyond the paused flag being down.
  EXPECT_GT(TimeManager::Instance().ElapsedTime(), stopped);
}

TEST_F(HudTest, LosingFocusInPlayPausesBehindThePauseDialogAndDuringAChoiceChangesNothing) {
  // The pause and its dialog come within this call; no frame is needed.
  engine_.SetApplicationFocus(false);
  EXPECT_TRUE(TimeManager::IsPaused());
  EXPECT_TRUE(pause().IsShown());
  engine_.SetApplicationFocus(true);
  // One frame of thirty seconds, like the first one after a long absence, must not resume play.
  Frames(1, 30.0f);
  EXPECT_TRUE(pause().IsShown()) << "the return leaves the game paused for the player";
  Click("ResumeButton");

  game::LevelManager::Instance().LevelUp();
  engine_.SetApplicationFocus(false);
  EXPECT_TRUE(TimeManager::IsPaused());
  // The open choice would keep the game paused either way, so this is the check that shows the
  // focus loss added no pause screen.
  EXPECT_FALSE(pause().IsShown()) << "the choice still holds the game";
  EXPECT_TRUE(hub().Dialog_TreasureChest->IsOpen());
  engine_.SetApplicationFocus(true);
}

}  // namespace
