// The end of a run on the real scene: the points formula, the award as the hero's object goes,
// the result dialog and its close control, the pause dialog's home button, and the counters a
// fresh run starts from.
#include <gtest/gtest.h>

#include <string>

#include "app/report/RunHistory.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/hud/Dialog_Pause.h"
#include "game/hud/UI_Health.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/PlayerMetaData.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"
#include "tests/support/TestWorld.h"

namespace {

using game::PlayerMetaData;
using game::TimeManager;

// The default of -1 tells a key that was never written from a stored zero: leaving through home
// expects -1 for the total, the restart from the waiting screen expects 0.
int Stored(const char* key) { return engine::Settings().GetInt(key, -1); }

// The whole number in a result line ("처치한 적 : 114" gives 114), -1 with none.
int NumberIn(const std::string& line) {
  // The search skips the label and std::stoi stops at the first character after the digits, so "시간
  // : 39 초" gives 39.
  const size_t at = line.find_first_of("0123456789");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at));
}

TEST(RunPoints, TheSurvivalTimeRoundsUpAndThePointsDropTheirHalf) {
  struct Row {
    float elapsed;
    int kills, coe;
    int timeOfDeath, points;
  };
  // The expected points fit half of time plus kills, times the coefficient, with the fraction
  // dropped last. 126 s and 300 kills give 63 + 150 = 213, doubled 426. The two rows of 3 s show
  // the order: 1.5 becomes 1 with a coefficient of 1, but 3 with 2, so the half must survive until
  // after the multiplication.
  const Row rows[] = {
      {125.2f, 300, 1, 126, 213},
      {125.2f, 300, 2, 126, 426},
      {126.0f, 0, 1, 126, 63},
      {126.01f, 0, 1, 127, 63},
      {0, 0, 1, 0, 0},
      {1, 0, 1, 1, 0},
      {2, 1, 1, 2, 1},
      {3, 0, 2, 3, 3},
      {3, 0, 1, 3, 1},
  };
  for (const Row& r : rows) {
    // PointsFor takes the rounded time, not the raw seconds, so both steps are chained here:
    // 126.01 becomes 127, whose half of 63.5 drops to 63.
    const int t = PlayerMetaData::TimeOfDeathFor(r.elapsed);
    EXPECT_EQ(t, r.timeOfDeath) << r.elapsed;
    EXPECT_EQ(PlayerMetaData::PointsFor(t, r.kills, r.coe), r.points) << r.elapsed;
  }
}

