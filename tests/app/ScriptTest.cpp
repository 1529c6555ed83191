// --script lines: the application's focus going and coming back takes no argument; while the
// window is away only the actions that need no frame come, in their order. A script file is
// read up to its limit only; what a line quotes of the script cannot act on the terminal. Each
// verb takes the words its table entry says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/drivers/Script.h"
#include "engine/core/Log.h"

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

// A folder and anything over the limit (a file one byte over it, an endless /dev/zero) are
// refused, naming why; a file of exactly the limit is a script.
TEST(ScriptTest, LoadScriptRefusesFoldersAndFilesOverTheLimit) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "script_limits";
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, size_t bytes) {
    std::string text(bytes, '#');  // one long comment line
    text.back() = '\n';
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  };
  struct Case {
    std::filesystem::path path;
    bool loads;
    std::string says;
  };
  const Case cases[] = {
      {write("limit.txt", app::kMaxScriptBytes), true, ""},
      {write("over.txt", app::kMaxScriptBytes + 1), false, "larger than 1048576 bytes (1 MB)"},
      {"/dev/zero", false, "larger than 1048576 bytes (1 MB)"},
      {dir, false, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<ScriptAction> actions;
    std::string error;
    EXPECT_EQ(app::LoadScript(c.path, actions, error), c.loads) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(actions.empty());
  }
  std::filesystem::remove_all(dir);
}

// A name or line from the script is escaped and cut in what the log and the error say.
TEST(ScriptTest, WhatALineQuotesOfTheScriptIsEscapedAndCut) {
  const std::string escape = "\x1b]0;owned\x07";
  const std::string longName(300, 'n');
  std::vector<ScriptAction> actions;
  std::string error;
  ASSERT_TRUE(
      app::ParseScript("0 press " + escape + "\n0 drag " + longName + " 1 2\n", actions, error))
      << error;
  app::ScriptPlayer script(actions);
  engine::LogCapture log;
  script.BeforeFrame(1, nullptr);
  script.BeforeFrame(2, nullptr);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "script line 1: nothing pressable named \"\\x1b]0;owned\\x07\"",
                "script line 2: nothing to drag named \"" + engine::log::Shown(longName) + "\""}));

  EXPECT_FALSE(app::ParseScript("1 jump" + escape + longName + "\n", actions, error));
  EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
  EXPECT_LT(error.size(), 400u);
}

// The one table of verbs is what the parser takes: a verb that takes nothing is a line of its
// own action alone and refuses a word after it; a verb that takes words refuses to stand alone.
TEST(ScriptTest, EachVerbOfTheTableTakesWhatTheTableSays) {
  for (const app::ScriptVerb& verb : app::ScriptVerbs()) {
    SCOPED_TRACE(verb.name);
    const std::string line = std::string("1 ") + verb.name;
    std::vector<ScriptAction> actions;
    std::string error;
    const bool takesNothing = *verb.arguments == '\0';
    EXPECT_EQ(app::ParseScript(line + "\n", actions, error), takesNothing) << error;
    if (takesNothing) {
      ASSERT_EQ(actions.size(), 1u);
      EXPECT_EQ(actions[0].kind, verb.kind);
      EXPECT_EQ(actions[0].hasFocus, verb.hasFocus);
      EXPECT_EQ(actions[0].event, verb.event);
      EXPECT_FALSE(app::ParseScript(line + " more\n", actions, error));
    }
  }
}

}  // namespace
