// The dialog hub on the real scene: the waiting screen a run begins behind, the start, the
// buttons of the waiting screen, pages, SetUI, and the result's delay.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "game/audio/MusicManager.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/hud/Dialog_Pause.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/Dialog_Shop.h"
#include "game/meta/ShopManager.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using game::DialogManager;
using game::TimeManager;

// The base class supplies hub(), scene(), Begin() and Frames(); this fixture adds short ways to
// press buttons and read objects. A press goes through the button in the scene, so a wrong binding
// in the scene data fails a test just as a wrong hub method does.
class DialogManagerTest : public testing_support::MainSceneWorld {
 protected:
  game::Dialog_TreasureChest& choice() { return *hub().Dialog_TreasureChest; }
  // Find passes over objects that are hidden, so null here means the button is not showing. The
  // ASSERT leaves only this helper: the calling test goes on after a missing button.
  void Click(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  // Reads the object's own switch and not its parents', so a page under a hidden screen can still
  // count as shown.
  bool Shown(const engine::Ref<engine::SceneObject>& object) { return object->ActiveSelf(); }
  // The cast drops any fraction, so the count can fall a frame short of the time asked for. Tests
  // that check close to a limit leave a few frames of slack.
  int FramesOf(float seconds) { return static_cast<int>(seconds / testing_support::kFrame); }
};

TEST_F(DialogManagerTest, AFreshSceneWaitsPausedBehindTheWaitingScreenWhateverCameBefore) {
  // The pause outlives a scene, so the new run must come up paused both when the last one left the
  // game paused and when it left it running.
  for (bool pausedBefore : {false, true}) {
    SCOPED_TRACE(pausedBefore);
    pausedBefore ? TimeManager::Pause() : TimeManager::Unpause();
    Begin();
    EXPECT_TRUE(TimeManager::IsPaused());
    EXPECT_TRUE(hub().WaitGame->ActiveInHierarchy());
    EXPECT_FALSE(Shown(hub().PauseButton));
    EXPECT_TRUE(Shown(hub().MuteButton));
    EXPECT_TRUE(hub().TopUI->ActiveInHierarchy());
    EXPECT_TRUE(Shown(hub().Pages[0]));
    EXPECT_FALSE(Shown(hub().Pages[1]));
    EXPECT_FALSE(choice().IsOpen());
    Frames(30);
    EXPECT_EQ(TimeManager::Instance().ElapsedTime(), 0) << "nothing plays while waiting";
    EXPECT_FLOAT_EQ(game::LevelManager::Instance().level, 0);
  }
}

TEST_F(DialogManagerTest, StartBeginsTheRunWithTheStoredCatAndTheFirstChoice) {
  struct Row {
    bool stored;
    int catIndex;
  };
  for (const Row& row : {Row{false, 0}, Row{true, 3}}) {
    SCOPED_TRACE(row.catIndex);
    // A new store for each row keeps a cat saved by one row from reaching the next. With nothing
    // stored, the expected index is 0.
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    if (row.stored) engine::Settings().SetInt("CatIndex", row.catIndex);
    Begin();
    // 6 matches neither expected index, 0 or 3, so the check below passes only if the start
    // overwrites it.
    game::ShopManager::Instance().catIndex = 6;  // whatever the shop held: the store decides
    // Capturing starts after Begin, so the first line caught belongs to the press and not to the
    // loading of the scene.
    engine::LogCapture log;
    Click("StartButton");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0], "StartGame");
    EXPECT_EQ(game::ShopManager::Instance().catIndex, row.catIndex);
    EXPECT_FLOAT_EQ(game::LevelManager::Instance().level, 1);
    EXPECT_TRUE(TimeManager::IsPaused()) << "paused again by the first choice";
    EXPECT_TRUE(choice().IsOpen());
    EXPECT_FALSE(Shown(hub().WaitGame));
    EXPECT_TRUE(Shown(hub().PauseButton));
    EXPECT_EQ(scene().Find("StartButton"), nullptr);
  }
}

