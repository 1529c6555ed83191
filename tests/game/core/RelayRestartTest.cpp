// Restarting through the relay scene, and the application-quit flags pattern.
#include <gtest/gtest.h>

#include "game/core/DummySceneReloader.h"
#include "game/core/TimeManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::TimeManager;

class RelayRestartTest : public testing_support::TestWorld {
 protected:
  void SetUp() override { Load("MainScene"); }
};

TEST_F(RelayRestartTest, RelaySceneBringsAFreshMainSceneAndKeepsClassLevelState) {
  Frames(1);
  SkipWaitingScreen();
  Frames(29);
  engine::Ref<TimeManager> old = &TimeManager::Instance();
  ASSERT_GT(old->ElapsedTime(), 0.0f);
  TimeManager::Pause();  // class-level: must survive the reload

  engine::SceneManager::LoadScene(game::kRelayScene);
  Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "DummyScene");
  EXPECT_FALSE(old) << "the old main scene's service is absent";
  Frames(1);  // the reloader starts and asks for the main scene
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_TRUE(TimeManager::HasInstance()) << "registered when the new scene was created";
  EXPECT_EQ(TimeManager::Instance().ElapsedTime(), 0.0f);
  EXPECT_TRUE(TimeManager::IsPaused());
  EXPECT_NE(scene().Find("Player"), nullptr);
}

// The pattern of the behaviours with destroy-time work: a flag set when the application quits.
class AwardsOnDestroy : public engine::Behaviour {
 public:
  static inline int awards = 0;
  bool isQuitting = false;
  void OnApplicationQuit() override { isQuitting = true; }
  void OnDestroyed() override {
    if (!isQuitting) ++awards;
  }
};

TEST_F(RelayRestartTest, QuittingSkipsDestroyTimeWorkThatARestartStillDoes) {
  AwardsOnDestroy::awards = 0;
  scene().CreateObject("Meta").AddBehaviour<AwardsOnDestroy>();
  engine::SceneManager::LoadScene(game::kRelayScene);
  Frames(2);
  EXPECT_EQ(AwardsOnDestroy::awards, 1) << "a restart runs destroy-time work";

  scene().CreateObject("Meta").AddBehaviour<AwardsOnDestroy>();
  engine_.Quit();
  EXPECT_EQ(AwardsOnDestroy::awards, 1) << "quitting does not";
  EXPECT_EQ(scene().RootCount(), 0u);
}

}  // namespace
