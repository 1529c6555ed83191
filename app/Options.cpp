/*
 * Turns the command line into a GameOptions, or into a message with an outcome that tells the
 * caller to stop. CLI11 splits the arguments, writes plain text and flags straight into the
 * options and gathers the numbers, the weapon list, the window size and the ads mode as raw text.
 * After the parse that text is read and checked flag by flag, and the first bad value ends the
 * work with one line. Checks that span several options come last, since they need the data folder,
 * the output names and the loaded script together. StoreFile is shared with the code that opens
 * the settings, so the save guarded here is the one the run uses.
 */
#include "app/Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>

#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "game/weapons/WeaponKinds.h"

namespace app {
namespace {

// Numbers are read here, not by the parser's own conversions: those wrap a negative seed to
// 2^64 - 1, take "nan" and "inf" for seconds and print the largest double in full when a value
// is out of range. Each bad value is one line naming the flag, what it takes and what it got.
// An empty value is a bad value too, never the flag's absence: an empty --data-dir would
// otherwise reach the player's own save.
std::string Expected(std::string_view flag, std::string_view what, const std::string& got) {
  return fmt::format("{}: expected {}, got \"{}\"", flag, what, engine::log::Shown(got));
}

// For the flags whose value is a path: CLI11 names the flag before the text.
CLI::Validator NotEmpty(std::string what) {
  // CLI11 takes an empty string from a validator as a pass and other text as the error. The lambda
  // holds its own copy of `what` because it runs during the parse, long after this call has
  // returned.
  return CLI::Validator(
      [what](const std::string& value) {
        return value.empty() ? fmt::format("expected {}, got \"\"", what) : std::string();
      },
      "");
}

// CLI::ExistingDirectory's lines, with the value shown as the log shows the user's text.
CLI::Validator AFolder() {
  return CLI::Validator(
      [](const std::string& value) {
        // The error_code overload keeps a path that cannot be read from throwing out of the
        // parser. The status follows symbolic links, so a link to a folder passes as a folder.
        std::error_code ec;
        const auto type = std::filesystem::status(value, ec).type();
        if (type == std::filesystem::file_type::directory) return std::string();
        const char* why = type == std::filesystem::file_type::not_found
                              ? "Directory does not exist"
                              : "Directory is actually a file";
        return fmt::format("{}: {}", why, engine::log::Shown(value));
      },
      "DIR");
}

// The whole text must be the number.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
  // from_chars skips no blanks and takes no plus sign, and for an unsigned type no minus either,
  // so "-1" fails instead of wrapping. Comparing with the end refuses "5s", yet `out` already
  // holds 5 by then: the callers read into a local and copy it only on success.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// `lowestAllowed` decides whether the bound itself passes: --seconds refuses 0, --at takes it.
// from_chars reads "inf" and "nan" as doubles, hence the finite test. `out` is untouched on
// failure, which --at relies on, as it passes the option's own field.
bool ReadSeconds(const std::string& text, double lowest, bool lowestAllowed, double& out) {
  double value = 0;
  if (!ReadNumber(text, value) || !std::isfinite(value)) return false;
  if (value < lowest || (!lowestAllowed && value == lowest)) return false;
  out = value;
  return true;
}

// Both bounds are included. With the full 64-bit range, as for --seed, the comparisons refuse
// nothing, and 2^64 is stopped by the overflow error inside ReadNumber.
bool ReadWhole(const std::string& text, uint64_t lowest, uint64_t highest, uint64_t& out) {
  uint64_t value = 0;
  if (!ReadNumber(text, value) || value < lowest || value > highest) return false;
  out = value;
  return true;
}

// "Sword,Coin:5" into its entries; false with a one-line message naming the bad entry.
bool ParseEquip(const std::string& text, std::vector<StartingWeapon>& out, std::string& message) {
  // Entries are appended as they are read, so after a failure `out` still holds the good ones
  // before the bad entry. A weapon named twice gives two entries.
  size_t start = 0;
  // For "Sword,Coin:5" (12 characters) the first comma is at 5, giving "Sword" and start 6; no
  // comma follows, so the end is 12, the entry is "Coin:5" and start becomes 13, which ends the
  // loop. The `<=` matters for a trailing comma: start then equals the size, and the empty last
  // entry is looked up as a name instead of being dropped.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string entry = text.substr(start, comma - start);
    start = comma + 1;
    const size_t colon = entry.find(':');
    // Without a colon the position is npos and substr takes the whole entry, at level 1.
    StartingWeapon weapon{entry.substr(0, colon), 1};
    if (!game::WeaponKindNamed(weapon.name)) {
      message = Expected("--equip", "a weapon name as listed by --help", weapon.name);
      return false;
    }
    // A colon promises a level: "Coin:" is refused for its empty text, not given the default. Only
    // the first colon splits, so "Coin:5:6" fails on "5:6".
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

// The save an output would be written over, if any: the one this run plays on, or the
// player's own in the default folder (a run on another --data-dir must not harm it either).
std::filesystem::path SaveInTheWay(const GameOptions& options, const std::string& output) {
  // An empty name means that this output was not asked for.
  if (output.empty()) return {};
  const std::filesystem::path defaultDir = engine::DefaultDataDir();
  // The run's own save comes first, so it is the one named when both match. An empty default
  // folder stays empty: joined with the file name it would become a relative path in the working
  // folder.
  for (const std::filesystem::path& store :
       {StoreFile(options),
        defaultDir.empty() ? defaultDir : defaultDir / engine::kSettingsFileName}) {
    if (!store.empty() && engine::IsStoreFile(store, output)) return store;
  }
  return {};
}

// An output written over the save would lose it: a log file empties it on open, a report
// replaces it at exit.
bool OutputsSpareTheSave(const GameOptions& options, std::string& message) {
  // `store` is the settings file itself, so its parent is the folder shown to the user.
  const auto why = [](const std::string& output, const std::filesystem::path& store) {
    return fmt::format("\"{}\" is part of the save in {}; choose another file",
                       engine::log::Shown(output),
                       engine::log::Shown(store.parent_path().string()));
  };
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--log", &options.logFile},
      {"--report", &options.reportFile},
      {"--screenshot", &options.screenshotFile},
  };
  for (const auto& [flag, output] : outputs) {
    if (const auto store = SaveInTheWay(options, *output); !store.empty()) {
      message = fmt::format("{}: {}", flag, why(*output, store));
      return false;
    }
  }
  // Screenshot actions keep their file in `name`; for other kinds that field is no output path, so
  // they are skipped.
  for (const ScriptAction& action : options.script) {
    if (action.kind != ScriptAction::Screenshot) continue;
    if (const auto store = SaveInTheWay(options, action.name); !store.empty()) {
      message = fmt::format("--script: script line {}: screenshot {}", action.line,
                            why(action.name, store));
      return false;
    }
  }
  return true;
}

}  // namespace

// An empty result means that there is no folder to keep settings in, and InstallStore then keeps
// them in memory. The path is only composed here; nothing is created or opened.
std::filesystem::path StoreFile(const GameOptions& options) {
  const std::filesystem::path dir =
      options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
  return dir.empty() ? dir : dir / engine::kSettingsFileName;
}

// `options` is filled along the way, so after an outcome other than Run it may be half set and
// should not be used.
ParseOutcome ParseOptions(int argc, const char* const* argv, GameOptions& options,
                          std::string& message) {
  CLI::App cli{
      "Pawstorm: steer a cat through endless waves of foes while its weapons fire on their "
      "own.\nWith a display it opens a window; --headless runs without one.",
      "pawstorm"};
  // CLI11 writes into these strings through references during the parse, so they must live until
  // it is done.
  std::string window, seconds, frames, seed, at, equip, runs, ads, monkey;
  cli.add_flag("--headless", options.headless,
               "Run with no window and no sound, on a fixed frame step of 1/60 s, as fast as the "
               "machine allows; without --bot, --script or --monkey nothing presses start, and "
               "it needs --frames or --seconds to end");
  // The option pointers are kept for count(): it tells a flag given with an empty value, which
  // must be refused, from a flag left out, which keeps its default.
  auto* secondsOpt =
      cli.add_option("--seconds", seconds, "Quit after S seconds of game time (S > 0)");
  auto* framesOpt = cli.add_option(
      "--frames", frames, fmt::format("Quit after N frames (1 to {})", GameOptions::kMaxFrames));
  auto* runsOpt = cli.add_option(
      "--runs", runs,
      fmt::format("Play N runs (1 to {}): the program ends when the last one's result "
                  "shows; the bot closes each earlier result to start the next run "
                  "(default: 1 headless or with --bot, unlimited in a window)",
                  GameOptions::kMaxRuns));
  auto* seedOpt =
      cli.add_option("--seed", seed, "Seed of the random generator, 0 to 2^64-1 (default: random)");
  cli.add_option("--log", options.logFile, "Also write the log to FILE")
      ->check(NotEmpty("a file name"));
  cli.add_option("--data-dir", options.dataDir,
                 "Keep the stored settings in DIR (default: $XDG_DATA_HOME/pawstorm or "
                 "~/.local/share/pawstorm)")
      ->check(NotEmpty("a folder"));
  cli.add_option("--report", options.reportFile, "Write a JSON run report to FILE on exit")
      ->check(NotEmpty("a file name"));
  // The checks run in this order, so an empty value gets the plainer message before the folder is
  // looked up.
  cli.add_option("--assets", options.assetsDir, "Read the scene data from DIR")
      ->check(NotEmpty("a folder of scene data"))
      ->check(AFolder());
  cli.add_flag("--dev", options.developer,
               "Developer mode: turns on the developer keys (some change stored settings)");
  cli.add_flag("--bot", options.bot,
               "A bot steers the hero through the joystick axes, like a careful player (for "
               "headless runs and their reports)");
  auto* windowOpt =
      cli.add_option("--window", window,
                     "Window size in pixels, WxH (default 540x960); also the size of headless "
                     "screenshots");
  auto* shotOpt = cli.add_option("--screenshot", options.screenshotFile,
                                 "Save the frame at game second --at as a PNG (window or headless)")
                      ->check(NotEmpty("a file name"));
  // needs() makes --at without --screenshot a parse error, reported by the catch below.
  auto* atOpt =
      cli.add_option("--at", at, "Game second of the --screenshot (default 0)")->needs(shotOpt);

  cli.add_option("--script", options.scriptFile,
                 "Replay the actions of FILE, one a line: 'T press NAME', 'T key KEYNAME', 'T drag "
                 "NAME DX DY', 'T screenshot FILE', 'T blur', 'T focus', and the platform's "
                 "events 'T audio-lost', 'T audio-back', 'T minimise', 'T restore', 'T "
                 "display-lost', 'T render-reset', 'T render-targets-reset' (T: seconds since the "
                 "start)")
      ->check(NotEmpty("a file name"));
  auto* equipOpt = cli.add_option(
      "--equip", equip,
      fmt::format("With --dev: the run starts with these weapons, NAME[:LEVEL],... (names: {}; "
                  "LEVEL 1 to {}, default 1)",
                  game::WeaponKindNames(), GameOptions::kMaxEquipLevel));
  cli.add_flag("--invincible", options.invincible,
               "With --dev: the hero takes no damage, so a long run can be measured");
  auto* monkeyOpt = cli.add_option(
      "--monkey", monkey,
      "With --dev: random presses, drags, keys, gamepad input and focus changes from "
      "SEED (0 to 2^64-1), with the interface's invariants checked every frame");
  auto* adsOpt =
      cli.add_option("--ads", ads,
                     "The rewarded advertisements: 'local' (default), our own advertisement page; "
                     "'offline', every load fails");

  // CallForHelp derives from ParseError, so it has to be caught first, or --help would end as a
  // usage error.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = cli.help();
    return ParseOutcome::ExitOk;
  } catch (const CLI::ParseError& e) {
    message = engine::log::Shown(e.what());  // it may quote an unexpected argument as it is
    return ParseOutcome::ExitUsageError;
  }

