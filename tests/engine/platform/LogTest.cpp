// The log: a line's text is exactly what was written, on stderr, in the file and in captures,
// with its level kept beside it; a line met again and again is written once and counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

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
