// Service lookup through Singleton<T>, and the game clock.
#include <gtest/gtest.h>

#include "game/core/TimeManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::TimeManager;

// No scene is loaded here, so a TimeManager exists only once a test adds one or asks for one.
class SingletonTest : public testing_support::TestWorld {};

TEST_F(SingletonTest, TheMostRecentlyCreatedWinsThenTheSceneSearchFindsAnother) {
  auto& first = scene().CreateObject("First").AddBehaviour<TimeManager>();
  auto& second = scene().CreateObject("Second").AddBehaviour<TimeManager>();
  EXPECT_EQ(&TimeManager::Instance(), &second);
  // Destroying the newer one clears the registration, and the older one does not step back in by
  // itself. The frame that follows lets the destruction finish before the check.
  scene().Destroy(second.Object());
  Frames(1);
  EXPECT_FALSE(TimeManager::HasInstance()) << "absent, even though another exists";
  // HasInstance() only reports the registration, while Instance() falls back to searching the
  // scene and registers what it finds. That is why HasInstance() is false before the lookup and
  // true after it, with the root count unchanged.
  size_t roots = scene().RootCount();
  EXPECT_EQ(&TimeManager::Instance(), &first);
  EXPECT_EQ(scene().RootCount(), roots) << "found, not created";
  EXPECT_TRUE(TimeManager::HasInstance());
}

// The second lookup must return the same object and leave the root count at one more than before,
// so creation happens only when both the registration and the search come up empty.
TEST_F(SingletonTest, AMissingServiceIsCreatedOnceAsAnEmptyObject) {
  size_t roots = scene().RootCount();
  TimeManager& made = TimeManager::Instance();
  EXPECT_EQ(scene().RootCount(), roots + 1);
  EXPECT_EQ(made.Object().Name(), "New Object");
  EXPECT_EQ(made.Object().Tag(), "");
  EXPECT_EQ(&TimeManager::Instance(), &made);
  EXPECT_EQ(scene().RootCount(), roots + 1);
}

TEST_F(SingletonTest, TemplatesNeverRegister) {
  auto owned = std::make_unique<engine::SceneObject>("Template");
  owned->AddBehaviour<TimeManager>();
  // The behaviour is added before the object belongs to the scene, and ownership then moves to the
  // scene's templates. Neither step may register it.
  scene().AddTemplate(std::move(owned));
  EXPECT_FALSE(TimeManager::HasInstance());
}

class TimeManagerTest : public testing_support::TestWorld {
 protected:
  void SetUp() override { Load("MainScene"); }
};

TEST_F(TimeManagerTest, CountsUnpausedFrameTimeOnly) {
  Frames(1, 0.02f);  // the first frame starts behaviours, then counts
  SkipWaitingScreen();
  // Sampled after the start-up frame and the waiting screen, so the difference below covers only
  // the frames this test runs. If paused frames counted, the 100 of them would add 2 s to the
  // expected 0.02 s.
  float before = TimeManager::Instance().ElapsedTime();
  Frames(1, 0.02f);
  EXPECT_NEAR(TimeManager::Instance().ElapsedTime() - before, 0.02f, 1e-6f);
  TimeManager::Pause();
  Frames(100, 0.02f);
  EXPECT_NEAR(TimeManager::Instance().ElapsedTime() - before, 0.02f, 1e-6f);
}

// Pausing is a flag and not a counter: two calls to Pause() are undone by one Unpause(), which
// also puts the time scale back to 1.
TEST_F(TimeManagerTest, PauseHasNoNestingAndPausePopUpOnlyPauses) {
  TimeManager::Pause();
  TimeManager::Pause();
  TimeManager::Unpause();
  EXPECT_FALSE(TimeManager::IsPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

  TimeManager::Instance().PausePopUp();
  EXPECT_TRUE(TimeManager::IsPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  TimeManager::Instance().PausePopUp();
  EXPECT_TRUE(TimeManager::IsPaused()) << "a second press does not resume";
}

}  // namespace