class RunResultTest : public testing_support::TestWorld {
 protected:
  void SetUp() override { BeginRun(); }
  // A fresh main scene, its start button pressed and the first weapon taken: play under way.
  void BeginRun() {
    Load("MainScene");
    Frames(1);
    Click("StartButton");
    hub().Dialog_TreasureChest->TakeWeapon(0);
  }
  game::DialogManager& hub() { return game::DialogManager::Instance(); }
  game::Dialog_Result& result() { return *hub().Dialog_Result; }
  void Click(const std::string& name) {
    // An ASSERT inside a helper leaves only the helper. A missing button is reported by name and
    // spared the null dereference, but the calling test goes on with its next statement.
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->text; }
  void HeroDies() {
    game::Health& hero = *game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>();
    // A loss of the full maximum is fatal from any hit points up to that maximum, so the tests
    // need not know how much the hero has left.
    hero.ChangeHp(-hero.maxHp);
  }
  // Through the relay scene into the next main scene's first frame.
  void FollowRelay() {
    // A scene change must already have been asked for, by a close control, the home button or
    // LoadScene. The name is checked before the last frame runs, so a change that stalls in the
    // relay scene is reported here.
    Frames(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
    Frames(1);
  }
  // The cast drops the fraction, so the count can fall short by a frame. Callers therefore leave a
  // few frames of room on either side of a deadline.
  int FramesOf(float seconds) { return static_cast<int>(seconds / testing_support::kFrame); }
};

TEST_F(RunResultTest, TheHerosDeathStoresThePointsAndTheResultShowsThemTwoSecondsLater) {
  // A balance that is already there separates the two keys: the spendable points become 40 + 213 =
  // 253, while the total, never written before, holds the 213 alone.
  engine::Settings().SetInt(game::kLegacyPointsKey, 40);
  TimeManager::Instance().SetElapsedTime(125.2f);
  PlayerMetaData::EnemiesKilled = 300;
  const engine::Ref<game::Weapon> first = game::PlayerWeapons::Instance().EquippedWeapons.at(0);
  engine::LogCapture log;
  HeroDies();
  Frames(1);
  EXPECT_TRUE(log.Contains("Legacy Points : 213 TimeOfDeath : 126 LegacyCoe : 1"));
  EXPECT_EQ(Stored(game::kLegacyPointsKey), 253);
  EXPECT_EQ(Stored(game::kTotalLegacyPointsKey), 213);
  EXPECT_FALSE(game::UI_Health::Hpbar->ActiveSelf()) << "the bar went with the hero";

  // With the frame already run after the death, this stops two frames short of the two seconds,
  // where the dialog must still be hidden. The four frames after it end two past the mark, where
  // it must be up.
  Frames(FramesOf(2) - 3);
  EXPECT_FALSE(result().IsShown());
  Frames(4);
  ASSERT_TRUE(result().IsShown());
  EXPECT_TRUE(TimeManager::IsPaused());
  EXPECT_FALSE(hub().PauseButton->ActiveSelf());
  EXPECT_FALSE(hub().MuteButton->ActiveSelf());
  EXPECT_EQ(TextOf(result().txtTime), "시간 : 126 초");
  EXPECT_EQ(TextOf(result().txtKillCount), "처치한 적 : 300");
  EXPECT_EQ(TextOf(result().txtEarnPoints), "포인트 : 213");
  EXPECT_EQ(TextOf(game::LevelManager::Instance().lvlResultText), "레벨 : 1");
  // The weapon taken at the start, with its level and the damage it dealt.
  EXPECT_EQ(TextOf(result().txtWeapons), game::Dialog_Result::WeaponLine(*first));
  EXPECT_NE(game::Dialog_Result::WeaponLine(*first).find(first->KoreanName + "  Lv.1"),
            std::string::npos);
}

// Projectiles in flight when the hero falls go on killing until the result shows; the result
// and the report's entry give the kills the points were counted from, so the three agree.
TEST_F(RunResultTest, KillsAfterTheHerosFallChangeNeitherTheResultNorTheRunsEntry) {
  app::RunHistory history;
  auto frames = [&](int count) {
    // The history is called after every single frame, because a plain Frames(count) would let it
    // see only the last one.
    for (int i = 0; i < count; ++i) {
      Frames(1);
      history.AfterFrame(engine_);
    }
  };
  frames(1);
  // The frame that follows adds a little time, and 38.4 leaves room for it: the rounded time stays
  // 39.
  TimeManager::Instance().SetElapsedTime(38.4f);
  PlayerMetaData::EnemiesKilled = 110;
  HeroDies();
  frames(1);
  game::ObjectPoolManager& pools = game::ObjectPoolManager::Instance();
  for (int i = 0; i < 4; ++i) {
    // The foes come from the enemy pool and die by their own Health, so their kills go through the
    // game's counting and lift the live counter from 110 to 114.
    engine::SceneObject& foe = *pools.DequeueObject(pools.enemyQueue);
    foe.SetPosition({6.0f + static_cast<float>(i), 0, 0});
    game::Health& health = *foe.GetBehaviour<game::Health>();
    health.ChangeHp(-health.maxHp);
  }
  ASSERT_EQ(PlayerMetaData::EnemiesKilled, 114) << "the foes died after the hero";
  frames(FramesOf(2) + 2);
  ASSERT_TRUE(result().IsShown());

  const int time = NumberIn(TextOf(result().txtTime));
  const int kills = NumberIn(TextOf(result().txtKillCount));
  const int points = NumberIn(TextOf(result().txtEarnPoints));
  EXPECT_EQ(time, 39);
  EXPECT_EQ(kills, 110);
  EXPECT_EQ(points, PlayerMetaData::PointsFor(time, kills, 1));
  // 39 + 110 is 149, and its half of 74.5 drops to 74. Counting the four late kills would give 76,
  // so the number shows which count was used.
  EXPECT_EQ(points, 74);
  const nlohmann::json runs = history.Entries();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["kills"], kills);
  EXPECT_EQ(runs[0]["points"], points);
}

TEST_F(RunResultTest, AWeaponLineGroupsTheDamageAndAnItemShowsNone) {
  game::Weapon weapon;
  weapon.KoreanName = "검";
  weapon.Level = 7;
  // The damage is rounded to the nearest whole number before it is grouped: 1234567.6 reads
  // 1,234,568, and 999 needs no comma. The passive weapon below still holds 999, so its missing
  // damage part comes from the targetting alone.
  weapon.damageDealt = 1234567.6;
  EXPECT_EQ(game::Dialog_Result::WeaponLine(weapon), "검  Lv.7  피해 1,234,568");
  weapon.damageDealt = 999;
  EXPECT_EQ(game::Dialog_Result::WeaponLine(weapon), "검  Lv.7  피해 999");
  weapon.targetting = game::Weapon::TARGETTING::PASSIVE;
  EXPECT_EQ(game::Dialog_Result::WeaponLine(weapon), "검  Lv.7");
}

