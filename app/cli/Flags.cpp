/*
 * Holds the table of command line flags and the readers that turn their text into GameOptions. An
 * entry has either a toggle, the switch it sets, or a reader, which checks the text and then
 * stores the value or returns false with a message. The numeric readers share ReadWhole and
 * ReadSeconds for the checks and Expected for the wording, so limits and messages keep one form.
 * Flags gives out the table, and HelpOf completes an entry's help text from the same constants the
 * readers check against.
 */
#include "app/cli/Flags.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <regex>

#include "engine/core/Log.h"
#include "game/weapons/WeaponKinds.h"

namespace app {
namespace {

// Numbers are read here, not by the parser's own conversions: those wrap a negative seed to
// 2^64 - 1, take "nan" and "inf" for seconds and print the largest double in full when a value
// is out of range. Each bad value is one line naming the flag, what it takes and what it got.
std::string Expected(std::string_view flag, std::string_view what, const std::string& got) {
  // For example, --seed with the text abc gives: --seed: expected a whole number from 0 to
  // 18446744073709551615, got "abc".
  return fmt::format("{}: expected {}, got \"{}\"", flag, what, engine::log::Shown(got));
}

// The whole text must be the number.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
  // from_chars skips no spaces and takes no plus sign, and for unsigned types it refuses a minus
  // instead of wrapping. "12x" stops before the x, so ptr is not the end and the text is refused,
  // though `out` already holds 12; the callers therefore read into a local value first. Empty text
  // fails as well.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// `lowestAllowed` decides whether the limit itself passes: with a lowest of 0, the text "0" is
// fine for --at but not for --seconds. The finite check is needed since from_chars reads "inf" and
// "nan" as doubles. `out` changes only on success.
bool ReadSeconds(const std::string& text, double lowest, bool lowestAllowed, double& out) {
  double value = 0;
  if (!ReadNumber(text, value) || !std::isfinite(value)) return false;
  if (value < lowest || (!lowestAllowed && value == lowest)) return false;
  out = value;
  return true;
}

// Both limits are included. A number too large for 64 bits, such as 18446744073709551616, already
// fails in from_chars, so the range check works even when `highest` is the largest value there is.
bool ReadWhole(const std::string& text, uint64_t lowest, uint64_t highest, uint64_t& out) {
  uint64_t value = 0;
  if (!ReadNumber(text, value) || value < lowest || value > highest) return false;
  out = value;
  return true;
}

// The seed messages below spell this figure out, so they must change along with it.
constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();

bool ReadGameSeconds(std::string_view flag, const std::string& text, GameOptions& options,
                     std::string& message) {
  double value = 0;
  if (!ReadSeconds(text, 0, false, value)) {
    message = Expected(flag, "a number of seconds above 0", text);
    return false;
  }
  options.seconds = value;
  return true;
}

bool ReadFrames(std::string_view flag, const std::string& text, GameOptions& options,
                std::string& message) {
  uint64_t value = 0;
  // The limit in the message comes from the same constant as the check, so the two can't drift
  // apart.
  if (!ReadWhole(text, 1, GameOptions::kMaxFrames, value)) {
    message =
        Expected(flag, fmt::format("a whole number from 1 to {}", GameOptions::kMaxFrames), text);
    return false;
  }
  options.frames = value;
  return true;
}

bool ReadRuns(std::string_view flag, const std::string& text, GameOptions& options,
              std::string& message) {
  uint64_t value = 0;
  if (!ReadWhole(text, 1, GameOptions::kMaxRuns, value)) {
    message =
        Expected(flag, fmt::format("a whole number from 1 to {}", GameOptions::kMaxRuns), text);
    return false;
  }
  // The narrowing keeps the value only as long as kMaxRuns fits in an int.
  options.runs = static_cast<int>(value);
  return true;
}

bool ReadSeed(std::string_view flag, const std::string& text, GameOptions& options,
              std::string& message) {
  uint64_t value = 0;
  // 0 is a seed like any other here, so it can't be used to mean that none was given.
  if (!ReadWhole(text, 0, kMaxSeed, value)) {
    message = Expected(flag, "a whole number from 0 to 18446744073709551615", text);
    return false;
  }
  options.seed = value;
  return true;
}

bool ReadScreenshotSecond(std::string_view flag, const std::string& text, GameOptions& options,
                          std::string& message) {
  // Can write straight into the options because ReadSeconds leaves its output alone when it fails,
  // so the earlier value stays.
  if (ReadSeconds(text, 0, true, options.screenshotAt)) return true;
  message = Expected(flag, "a game second from 0 on", text);
  return false;
}

// "Sword,Coin:5" into its entries; false with a one-line message naming the bad entry.
bool ReadEquip(std::string_view flag, const std::string& text, GameOptions& options,
               std::string& message) {
  size_t start = 0;
  // Runs up to and including the text's size, so empty text or a trailing comma yields an empty
  // entry that has to pass the name check too. For "Sword,Coin:5", 12 characters long, the first
  // comma is at 5 and the next start is 6; then no comma is found, the entry ends at 12, and start
  // becomes 13, which ends the loop.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string entry = text.substr(start, comma - start);
    start = comma + 1;
    const size_t colon = entry.find(':');
    // Without a colon, substr takes the whole entry as the name and the level stays 1.
    StartingWeapon weapon{entry.substr(0, colon), 1};
    if (!game::WeaponKindNamed(weapon.name)) {
      message = Expected(flag, "a weapon name as listed by --help", weapon.name);
      return false;
    }
    if (colon != std::string::npos) {
      uint64_t level = 0;
      const std::string levelText = entry.substr(colon + 1);
      // Everything after the first colon must be the number, so "Coin:" and "Coin:5:6" are both
      // refused.
      if (!ReadWhole(levelText, 1, GameOptions::kMaxEquipLevel, level)) {
        message = Expected(flag,
                           fmt::format("a level from 1 to {} after \"{}:\"",
                                       GameOptions::kMaxEquipLevel, weapon.name),
                           levelText);
        return false;
      }
      weapon.level = static_cast<int>(level);
    }
    // Entries are added as they are read: those before a bad one remain in the list when the
    // reader returns false, and a name given twice makes two entries.
    options.equip.push_back(weapon);
  }
  return true;
}

bool ReadMonkey(std::string_view flag, const std::string& text, GameOptions& options,
                std::string& message) {
  uint64_t value = 0;
  if (!ReadWhole(text, 0, kMaxSeed, value)) {
    message = Expected(flag, "a seed, a whole number from 0 to 18446744073709551615", text);
    return false;
  }
  options.monkey = value;
  return true;
}

// Loads and parses the file right here, so a mistake in the script is reported as a bad flag value
// before it could be played. The loader's message already names the file or the line, and only the
// flag is put in front.
bool ReadScript(std::string_view flag, const std::string& text, GameOptions& options,
                std::string& message) {
  options.scriptFile = text;
  std::string error;
  if (LoadScript(options.scriptFile, options.script, error)) return true;
  message = fmt::format("{}: {}", flag, error);
  return false;
}

bool ReadAds(std::string_view flag, const std::string& text, GameOptions& options,
             std::string& message) {
  // Only these exact spellings count; "Local" is refused.
  if (text == "local") {
    options.ads = AdsMode::Local;
  } else if (text == "offline") {
    options.ads = AdsMode::Offline;
  } else {
    message = Expected(flag, "local or offline", text);
    return false;
  }
  return true;
}

bool ReadWindow(std::string_view flag, const std::string& text, GameOptions& options,
                std::string& message) {
  std::smatch m;
  // Static, so the pattern is compiled once. The limit of five digits keeps stoi from overflowing
  // an int, as 99999 is the most it can get.
  static const std::regex kSize(R"(^(\d{2,5})x(\d{2,5})$)");
  int w = 0, h = 0;
  if (std::regex_match(text, m, kSize)) {
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
  }
  // Text that doesn't match leaves both sizes at 0 and so ends in the same message as a size out
  // of range. "540x960" passes, while "50x960" matches the pattern but fails on the width.
  if (w < 100 || h < 100 || w > 8192 || h > 8192) {
    message = Expected(flag, "WxH between 100x100 and 8192x8192", text);
    return false;
  }
  options.windowWidth = w;
  options.windowHeight = h;
  return true;
}

// The paths are checked by the parser (ValueCheck) and taken as they are.
template <std::string GameOptions::*kField>
bool ReadPath(std::string_view, const std::string& text, GameOptions& options, std::string&) {
  // The table entry names the member as a template argument, so one function serves the path flags
  // and still fits the plain ReadValue pointer.
  options.*kField = text;
  return true;
}

// The table's order is the order the values are read in, and so which of several bad ones is
// named; --help lists them in this order under their headings.
using G = FlagGroup;
// An entry without a group falls under Run, and the fields must follow the order in which Flag
// declares them. Help texts of developer-only flags start in lower case because HelpOf puts "With
// --dev: " before them.
constexpr Flag kFlags[] = {
    {.name = "--headless",
     .toggle = &GameOptions::headless,
     .help = "Run with no window and no sound, on a fixed frame step of 1/60 s, as fast as the "
             "machine allows; without --bot, --script or --monkey nothing presses start, and "
             "it needs --frames or --seconds to end"},
    {.name = "--seconds",
     .read = ReadGameSeconds,
     .help = "Quit after S seconds of game time (S > 0)"},
    {.name = "--frames", .read = ReadFrames, .help = "Quit after N frames (1 to {max_frames})"},
    {.name = "--runs",
     .read = ReadRuns,
     .help = "Play N runs (1 to {max_runs}): the program ends when the last one's result "
             "shows; the bot closes each earlier result to start the next run (default: 1 "
             "headless or with --bot, unlimited in a window)"},
    {.name = "--seed",
     .read = ReadSeed,
     .help = "Seed of the random generator, 0 to 2^64-1 (default: random)"},
    {.name = "--log",
     .group = G::Files,
     .read = ReadPath<&GameOptions::logFile>,
     .help = "Also write the log to FILE",
     .check = ValueCheck::FileName},
    {.name = "--data-dir",
     .group = G::Files,
     .read = ReadPath<&GameOptions::dataDir>,
     .help = "Keep the stored settings in DIR (default: $XDG_DATA_HOME/pawstorm or "
             "~/.local/share/pawstorm)",
     .check = ValueCheck::Folder},
    {.name = "--report",
     .group = G::Files,
     .read = ReadPath<&GameOptions::reportFile>,
     .help = "Write a JSON run report to FILE on exit",
     .check = ValueCheck::FileName},
    {.name = "--assets",
     .group = G::Files,
     .read = ReadPath<&GameOptions::assetsDir>,
     .help = "Read the scene data from DIR",
     .check = ValueCheck::SceneFolder},
    {.name = "--dev",
     .group = G::Developer,
     .toggle = &GameOptions::developer,
     .help = "Developer mode: turns on the developer keys (some change stored settings)"},
    {.name = "--bot",
     .group = G::Play,
     .toggle = &GameOptions::bot,
     .help = "A bot steers the hero through the joystick axes, like a careful player (for "
             "headless runs and their reports)"},
    {.name = "--screenshot",
     .group = G::Files,
     .read = ReadPath<&GameOptions::screenshotFile>,
     .help = "Save the frame at game second --at as a PNG (window or headless)",
     .check = ValueCheck::FileName},
    {.name = "--at",
     .group = G::Files,
     .read = ReadScreenshotSecond,
     .help = "Game second of the --screenshot (default 0)",
     .needs = "--screenshot"},
    {.name = "--equip",
     .group = G::Developer,
     .developerOnly = true,
     .read = ReadEquip,
     .help = "the run starts with these weapons, NAME[:LEVEL],... (names: {weapons}; LEVEL 1 "
             "to {max_level}, default 1)"},
    {.name = "--invincible",
     .group = G::Developer,
     .developerOnly = true,
     .toggle = &GameOptions::invincible,
     .help = "the hero takes no damage, so a long run can be measured"},
    // Its presses buy, wipe and spend: only where the developer keys already may.
    {.name = "--monkey",
     .group = G::Developer,
     .developerOnly = true,
     .read = ReadMonkey,
     .help = "random presses, drags, keys, gamepad input and focus changes from SEED (0 to "
             "2^64-1), with the interface's invariants checked every frame"},
    {.name = "--script",
     .group = G::Play,
     .read = ReadScript,
     .help = "Replay the actions of FILE, one a line: {script_lines} (T: seconds since the start)",
     .check = ValueCheck::FileName},
    {.name = "--ads",
     .group = G::Play,
     .read = ReadAds,
     .help = "The rewarded advertisements: 'local' (default), our own advertisement page; "
             "'offline', every load fails"},
    {.name = "--window",
     .read = ReadWindow,
     .help = "Window size in pixels, WxH (default 540x960); also the size of headless "
             "screenshots"},
};

}  // namespace

