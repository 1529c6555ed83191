// --script lines: the application's focus going and coming back takes no argument; while the
// window is away only the actions that need no frame come, in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/platform/Log.h"

namespace {

using app::ScriptAction;

TEST(ScriptTest, BlurAndFocusTakeNothingAfterThem) {
  std::vector<ScriptAction> actions;
  std::string error;
  ASSERT_TRUE(app::ParseScript("2 focus\n# away and back\n1.5 blur\n", actions, error)) << error;
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].kind, ScriptAction::Focus);
  EXPECT_FALSE(actions[0].hasFocus);
  EXPECT_DOUBLE_EQ(actions[0].at, 1.5);
  EXPECT_EQ(actions[0].line, 3);
  EXPECT_EQ(actions[1].kind, ScriptAction::Focus);
  EXPECT_TRUE(actions[1].hasFocus);

  for (const char* bad : {"5 blur extra", "5 focus now please"}) {
    SCOPED_TRACE(bad);
    actions.clear();
    EXPECT_FALSE(app::ParseScript(std::string("1 blur\n") + bad + "\n", actions, error));
    EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << error;
  }
}

// Away, no frame runs: the platform's events still come (here with no queue to take them, which
// the log says), but a press waits for frames, and what follows it waits behind it.
TEST(ScriptTest, WhileAwayOnlyActionsThatNeedNoFrameStartInTheirOrder) {
  std::vector<ScriptAction> actions;
  std::string error;
  ASSERT_TRUE(app::ParseScript("1 restore\n2 press StartButton\n3 audio-lost\n", actions, error))
      << error;
  app::ScriptPlayer script(actions);
  engine::LogCapture log;
  script.WhileAway(10);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{
                             "script line 1: the event was not sent: no event queue is running"});
  EXPECT_FALSE(script.Done());
}

}  // namespace