TEST_F(RunResultTest, ClosingTheResultStopsTheMusicAndStartsAFreshRunFromItsStartValues) {
  // Neither value is one a run starts with, so the 0 and 500 expected after the relay prove a
  // reset and not a leftover.
  PlayerMetaData::EnemiesKilled = 700;
  PlayerMetaData::BossSpawnCount = 1000;
  HeroDies();
  Frames(FramesOf(2) + 2);
  ASSERT_TRUE(result().IsShown());
  engine::AudioSource* music =
      game::MusicManager::Instance().Object().GetBehaviour<engine::AudioSource>();
  ASSERT_TRUE(music->IsPlaying());
  Click("ResultCloseButton");
  // The pointer belongs to the scene being left, so it is read straight after the click and not
  // again once FollowRelay has changed scenes.
  EXPECT_FALSE(music->IsPlaying());
  FollowRelay();
  EXPECT_EQ(PlayerMetaData::EnemiesKilled, 0);
  EXPECT_EQ(PlayerMetaData::BossSpawnCount, 500);
  EXPECT_EQ(PlayerMetaData::LegacyPoints, 0);
  EXPECT_EQ(PlayerMetaData::Instance().LegacyCoe, 1);
  EXPECT_TRUE(hub().WaitGame->ActiveSelf()) << "the next run waits behind its start screen";
  EXPECT_FALSE(result().IsShown());
  // The hero's own sounds reached its health.
  const game::Health& hero = *game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>();
  EXPECT_EQ(hero.HurtSounds, PlayerMetaData::Instance().HurtSounds);
  EXPECT_FALSE(hero.DeathSounds.empty());
}

TEST_F(RunResultTest, LeavingThroughHomeEarnsNothingAndQuittingNeither) {
  engine::Settings().SetInt(game::kLegacyPointsKey, 5);
  // These would earn (600 + 900) / 2 = 750 points, so an award made by mistake would show in the
  // balance of 5.
  TimeManager::Instance().SetElapsedTime(600);
  PlayerMetaData::EnemiesKilled = 900;
  Click("PauseButton");
  game::Dialog_Pause& pause = *hub().Dialog_Pause;
  ASSERT_TRUE(pause.IsShown());
  engine::LogCapture log;
  Click("HomeButton");
  EXPECT_FALSE(pause.IsShown());
  EXPECT_TRUE(TimeManager::IsPaused()) << "the next run starts paused anyway";
  FollowRelay();
  EXPECT_FALSE(log.Contains("TimeOfDeath")) << "no award (the shop's balance line is no award)";
  EXPECT_FALSE(log.Contains("result dialog requested"));
  EXPECT_EQ(Stored(game::kLegacyPointsKey), 5);
  EXPECT_EQ(Stored(game::kTotalLegacyPointsKey), -1);
  EXPECT_EQ(PlayerMetaData::EnemiesKilled, 0);

  Click("StartButton");
  PlayerMetaData::EnemiesKilled = 900;
  // The new run has kills to count again, so an unchanged balance also covers an end of the
  // application in mid-run.
  engine_.Quit();
  EXPECT_EQ(Stored(game::kLegacyPointsKey), 5);
}

TEST_F(RunResultTest, ARestartFromTheWaitingScreenAwardsNothingButStoresTheZero) {
  engine::SceneManager::LoadScene(game::kRelayScene);
  FollowRelay();  // the run above: no kills, almost no time
  // The capture opens after the first relay, so the award line it finds belongs to the restart
  // from the waiting screen, where no run time has passed.
  engine::LogCapture log;
  engine::SceneManager::LoadScene(game::kRelayScene);  // from the waiting screen this time
  FollowRelay();
  EXPECT_TRUE(log.Contains("Legacy Points : 0 TimeOfDeath : 0 LegacyCoe : 1"));
  EXPECT_EQ(Stored(game::kTotalLegacyPointsKey), 0);
}

TEST_F(RunResultTest, AStoredTotalNearItsTopStaysThereInsteadOfWrapping) {
  // The award of 500 would bring the sum to 2147484100, past the largest 32-bit int of 2147483647,
  // where the stored value must stop.
  engine::Settings().SetInt(game::kLegacyPointsKey, 2147483600);
  TimeManager::Instance().SetElapsedTime(1000);
  HeroDies();
  Frames(1);
  EXPECT_EQ(Stored(game::kLegacyPointsKey), 2147483647);
}

}  // namespace