// With no default case, a compiler that warns about unhandled enumerators can point to a group
// added without a heading. The last return serves values outside the enum.
const char* GroupHeading(FlagGroup group) {
  switch (group) {
    case FlagGroup::Run:
      return "Running";
    case FlagGroup::Files:
      return "Files";
    case FlagGroup::Play:
      return "Who plays";
    case FlagGroup::Developer:
      return "Developer mode";
  }
  return "Options";
}

// The span views a constant table with static lifetime, so callers may keep it and pointers to its
// entries.
std::span<const Flag> Flags() { return kFlags; }

std::string HelpOf(const Flag& flag) {
  // The text is known only at run time, hence fmt::runtime: a misspelt placeholder in the table
  // still compiles and throws here. A literal brace in a help text has to be doubled. Figures a
  // text doesn't mention are ignored, so the same arguments serve every flag.
  const std::string help = fmt::format(
      fmt::runtime(flag.help), fmt::arg("max_frames", GameOptions::kMaxFrames),
      fmt::arg("max_runs", GameOptions::kMaxRuns), fmt::arg("weapons", game::WeaponKindNames()),
      fmt::arg("max_level", GameOptions::kMaxEquipLevel),
      fmt::arg("script_lines", ScriptLineForms()));
  return flag.developerOnly ? "With --dev: " + help : help;
}

}  // namespace app