  if (secondsOpt->count() > 0) {
    double value = 0;
    if (!ReadSeconds(seconds, 0, false, value)) {
      message = Expected("--seconds", "a number of seconds above 0", seconds);
      return ParseOutcome::ExitUsageError;
    }
    options.seconds = value;
  }
  if (framesOpt->count() > 0) {
    uint64_t value = 0;
    if (!ReadWhole(frames, 1, GameOptions::kMaxFrames, value)) {
      message = Expected(
          "--frames", fmt::format("a whole number from 1 to {}", GameOptions::kMaxFrames), frames);
      return ParseOutcome::ExitUsageError;
    }
    options.frames = value;
  }
  if (runsOpt->count() > 0) {
    uint64_t value = 0;
    if (!ReadWhole(runs, 1, GameOptions::kMaxRuns, value)) {
      message = Expected("--runs",
                         fmt::format("a whole number from 1 to {}", GameOptions::kMaxRuns), runs);
      return ParseOutcome::ExitUsageError;
    }
    options.runs = static_cast<int>(value);
  }
  // Zero is a valid seed and differs from no seed: RunGame draws a random one only when this
  // option is unset.
  if (seedOpt->count() > 0) {
    uint64_t value = 0;
    if (!ReadWhole(seed, 0, std::numeric_limits<uint64_t>::max(), value)) {
      message = Expected("--seed", "a whole number from 0 to 18446744073709551615", seed);
      return ParseOutcome::ExitUsageError;
    }
    options.seed = value;
  }
  if (atOpt->count() > 0 && !ReadSeconds(at, 0, true, options.screenshotAt)) {
    message = Expected("--at", "a game second from 0 on", at);
    return ParseOutcome::ExitUsageError;
  }
  // The whole line is parsed by now, so --dev may stand before or after --equip. It is tested
  // before the list is read: without it, even a misspelt weapon gets the message about developer
  // mode.
  if (equipOpt->count() > 0) {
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
  if (monkeyOpt->count() > 0) {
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
  // Loaded here so that a bad script is a usage error before the run opens anything, and so that
  // its screenshot names are known to the save check below.
  if (!options.scriptFile.empty()) {
    std::string error;
    if (!LoadScript(options.scriptFile, options.script, error)) {
      message = "--script: " + error;
      return ParseOutcome::ExitUsageError;
    }
  }
  if (adsOpt->count() > 0) {
    if (ads == "local") {
      options.ads = AdsMode::Local;
    } else if (ads == "offline") {
      options.ads = AdsMode::Offline;
    } else {
      message = Expected("--ads", "local or offline", ads);
      return ParseOutcome::ExitUsageError;
    }
  }
  if (windowOpt->count() > 0) {
    std::smatch m;
    // At most five digits a side keeps stoi far from overflow; the real limits are tested below.
    static const std::regex kSize(R"(^(\d{2,5})x(\d{2,5})$)");
    int w = 0, h = 0;
    if (std::regex_match(window, m, kSize)) {
      w = std::stoi(m[1]);
      h = std::stoi(m[2]);
    }
    // One test covers both failures: "abc" does not match and leaves 0 and 0, while "99x960"
    // matches but 99 is under 100.
    if (w < 100 || h < 100 || w > 8192 || h > 8192) {
      message = Expected("--window", "WxH between 100x100 and 8192x8192", window);
      return ParseOutcome::ExitUsageError;
    }
    options.windowWidth = w;
    options.windowHeight = h;
  }
  // This must come after the script is loaded and before the caller acts on the options: RunGame
  // opens the log file early, and opening empties it.
  if (!OutputsSpareTheSave(options, message)) return ParseOutcome::ExitUsageError;
  // Such a run never leaves the waiting screen, so no result ever ends it, only a bound:
  // --frames, or --seconds (whose stand-still rule ends a clock that never moves).
  if (!options.SomethingPressesStart() && !options.frames && !options.seconds) {
    // The same command line with --frames 600 passes, and LoadMainScene then only warns that
    // nothing presses start.
    message =
        "--headless: nothing presses start without --bot, --script or --monkey, and nothing "
        "would end the run: add --bot, or --frames N";
    return ParseOutcome::ExitUsageError;
  }
  return ParseOutcome::Run;
}

}  // namespace app
