// Who holds the game still: the holds themselves, then the screens of the real scene that take
// and give them back, nested and closed in any order, and a new run's fresh start.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "game/core/DialogManager.h"
#include "game/core/GameHolds.h"
#include "game/core/TimeManager.h"
#include "game/hud/Dialog_Pause.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/meta/Dialog_Result.h"
#include "game/relics/Dialog_Relic.h"
#include "tests/support/TestWorld.h"

namespace {

using game::GameHolds;
using game::Holder;
using game::TimeManager;

std::string HolderNames() {
  std::string names;
  for (const Holder holder : GameHolds::Holders()) {
    if (!names.empty()) names += ' ';
    names += GameHolds::Name(holder);
  }
  return names;
}

struct Step {
  bool hold;  // else release
  Holder holder;
};
constexpr Step Take(Holder h) { return {true, h}; }
constexpr Step Give(Holder h) { return {false, h}; }

TEST(GameHoldsTest, EachHolderReleasesOnlyItsOwnHoldAndTheListKeepsOneOrder) {
  struct Row {
    const char* what;
    std::vector<Step> steps;
    const char* holders;  // what is left, in the holders' order
  };
  const Row rows[] = {
      {"nested: the outer closes first",
       {Take(Holder::Pause), Take(Holder::WeaponChoice), Give(Holder::Pause)},
       "Dialog_TreasureChest"},
      {"nested: both close",
       {Take(Holder::WeaponChoice), Take(Holder::RelicReveal), Give(Holder::WeaponChoice),
        Give(Holder::RelicReveal)},
       ""},
      {"a second release takes nothing more",
       {Take(Holder::Pause), Take(Holder::RelicReveal), Give(Holder::Pause), Give(Holder::Pause)},
       "Dialog_Relic"},
      {"a release by one that does not hold",
       {Take(Holder::WeaponChoice), Give(Holder::Result), Give(Holder::Pause)},
       "Dialog_TreasureChest"},
      {"a holder asking twice holds once",
       {Take(Holder::WeaponChoice), Take(Holder::WeaponChoice), Give(Holder::WeaponChoice)},
       ""},
      {"a release with nothing held", {Give(Holder::Shop)}, ""},
      {"the order is the holders', not the opening's",
       {Take(Holder::Advertisement), Take(Holder::Legacy), Take(Holder::WaitingScreen)},
       "WaitGame Dialog_Legacy AdPage"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameHolds::ReleaseAll();
    for (const Step& step : row.steps)
      step.hold ? GameHolds::Hold(step.holder) : GameHolds::Release(step.holder);
    EXPECT_EQ(HolderNames(), row.holders);
    const bool held = *row.holders != '\0';
    EXPECT_EQ(TimeManager::IsPaused(), held);
    EXPECT_EQ(engine::Time::TimeScale(), held ? 0.0f : 1.0f);
  }
  GameHolds::ReleaseAll();
}

class GameHoldsSceneTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    Load("MainScene");
    Frames(1);
    Click("StartButton");
    choice().TakeWeapon(0);
  }
  game::DialogManager& hub() { return game::DialogManager::Instance(); }
  game::Dialog_TreasureChest& choice() { return *hub().Dialog_TreasureChest; }
  void Click(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  float Clock() { return TimeManager::Instance().ElapsedTime(); }
};

// Whichever screen opened first and whichever closes first, the game stays held until the last
// open one closes: no close sets the game running behind another.
TEST_F(GameHoldsSceneTest, ScreensOpenTogetherHoldTheGameUntilTheLastCloses) {
  using Action = std::pair<const char*, void (*)(game::DialogManager&)>;
  const Action pause{"pause screen", [](game::DialogManager& h) { h.Dialog_Pause->Toggle(); }};
  const Action resume{"resume", [](game::DialogManager& h) { h.Dialog_Pause->Close(); }};
  const Action levelUp{"level-up",
                       [](game::DialogManager&) { game::LevelManager::Instance().LevelUp(); }};
  const Action take{"take a card",
                    [](game::DialogManager& h) { h.Dialog_TreasureChest->TakeWeapon(0); }};
  const Action relicClose{"relic's close", [](game::DialogManager& h) { h.Dialog_Relic->Close(); }};
  struct Row {
    std::vector<Action> opens, closes;
  };
  const Row rows[] = {
      {{pause, levelUp}, {resume, take}},
      {{pause, levelUp}, {take, resume}},
      {{levelUp, pause}, {resume, take}},
      {{pause, levelUp}, {resume, resume, take}},  // a second resume
      {{levelUp}, {relicClose, resume, take}},     // closes of screens never opened
      {{levelUp, pause}, {pause, take}},           // the pause button again: its own toggle
  };
  for (const Row& row : rows) {
    std::string trace;
    for (const Action& a : row.opens) trace += std::string(a.first) + ", ";
    trace += "then";
    for (const Action& a : row.closes) trace += std::string(" ") + a.first;
    SCOPED_TRACE(trace);
    for (const Action& a : row.opens) a.second(hub());
    for (size_t i = 0; i < row.closes.size(); ++i) {
      row.closes[i].second(hub());
      const float before = Clock();
      Frames(3);
      const bool last = i + 1 == row.closes.size();
      EXPECT_EQ(TimeManager::IsPaused(), !last) << "after " << row.closes[i].first;
      EXPECT_EQ(Clock() > before, last) << "after " << row.closes[i].first;
    }
    EXPECT_FALSE(choice().IsOpen());
    EXPECT_FALSE(hub().Dialog_Pause->IsShown());
    EXPECT_EQ(HolderNames(), "");
  }
}

// The holds of a run that ended (the result, never closed in place: it leaves by a reload) do not
// reach the next run, which starts held by its waiting screen alone and runs once it starts.
TEST_F(GameHoldsSceneTest, ANewRunStartsHeldByItsWaitingScreenAlone) {
  hub().Dialog_Pause->Toggle();
  game::LevelManager::Instance().LevelUp();
  hub().Dialog_Result->Popup();
  ASSERT_EQ(HolderNames(), "Dialog_TreasureChest Dialog_Pause Dialog_Result");
  Click("ResultCloseButton");
  Frames(3);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_EQ(HolderNames(), "WaitGame");
  Click("StartButton");
  choice().TakeWeapon(0);
  EXPECT_FALSE(TimeManager::IsPaused());
}

}  // namespace
