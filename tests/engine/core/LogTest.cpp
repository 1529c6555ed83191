// The log: a line's text is exactly what was written, on stderr, in the file and in captures,
// with its level kept beside it; a line met again and again is written once and counted; the
// user's text quoted in a line cannot act on the terminal and keeps the line readable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {

using engine::LogLevel;
namespace log = engine::log;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogTest, LinesAreWrittenAsGivenWithTheLevelBesideThem) {
  const auto path = std::filesystem::path(testing::TempDir()) / "log_as_written.txt";
  ASSERT_TRUE(log::OpenFile(path));
  engine::LogCapture capture;
  testing::internal::CaptureStderr();  // a pipe, not a terminal: no colour either
  log::Error("EnemyTarget doesn't actually have health");
  log::Warning("no {} named \"{}\"", "sound", "Meow");
  log::Info("Far Enqueue");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log::CloseFile());

  const std::string expected =
      "EnemyTarget doesn't actually have health\nno sound named \"Meow\"\nFar Enqueue\n";
  EXPECT_EQ(err, expected);
  EXPECT_EQ(ReadFile(path), expected);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"EnemyTarget doesn't actually have health",
                                                       "no sound named \"Meow\"", "Far Enqueue"}));
  EXPECT_EQ(capture.Levels(),
            (std::vector<LogLevel>{LogLevel::Error, LogLevel::Warning, LogLevel::Info}));
}

TEST(LogTest, ALineRepeatedPerSpawnIsWrittenOnceAndItsRepeatsCountedAtTheEnd) {
  log::SetStderrEnabled(false);
  engine::LogCapture capture;
  for (int i = 0; i < 169; ++i) {
    log::ErrorOnce("pool entry has no template");
    log::WarningOnce("no particle effect {}", i % 2);  // two causes, each met again
  }
  log::WarningOnce("no template to spawn");  // met once: nothing to sum up
  log::Info("Far Enqueue");                  // ordinary lines are never held back
  log::Info("Far Enqueue");
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"pool entry has no template", "no particle effect 0",
                                      "no particle effect 1", "no template to spawn", "Far Enqueue",
                                      "Far Enqueue"}));

  capture.Clear();
  log::WriteRepeatSummary();
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"\"pool entry has no template\" repeated 168 more times",
                                      "\"no particle effect 0\" repeated 84 more times",
                                      "\"no particle effect 1\" repeated 83 more times"}));
  EXPECT_EQ(capture.Levels(),
            (std::vector<LogLevel>{LogLevel::Error, LogLevel::Warning, LogLevel::Warning}));

  // The summary closes the count: the next run writes the line again, and a single repeat reads
  // as one.
  capture.Clear();
  log::ErrorOnce("pool entry has no template");
  log::ErrorOnce("pool entry has no template");
  log::WriteRepeatSummary();
  log::SetStderrEnabled(true);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"pool entry has no template",
                                      "\"pool entry has no template\" repeated 1 more time"}));
}

// Escape sequences, other control bytes and broken UTF-8 are shown as escapes, Korean and other
// whole characters as they are; beyond kShownChars characters only the two ends are kept.
TEST(LogTest, ShownEscapesControlBytesAndKeepsTheEndsOfLongText) {
  struct Case {
    std::string text, shown;
  };
  const std::string a40(40, 'a'), z39(39, 'z');
  const Case cases[] = {
      {"StartButton", "StartButton"},
      {"강화 버튼", "강화 버튼"},
      {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {std::string("nul\0!", 5), "nul\\x00!"},
      {"\x7f", "\\x7f"},
      {std::string("\xc2\x9b") + "31m", "\\xc2\\x9b31m"},                // U+009B: a one-byte CSI
      {"\xff\xc0\xaf \xed\xa0\x80", "\\xff\\xc0\\xaf \\xed\\xa0\\x80"},  // not UTF-8
      {"\xea\xb0", "\\xea\\xb0"},                                        // a character cut short
      {std::string(engine::log::kShownChars, 'x'), std::string(engine::log::kShownChars, 'x')},
      {a40 + std::string(5'000'000, 'm') + z39, a40 + "…" + z39},
      {a40 + "\x1b" + std::string(100, 'm') + "\x1b" + z39.substr(1),
       a40 + "…" + "\\x1b" + z39.substr(1)},  // an escape counts as one character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(log::Shown(c.text), c.shown);
  }
}

}  // namespace

namespace {

// A run report's log summary: every line counted by its text, whatever its level; the most
// repeated first, ties in text order; only the tally's own lifetime counts.
TEST(LogTest, TallyCountsLinesByTextAndNamesTheMostRepeated) {
  log::SetStderrEnabled(false);
  log::Info("before the tally");
  engine::LogTally tally;
  for (int i = 0; i < 5; ++i) log::Info("Far Enqueue");
  for (int i = 0; i < 3; ++i) log::Warning("Level : {}", i);  // three texts, once each
  log::Error("Level : 0");
  log::Info("Boss Die");
  log::Info("Boss Die");

  EXPECT_EQ(tally.Lines(), 11u);
  EXPECT_EQ(tally.DistinctLines(), 5u);
  const auto top = tally.MostRepeated(3);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(std::make_pair(top[0].line, top[0].count),
            std::make_pair(std::string("Far Enqueue"), uint64_t{5}));
  EXPECT_EQ(std::make_pair(top[1].line, top[1].count),
            std::make_pair(std::string("Boss Die"), uint64_t{2}));
  EXPECT_EQ(std::make_pair(top[2].line, top[2].count),
            std::make_pair(std::string("Level : 0"), uint64_t{2}));
  EXPECT_EQ(tally.MostRepeated(100).size(), 5u);

  tally.Clear();
  log::Info("Boss Die");
  EXPECT_EQ(tally.Lines(), 1u);
  ASSERT_EQ(tally.MostRepeated(3).size(), 1u);
  EXPECT_EQ(tally.MostRepeated(3)[0].count, 1u);
  log::SetStderrEnabled(true);
}

}  // namespace
