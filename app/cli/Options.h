#pragma once
// The command line of the pawstorm executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/ScriptFile.h"

namespace app {

// A weapon the run starts with (--equip NAME[:LEVEL]): gained LEVEL times.
struct StartingWeapon {
  std::string name;
  int level = 1;
  bool operator==(const StartingWeapon&) const = default;
};

// Which advertising service the game talks to (--ads): our local stand-in, or the same with no
// connection, so every load fails.
enum class AdsMode { Local, Offline };

struct GameOptions {
  // The most --frames takes: half a year of play at 60 frames a second, far beyond any real run,
  // while the cost of every frame that the report keeps (8 bytes each) still fits in memory.
  static constexpr uint64_t kMaxFrames = 1'000'000'000;

  bool headless = false;
  std::optional<double> seconds;   // game seconds to run, then quit
  std::optional<uint64_t> frames;  // frames to run, then quit
  std::optional<uint64_t> seed;    // random when absent (the report says which)
  // Runs to play: the program ends once the last one's result shows. Absent: one for headless
  // and bot runs; in a window a person plays on for as long as they like.
  std::optional<int> runs;
  std::string logFile;
  std::string dataDir;  // empty: the user's data folder
  std::string reportFile;
  std::string assetsDir;  // empty: the scene data this build came with
  bool developer = false;
  bool bot = false;            // the headless bot steers the hero
  std::string screenshotFile;  // a PNG of the frame at game second screenshotAt
  double screenshotAt = 0;
  int windowWidth = 540;
  int windowHeight = 960;
  std::vector<StartingWeapon> equip;  // developer mode only
  bool invincible = false;            // developer mode only: the hero takes no damage
  std::string scriptFile;             // --script: actions replayed at their times
  std::vector<ScriptAction> script;   // its actions, read with the flags
  AdsMode ads = AdsMode::Local;
  std::optional<uint64_t> monkey;  // developer mode only: the seed of random input

  // --equip names the weapon kinds (game/weapons/WeaponKinds.h).
  static constexpr int kMaxEquipLevel = 50;
  static constexpr int kMaxRuns = 1'000'000;

  // Whether anything can press the waiting screen's start button: a person at a window, or the
  // bot, a script or the monkey. Without one a headless run stays on the waiting screen.
  bool SomethingPressesStart() const { return !headless || bot || !scriptFile.empty() || monkey; }

  // The number of results after which the program ends; none when a person decides.
  std::optional<int> RunsToPlay() const {
    if (runs) return runs;
    if (headless || bot) return 1;
    return std::nullopt;
  }
};

// The store's file: settings.db in --data-dir, else in the user's data folder; empty when there
// is no data folder (the store is then kept in memory).
std::filesystem::path StoreFile(const GameOptions& options);

enum class ParseOutcome { Run, ExitOk, ExitUsageError };

// Fills `options`. On ExitOk `message` is the help text; on ExitUsageError it is a one-line
// error. Exit code 2 is for usage errors.
ParseOutcome ParseOptions(int argc, const char* const* argv, GameOptions& options,
                          std::string& message);

}  // namespace app
