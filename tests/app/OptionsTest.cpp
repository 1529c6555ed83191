// --help is made from the table of flags: each flag shows under its group's heading, and the
// ones that work only in developer mode say so on their line.
#include <gtest/gtest.h>

#include <string>

#include "app/cli/Flags.h"
#include "app/cli/Options.h"

namespace {

TEST(OptionsTest, HelpListsEveryFlagUnderItsHeading) {
  app::GameOptions options;
  std::string help;
  const char* argv[] = {"pawstorm", "--help"};
  ASSERT_EQ(app::ParseOptions(2, argv, options, help), app::ParseOutcome::ExitOk);
  for (const app::Flag& flag : app::Flags()) {
    const std::string heading = std::string("\n") + app::GroupHeading(flag.group) + ":\n";
    const size_t start = help.find(heading);
    ASSERT_NE(start, std::string::npos) << "no heading for " << flag.name << " in:\n" << help;
    const std::string group = help.substr(start, help.find("\n\n", start + 1) - start);
    const size_t at = group.find(std::string("\n  ") + flag.name + " ");
    ASSERT_NE(at, std::string::npos) << flag.name << " is not under " << heading << help;
    const std::string line = group.substr(at + 1, group.find('\n', at + 1) - at - 1);
    EXPECT_EQ(line.find("With --dev:") != std::string::npos, flag.developerOnly) << line;
  }
}

}  // namespace
