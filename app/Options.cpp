#include "app/Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <regex>

namespace app {
namespace {

// Numbers are read here, not by the parser's own conversions: those wrap a negative seed to
// 2^64 - 1, take "nan" and "inf" for seconds and print the largest double in full when a value
// is out of range. Each bad value is one line naming the flag, what it takes and what it got.
std::string Expected(std::string_view flag, std::string_view what, const std::string& got) {
  return fmt::format("{}: expected {}, got \"{}\"", flag, what, got);
}

// The whole text must be the number.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ReadSeconds(const std::string& text, double lowest, bool lowestAllowed, double& out) {
  double value = 0;
  if (!ReadNumber(text, value) || !std::isfinite(value)) return false;
  if (value < lowest || (!lowestAllowed && value == lowest)) return false;
  out = value;
  return true;
}

bool ReadWhole(const std::string& text, uint64_t lowest, uint64_t highest, uint64_t& out) {
  uint64_t value = 0;
  if (!ReadNumber(text, value) || value < lowest || value > highest) return false;
  out = value;
  return true;
}

// "Sword,Coin:5" into its entries; false with a one-line message naming the bad entry.
bool ParseEquip(const std::string& text, std::vector<StartingWeapon>& out, std::string& message) {
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string entry = text.substr(start, comma - start);
    start = comma + 1;
    const size_t colon = entry.find(':');
    StartingWeapon weapon{entry.substr(0, colon), 1};
    if (std::find(std::begin(GameOptions::kWeaponNames), std::end(GameOptions::kWeaponNames),
                  weapon.name) == std::end(GameOptions::kWeaponNames)) {
      message = Expected("--equip", "a weapon name as listed by --help", weapon.name);
      return false;
    }
    if (colon != std::string::npos) {
      uint64_t level = 0;
      const std::string levelText = entry.substr(colon + 1);
      if (!ReadWhole(levelText, 1, GameOptions::kMaxEquipLevel, level)) {
        message = Expected("--equip",
                           fmt::format("a level from 1 to {} after \"{}:\"",
                                       GameOptions::kMaxEquipLevel, weapon.name),
                           levelText);
        return false;
      }
      weapon.level = static_cast<int>(level);
    }
    out.push_back(weapon);
  }
  return true;
}

}  // namespace

