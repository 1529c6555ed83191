// The save kept through kills: the real game, killed at random moments while it plays, must
// always leave a save its acknowledged actions explain (see KillChain.h). The quick form (a few
// kills a chain) runs in ./check; the ctest label `long` and scripts/ledger-test.sh run the same
// test with more kills (PAWSTORM_LEDGER_KILLS).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/ledger/KillChain.h"
#include "tests/ledger/Ledger.h"

namespace ledger {
namespace {

namespace fs = std::filesystem;

// An unset or empty variable gives the fallback; text that does not start with a number reads as
// 0, as atoi has it.
int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// A chain's folder goes whatever the outcome, a failed assertion or an exception included.
class RemovedAtEnd {
 public:
  explicit RemovedAtEnd(fs::path path) : path_(std::move(path)) {}
  ~RemovedAtEnd() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  RemovedAtEnd(const RemovedAtEnd&) = delete;
  RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

 private:
  fs::path path_;
};

// ---- the ledger's judgement, on saves a faulty game could leave ----

const char* const kHealth = "+10% 체력";

// One row of the table below: the changes fed to a ledger, what the log left open at the kill, the
// save found afterwards, and whether Explain should accept it.
struct SaveCase {
  const char* what;
  std::vector<Change> acknowledged;
  InFlight inFlight;
  Save stored;
  bool explained;
};

// Checks Explain without the game. Most rows come in groups around one action: the save with the
// action whole must pass, and the same save with only one side of it, the price or the goods, must
// fail.
TEST(LedgerTest, ExplainsWholeChangesAndNothingElse) {
  const Change award{Change::Award, 700};
  const Change upgrade{Change::Upgrade, 0, kHealth};
  const Change points{Change::DeveloperPoints};
  const InFlight none;
  InFlight pressed;
  pressed.upgrade = kHealth;
  InFlight buying;
  // The purchase without a cat's name, so the row that stores cat 3 passes only if Explain tries
  // the cats in turn.
  buying.cat = -1;
  InFlight playing;
  playing.run = true;
  // The copy keeps `run` set, without which a deletion is not considered at all.
  InFlight playingF4 = playing;
  playingF4.deleteAll = true;
  InFlight watching;
  watching.ad = true;
  // Stored saves read as balance, total, levels, cats. The award of 700 less the first level's 200
  // leaves 500 while the total stays 700; 999999 less a cat's 3000 leaves 996999; an advertisement
  // lifts 700 to 1700 in the balance alone.
  const SaveCase cases[] = {
      {"acknowledged, all there", {award, upgrade}, none, {500, 700, {{kHealth, 1}}}, true},
      {"a lost award", {award}, none, {0, 0}, false},
      {"a purchase's points taken, its level not given", {award}, pressed, {500, 700}, false},
      {"a level without its points", {award}, pressed, {700, 700, {{kHealth, 1}}}, false},
      {"a level the log never began", {award}, none, {500, 700, {{kHealth, 1}}}, false},
      {"an upgrade under way, whole", {award}, pressed, {500, 700, {{kHealth, 1}}}, true},
      {"a cat under way, whole", {points}, buying, {996999, 0, {}, {3}}, true},
      {"a cat without its price", {points}, buying, {999999, 0, {}, {3}}, false},
      {"a cat's price without the cat", {points}, buying, {996999, 0}, false},
      {"an award under way, whole", {award}, playing, {750, 750}, true},
      {"an award in one total only", {award}, playing, {750, 700}, false},
      {"an advertisement under way, whole", {award}, watching, {1700, 700}, true},
      {"an advertisement the log never began", {award}, none, {1700, 700}, false},
      {"F3 keeps levels, resets the balance",
       {award, upgrade, points},
       none,
       {999999, 700, {{kHealth, 1}}},
       true},
      {"F4 under way, whole", {award, upgrade}, playingF4, {}, true},
      {"F4 under way, half", {award, upgrade}, playingF4, {0, 0, {{kHealth, 1}}}, false},
  };
  for (const SaveCase& c : cases) {
    Ledger ledger;
    std::string why;
    // A refusal here would mean the row itself is impossible, so the test stops instead of judging
    // a save against the wrong accounts.
    for (const Change& change : c.acknowledged) ASSERT_TRUE(ledger.Apply(change, why)) << why;
    std::optional<Change> found;
    // Explain returns nothing when the save is explained and a text when it is not, hence the
    // negation.
    EXPECT_EQ(!Explain(ledger, c.inFlight, c.stored, found).has_value(), c.explained) << c.what;
  }
}

// ---- the real game, killed ----

class LedgerKillTest : public testing::TestWithParam<int> {};

TEST_P(LedgerKillTest, EverySaveAfterAKillIsExplained) {
  ChainOptions options;
  options.game = PAWSTORM_GAME_BINARY;
  options.seed = static_cast<uint64_t>(GetParam() + 1 + EnvInt("PAWSTORM_LEDGER_SEED", 0));
  // One kill a chain keeps the ordinary run quick on a busy machine; the long forms ask for more.
  options.kills = EnvInt("PAWSTORM_LEDGER_KILLS", 1);
  options.work =
      fs::temp_directory_path() / fmt::format("pawstorm-ledger-{}-{}", ::getpid(), options.seed);
  const RemovedAtEnd removed(options.work);
  const ChainFigures figures = RunKillChain(options);
  // One line the long form adds up.
  std::printf(
      "ledger: seed %llu: %d kills, %d actions acknowledged, %d under way found whole, %d "
      "found absent, %d kills aimed at a change, %zu violations, %.1f s\n",
      static_cast<unsigned long long>(options.seed), figures.kills, figures.acknowledged,
      figures.inFlightKept, figures.inFlightDropped, figures.killsNearChange,
      figures.violations.size(), figures.wallSeconds);
  std::string kinds;
  for (int kind = 0; kind < kChangeKinds; ++kind)
    kinds += fmt::format("{}{} {}", kind ? ", " : "", figures.byKind[kind], Change::kNames[kind]);
  std::printf("ledger: seed %llu acknowledged: %s\n", static_cast<unsigned long long>(options.seed),
              kinds.c_str());
  for (const std::string& violation : figures.violations) ADD_FAILURE() << violation;
  EXPECT_EQ(figures.kills, options.kills);
  if (figures.violations.empty()) return;
  const char* keep = std::getenv("PAWSTORM_LEDGER_KEEP");
  if (!keep || !*keep) {
    std::printf("ledger: PAWSTORM_LEDGER_KEEP=DIR keeps the launches' files\n");
    return;
  }
  const fs::path kept = fs::path(keep) / fmt::format("ledger-seed-{}", options.seed);
  std::error_code error;
  fs::remove_all(kept, error);
  fs::create_directories(kept.parent_path(), error);
  if (!error) fs::copy(options.work, kept, fs::copy_options::recursive, error);
  if (error)
    std::printf("ledger: the launches' files could not be kept in %s: %s\n", kept.c_str(),
                error.message().c_str());
  else
    std::printf("ledger: the launches' files are kept in %s\n", kept.c_str());
}

INSTANTIATE_TEST_SUITE_P(Chains, LedgerKillTest, testing::Range(0, 10));

}  // namespace
}  // namespace ledger
