// The frame loop: physics steps from the accumulator, pausing, and timed routines.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/WorldDrawables.h"
#include "tests/support/TestWorld.h"

namespace {

class StepCounter : public engine::Behaviour {
 public:
  int steps = 0;
  float stepDelta = 0;
  void OnPhysicsStep() override {
    ++steps;
    stepDelta = engine::Time::DeltaTime();
  }
};

class FrameLoopTest : public testing_support::TestWorld {};

TEST_F(FrameLoopTest, PhysicsStepsFollowTheAccumulator) {
  auto& counter = scene().CreateObject("C").AddBehaviour<StepCounter>();
  Frames(60);  // one second at 60 frames a second: 50 steps of 0.02 s
  EXPECT_EQ(counter.steps, 50);
  EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
  EXPECT_NEAR(engine::Time::GameTime(), 1.0, 1e-6);
}

TEST_F(FrameLoopTest, AStallRunsABoundedNumberOfStepsAndDoesNotSpiral) {
  auto& counter = scene().CreateObject("C").AddBehaviour<StepCounter>();
  Frames(1, 5.0f);  // a five-second hitch is capped to 0.25 s of frame time
  EXPECT_LE(counter.steps, engine_.Options().maxStepsPerFrame);
  int after = counter.steps;
  Frames(1, 0.02f);
  EXPECT_EQ(counter.steps, after + 1) << "no backlog carried over";
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsFrameTimeAndPhysics) {
  auto& counter = scene().CreateObject("C").AddBehaviour<StepCounter>();
  Frames(1);  // start
  engine::Time::SetTimeScale(0);
  double before = engine::Time::GameTime();
  int steps = counter.steps;
  Frames(120);
  EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
  EXPECT_GT(engine::Time::UnscaledDeltaTime(), 0.0f);
  EXPECT_EQ(engine::Time::GameTime(), before);
  EXPECT_EQ(counter.steps, steps);
}

// A routine that notes each step it reaches.
class Stepper : public engine::Behaviour {
 public:
  std::vector<std::string> marks;
  engine::Routine WaitThenMark(float seconds) {
    marks.push_back("begin");
    co_await engine::WaitSeconds{seconds};
    marks.push_back("waited");
    co_await engine::WaitEndOfFrame{};
    marks.push_back("end of frame");
    co_await engine::NextFrame{};
    marks.push_back("next frame");
  }
  void OnLateFrame() override { marks.push_back("late"); }
};

TEST_F(FrameLoopTest, RoutineRunsToItsFirstWaitAtOnceAndResumesInLaterFrames) {
  auto& s = scene().CreateObject("S").AddBehaviour<Stepper>();
  Frames(1);
  s.marks.clear();
  s.StartRoutine(s.WaitThenMark(0.5f));
  EXPECT_EQ(s.marks, (std::vector<std::string>{"begin"}));
  Frames(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(std::count(s.marks.begin(), s.marks.end(), "waited"), 0);
  s.marks.clear();
  Frames(1);  // reaches 0.5 s: resumed after the frame pass, before the late pass
  EXPECT_EQ(s.marks, (std::vector<std::string>{"waited", "late", "end of frame"}));
  Frames(1);
  EXPECT_EQ(s.marks.back(), "late");
  EXPECT_EQ(s.marks[s.marks.size() - 2], "next frame");
}

TEST_F(FrameLoopTest, RoutineWaitsStandStillWhilePaused) {
  auto& s = scene().CreateObject("S").AddBehaviour<Stepper>();
  s.StartRoutine(s.WaitThenMark(0.1f));
  game::TimeManager::Pause();
  Frames(600);
  EXPECT_EQ(std::count(s.marks.begin(), s.marks.end(), "waited"), 0);
  game::TimeManager::Unpause();
  Frames(7);
  EXPECT_EQ(std::count(s.marks.begin(), s.marks.end(), "waited"), 1);
}

TEST_F(FrameLoopTest, RoutineStopsForGoodWhenItsObjectIsDeactivatedOrDestroyed) {
  auto& kept = scene().CreateObject("Kept").AddBehaviour<Stepper>();
  auto& parent = scene().CreateObject("Parent");
  auto& child = scene().CreateObject("Child", &parent).AddBehaviour<Stepper>();
  auto& doomed = scene().CreateObject("Doomed").AddBehaviour<Stepper>();
  for (Stepper* s : {&kept, &child, &doomed}) s->StartRoutine(s->WaitThenMark(0.1f));
  kept.SetEnabled(false);   // disabling the behaviour alone does not stop its routines
  parent.SetActive(false);  // an ancestor going inactive does
  parent.SetActive(true);   // and coming back does not revive them
  scene().Destroy(doomed.Object());
  Frames(20);
  EXPECT_EQ(std::count(kept.marks.begin(), kept.marks.end(), "waited"), 1);
  EXPECT_EQ(std::count(child.marks.begin(), child.marks.end(), "waited"), 0);
  EXPECT_EQ(engine_.Routines().Count(), 0u);
}

// A run leaves input held, the clock paused and advanced, a camera and a drawable registered and
// the screen resized; the next engine starts from none of it, with nothing but its construction.
TEST(EngineRunStateTest, ANewEngineStartsFromAFreshRunState) {
  game::RegisterKinds();
  {
    engine::Engine first({.assetsDir = PAWSTORM_ASSETS_DIR});
    std::string error;
    ASSERT_TRUE(first.LoadScene("MainScene", error)) << error;
    first.RunFrame(0.1f);
    engine::Input::SimulateKeyDown(engine::Key::F1);
    engine::Input::SimulatePointerDown({10, 10});
    engine::Overlay::Current().SetScreenSize(800, 600);
    game::TimeManager::Pause();
    ASSERT_NE(engine::Camera::Main(), nullptr);
    ASSERT_GT(engine::WorldDrawables::Global().Count(), 0u);
  }
  engine::Engine second({.assetsDir = PAWSTORM_ASSETS_DIR});
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::F1));
  EXPECT_FALSE(engine::Input::GetPointer());
  EXPECT_EQ(engine::Time::FrameCount(), 0u);
  EXPECT_EQ(engine::Time::GameTime(), 0.0);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(game::TimeManager::IsPaused()) << "the game's class-level run state too";
  EXPECT_EQ(engine::Overlay::Current().ScreenWidth(), engine::Overlay::kDefaultWidth);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  EXPECT_EQ(engine::WorldDrawables::Global().Count(), 0u);
}

// Input simulated between frames is the next frame's; the engine's frame ends it.
TEST_F(FrameLoopTest, InputBetweenFramesBelongsToTheNextFrameAndEndsWithIt) {
  struct KeyWatcher : engine::Behaviour {
    int downFrames = 0;
    void OnFrame() override { downFrames += engine::Input::GetKeyDown(engine::Key::F3); }
  };
  auto& watcher = scene().CreateObject("W").AddBehaviour<KeyWatcher>();
  Frames(1);
  engine::Input::SimulateKeyDown(engine::Key::F3);
  engine::Input::SimulateKeyUp(engine::Key::F3);
  Frames(1);
  EXPECT_EQ(watcher.downFrames, 1);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::F3)) << "cleared at the frame's end";
  Frames(3);
  EXPECT_EQ(watcher.downFrames, 1);
}

}  // namespace
