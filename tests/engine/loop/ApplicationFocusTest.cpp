// The application losing and regaining focus: who hears of it, and that the return never plays
// the time away as a burst of frames.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

// Notes each focus call as "<object> lost" / "<object> back"; with Throws it fails after noting.
class FocusListener : public engine::Behaviour {
 public:
  static std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
  }
  static void Describe(engine::KindBuilder<FocusListener>& k) {
    k.Field("Throws", &FocusListener::Throws);
  }

  bool Throws = false;

  void OnApplicationFocus(bool hasFocus) override {
    Heard().push_back(Object().Name() + (hasFocus ? " back" : " lost"));
    if (Throws) throw std::runtime_error("no dialog to open");
  }
};

class ApplicationFocusTest : public testing_support::TestWorld {
 protected:
  ApplicationFocusTest() {
    engine::KindRegistry::Global().Register<FocusListener>("FocusListener");
    FocusListener::Heard().clear();
  }
  std::vector<std::string>& heard() { return FocusListener::Heard(); }
};

TEST_F(ApplicationFocusTest, OnlyAChangeReachesTheActiveAndEnabledBehaviours) {
  EXPECT_TRUE(engine_.HasApplicationFocus());
  engine_.SetApplicationFocus(false);  // before any scene is loaded
  engine_.SetApplicationFocus(true);
  std::string error;
  ASSERT_TRUE(engine_.LoadSceneFromText("Focus", R"({"name": "Focus", "objects": [
      {"name": "Thrower", "behaviours": [{"kind": "FocusListener", "fields": {"Throws": true}}]},
      {"name": "Listener", "behaviours": [{"kind": "FocusListener"}]},
      {"name": "Asleep", "active": false, "behaviours": [{"kind": "FocusListener"}]},
      {"name": "Parent", "active": false, "children": [
          {"name": "Child", "behaviours": [{"kind": "FocusListener"}]}]},
      {"name": "Off", "behaviours": [{"kind": "FocusListener", "enabled": false}]}]})",
                                        error))
      << error;
  engine::LogCapture log;
  engine_.SetApplicationFocus(false);  // before the scene's first frame: not started yet
  engine_.SetApplicationFocus(false);
  EXPECT_FALSE(engine_.HasApplicationFocus());
  EXPECT_EQ(heard(), (std::vector<std::string>{"Thrower lost", "Listener lost"}))
      << "once, and a throwing behaviour does not keep the call from the rest";
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "application lost focus: sound stops",
                             "OnApplicationFocus of FocusListener on \"Thrower\" failed: no "
                             "dialog to open"}));
  EXPECT_EQ(log.Levels().front(), engine::LogLevel::Info);

  Frames(1);
  log.Clear();
  heard().clear();
  engine_.SetApplicationFocus(true);
  engine_.SetApplicationFocus(true);
  EXPECT_TRUE(engine_.HasApplicationFocus());
  EXPECT_EQ(heard(), (std::vector<std::string>{"Thrower back", "Listener back"}));
  EXPECT_EQ(log.Lines().front(), "application regained focus: sound resumes");
}

class StepCounter : public engine::Behaviour {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

TEST_F(ApplicationFocusTest, TheReturnIsOneOrdinaryFrameHoweverLongTheAppWasAway) {
  auto& counter = scene().CreateObject("C").AddBehaviour<StepCounter>();
  Frames(1);
  Frames(1, 0.019f);  // almost a whole step owed as it goes away
  engine_.SetApplicationFocus(false);
  Frames(3);  // a scripted blur keeps running frames
  engine_.SetApplicationFocus(true);
  const double unscaled = engine::Time::UnscaledTime(), game = engine::Time::GameTime();
  const int steps = counter.steps;
  Frames(1, 30.0f);  // the loop's clock saw half a minute go by
  const double ordinary = engine_.Options().fixedStep;
  EXPECT_LE(engine::Time::UnscaledDeltaTime(), ordinary);
  EXPECT_LE(engine::Time::UnscaledTime() - unscaled, ordinary + 1e-9);
  EXPECT_LE(engine::Time::GameTime() - game, ordinary + 1e-9);
  EXPECT_LE(counter.steps - steps, 1) << "no catch-up steps";
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f) << "only the first frame back";
}

}  // namespace