TEST_F(DialogManagerTest, TheWaitingScreensButtonsDoWhatTheySay) {
  Click("LegacyButton");
  EXPECT_TRUE(hub().Dialog_Legacy->IsShown());
  EXPECT_FALSE(Shown(hub().WaitGame)) << "the legacy screen swaps the waiting screen out";
  EXPECT_TRUE(TimeManager::IsPaused());
  Click("LegacyCloseButton");  // a fresh scene, back behind its waiting screen
  // The relay scene takes one frame and the main scene the next; the third lets the new scene run.
  // From here on hub() is the new scene's hub.
  Frames(3);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_TRUE(Shown(hub().WaitGame));
  EXPECT_FALSE(hub().Dialog_Legacy->IsShown());
  Click("ShopButton");
  EXPECT_TRUE(hub().Dialog_Shop->IsShown());
  EXPECT_FALSE(Shown(hub().WaitGame));
  Click("ShopCancelButton");
  EXPECT_FALSE(hub().Dialog_Shop->IsShown());
  EXPECT_TRUE(Shown(hub().WaitGame));

  Click("HelpButton");
  EXPECT_EQ(hub().activePage, 1);
  EXPECT_FALSE(Shown(hub().Pages[0]));
  EXPECT_TRUE(Shown(hub().Pages[1]));
  Click("BackButton");
  EXPECT_TRUE(Shown(hub().Pages[0]));
  EXPECT_FALSE(Shown(hub().Pages[1]));

  Click("MuteButton");
  EXPECT_FALSE(game::MusicManager::Instance().isPlaying);
  EXPECT_EQ(engine::Settings().GetInt(game::kMusicMutedKey), 1);

  Click("StartButton");
  // Taking a card closes the first choice and its pause. Without this the game would be paused
  // already, and the check after PauseButton would prove nothing.
  choice().TakeWeapon(0);
  Click("PauseButton");
  EXPECT_TRUE(TimeManager::IsPaused());
  EXPECT_TRUE(hub().Dialog_Pause->IsShown());
}

TEST_F(DialogManagerTest, GoToPageShowsOneOfThreeAndAnIndexBeyondHidesAllAndIsKept) {
  hub().Pages.emplace_back(&scene().CreateObject("Third page"));
  hub().GoToPage(1);
  EXPECT_FALSE(Shown(hub().Pages[0]));
  EXPECT_TRUE(Shown(hub().Pages[1]));
  EXPECT_FALSE(Shown(hub().Pages[2]));
  hub().GoToPage(5);
  for (const auto& page : hub().Pages) EXPECT_FALSE(Shown(page));
  EXPECT_EQ(hub().activePage, 5);

  hub().Pages.clear();
  // With no pages the call returns before it stores the index, so activePage stays 5 and does not
  // become 2.
  hub().GoToPage(2);
  EXPECT_EQ(hub().activePage, 5) << "no pages: nothing happens";
}

TEST_F(DialogManagerTest, SetUITwiceBringsBackWhatStartedOutAlike) {
  // Each call turns the three objects over: all on at first, off after one call, on again after
  // two.
  hub().SetUI();
  EXPECT_FALSE(Shown(hub().WaitGame));
  EXPECT_FALSE(Shown(hub().MuteButton));
  EXPECT_FALSE(Shown(hub().TopUI));
  hub().SetUI();
  EXPECT_TRUE(Shown(hub().WaitGame));
  EXPECT_TRUE(Shown(hub().MuteButton));
  EXPECT_TRUE(Shown(hub().TopUI));
}

TEST_F(DialogManagerTest, TheResultComesTwoSecondsOfPlayAfterTheHeroGoesAndWaitsOutAChoice) {
  Click("StartButton");
  choice().TakeWeapon(0);
  engine::LogCapture log;
  scene().Destroy(game::EnemyTarget::Instance().Object());
  Frames(1);
  // About one second of the two passes here. The ten paused seconds add nothing, the next stretch
  // stops three frames short of the second, and the last five frames carry it past the limit.
  Frames(FramesOf(1));
  game::LevelManager::Instance().LevelUp();  // a choice opens during the delay
  Frames(FramesOf(10));
  EXPECT_FALSE(log.Contains("result dialog requested")) << "paused: the delay stands still";
  choice().Close();
  Frames(FramesOf(1) - 3);
  EXPECT_FALSE(log.Contains("result dialog requested"));
  Frames(5);
  EXPECT_TRUE(log.Contains("result dialog requested"));
  EXPECT_TRUE(hub().Dialog_Result->IsShown());
}

TEST_F(DialogManagerTest, ARestartWithALivingHeroAsksForNoResultAndLeavesOneHub) {
  Click("StartButton");
  choice().TakeWeapon(0);
  engine::LogCapture log;
  // Replacing the scene destroys the hero too, and that must not count as a death that asks for a
  // result.
  engine::SceneManager::LoadScene(game::kRelayScene);
  Frames(2);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  Frames(FramesOf(3));
  EXPECT_FALSE(log.Contains("result dialog requested"));
  EXPECT_FALSE(log.Contains("routine not started")) << "the request stops at the hub";
  EXPECT_EQ(scene().FindAll<DialogManager>().size(), 1u);
}

}  // namespace