ParseOutcome ParseOptions(int argc, const char* const* argv, GameOptions& options,
                          std::string& message) {
  CLI::App cli{
      "Pawstorm: steer a cat through endless waves of foes while its weapons fire on their "
      "own.\nWith a display it opens a window; --headless runs without one.",
      "pawstorm"};
  std::string window, seconds, frames, seed, at, equip, runs, ads, monkey;
  cli.add_flag("--headless", options.headless,
               "Run with no window and no sound, on a fixed frame step of 1/60 s, as fast as the "
               "machine allows; without --bot, --script or --monkey nothing presses start, and "
               "it needs --frames or --seconds to end");
  cli.add_option("--seconds", seconds, "Quit after S seconds of game time (S > 0)");
  cli.add_option("--frames", frames,
                 fmt::format("Quit after N frames (1 to {})", GameOptions::kMaxFrames));
  cli.add_option("--runs", runs,
                 fmt::format("Play N runs (1 to {}): the program ends when the last one's result "
                             "shows; the bot closes each earlier result to start the next run "
                             "(default: 1 headless or with --bot, unlimited in a window)",
                             GameOptions::kMaxRuns));
  cli.add_option("--seed", seed, "Seed of the random generator, 0 to 2^64-1 (default: random)");
  cli.add_option("--log", options.logFile, "Also write the log to FILE");
  cli.add_option("--data-dir", options.dataDir,
                 "Keep the stored settings in DIR (default: $XDG_DATA_HOME/pawstorm or "
                 "~/.local/share/pawstorm)");
  cli.add_option("--report", options.reportFile, "Write a JSON run report to FILE on exit");
  cli.add_option("--assets", options.assetsDir, "Read the scene data from DIR")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--dev", options.developer,
               "Developer mode: turns on the developer keys (some change stored settings)");
  cli.add_flag("--bot", options.bot,
               "A bot steers the hero through the joystick axes, like a careful player (for "
               "headless runs and their reports)");
  cli.add_option("--window", window,
                 "Window size in pixels, WxH (default 540x960); also the size of headless "
                 "screenshots");
  auto* shotOpt =
      cli.add_option("--screenshot", options.screenshotFile,
                     "Save the frame at game second --at as a PNG (window or headless)");
  cli.add_option("--at", at, "Game second of the --screenshot (default 0)")->needs(shotOpt);

  cli.add_option("--script", options.scriptFile,
                 "Replay the actions of FILE, one a line: 'T press NAME', 'T key KEYNAME', 'T drag "
                 "NAME DX DY', 'T screenshot FILE', 'T blur', 'T focus', and the platform's "
                 "events 'T audio-lost', 'T audio-back', 'T minimise', 'T restore', 'T "
                 "display-lost', 'T render-reset', 'T render-targets-reset' (T: seconds since the "
                 "start)");
  cli.add_option("--equip", equip,
                 "With --dev: the run starts with these weapons, NAME[:LEVEL],... (names: Sword, "
                 "Spinner, Helix, Boomerang, Blaze, Coin, PixelMissile, Heart, Damage, Critical, "
                 "Magnet, Projectile; LEVEL 1 to 50, default 1)");
  cli.add_flag("--invincible", options.invincible,
               "With --dev: the hero takes no damage, so a long run can be measured");
  cli.add_option("--monkey", monkey,
                 "With --dev: random presses, drags, keys, gamepad input and focus changes from "
                 "SEED (0 to 2^64-1), with the interface's invariants checked every frame");
  cli.add_option("--ads", ads,
                 "The rewarded advertisements: 'local' (default), our own advertisement page; "
                 "'offline', every load fails");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = cli.help();
    return ParseOutcome::ExitOk;
  } catch (const CLI::ParseError& e) {
    message = e.what();
    return ParseOutcome::ExitUsageError;
  }

  if (!seconds.empty()) {
    double value = 0;
    if (!ReadSeconds(seconds, 0, false, value)) {
      message = Expected("--seconds", "a number of seconds above 0", seconds);
      return ParseOutcome::ExitUsageError;
    }
    options.seconds = value;
  }
  if (!frames.empty()) {
    uint64_t value = 0;
    if (!ReadWhole(frames, 1, GameOptions::kMaxFrames, value)) {
      message = Expected(
          "--frames", fmt::format("a whole number from 1 to {}", GameOptions::kMaxFrames), frames);
      return ParseOutcome::ExitUsageError;
    }
    options.frames = value;
  }
  if (!runs.empty()) {
    uint64_t value = 0;
    if (!ReadWhole(runs, 1, GameOptions::kMaxRuns, value)) {
      message = Expected("--runs",
                         fmt::format("a whole number from 1 to {}", GameOptions::kMaxRuns), runs);
      return ParseOutcome::ExitUsageError;
    }
    options.runs = static_cast<int>(value);
  }
  if (!seed.empty()) {
    uint64_t value = 0;
    if (!ReadWhole(seed, 0, std::numeric_limits<uint64_t>::max(), value)) {
      message = Expected("--seed", "a whole number from 0 to 18446744073709551615", seed);
      return ParseOutcome::ExitUsageError;
    }
    options.seed = value;
  }
  if (!at.empty() && !ReadSeconds(at, 0, true, options.screenshotAt)) {
    message = Expected("--at", "a game second from 0 on", at);
    return ParseOutcome::ExitUsageError;
  }
  if (!equip.empty()) {
    if (!options.developer) {
      message = "--equip: works only in developer mode (add --dev)";
      return ParseOutcome::ExitUsageError;
    }
    if (!ParseEquip(equip, options.equip, message)) return ParseOutcome::ExitUsageError;
  }
  if (options.invincible && !options.developer) {
    message = "--invincible: works only in developer mode (add --dev)";
    return ParseOutcome::ExitUsageError;
  }
  if (!monkey.empty()) {
    // Its presses buy, wipe and spend: only where the developer keys already may.
    if (!options.developer) {
      message = "--monkey: works only in developer mode (add --dev)";
      return ParseOutcome::ExitUsageError;
    }
    uint64_t value = 0;
    if (!ReadWhole(monkey, 0, std::numeric_limits<uint64_t>::max(), value)) {
      message =
          Expected("--monkey", "a seed, a whole number from 0 to 18446744073709551615", monkey);
      return ParseOutcome::ExitUsageError;
    }
    options.monkey = value;
  }
  if (!options.scriptFile.empty()) {
    std::string error;
    if (!LoadScript(options.scriptFile, options.script, error)) {
      message = "--script: " + error;
      return ParseOutcome::ExitUsageError;
    }
  }
  if (!ads.empty()) {
    if (ads == "local") {
      options.ads = AdsMode::Local;
    } else if (ads == "offline") {
      options.ads = AdsMode::Offline;
    } else {
      message = Expected("--ads", "local or offline", ads);
      return ParseOutcome::ExitUsageError;
    }
  }
  if (!window.empty()) {
    std::smatch m;
    static const std::regex kSize(R"(^(\d{2,5})x(\d{2,5})$)");
    int w = 0, h = 0;
    if (std::regex_match(window, m, kSize)) {
      w = std::stoi(m[1]);
      h = std::stoi(m[2]);
    }
    if (w < 100 || h < 100 || w > 8192 || h > 8192) {
      message = "--window: expected WxH between 100x100 and 8192x8192, got \"" + window + "\"";
      return ParseOutcome::ExitUsageError;
    }
    options.windowWidth = w;
    options.windowHeight = h;
  }
  // Such a run never leaves the waiting screen, so no result ever ends it, only a bound:
  // --frames, or --seconds (whose stand-still rule ends a clock that never moves).
  if (!options.SomethingPressesStart() && !options.frames && !options.seconds) {
    message =
        "--headless: nothing presses start without --bot, --script or --monkey, and nothing "
        "would end the run: add --bot, or --frames N";
    return ParseOutcome::ExitUsageError;
  }
  return ParseOutcome::Run;
}

}  // namespace app
