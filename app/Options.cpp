#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace app {

ParseOutcome ParseOptions(int argc, const char* const* argv, GameOptions& options,
                          std::string& message) {
  CLI::App cli{
      "Pawstorm: steer a cat through endless waves of foes while its weapons fire on their "
      "own.\nWith a display it opens a window; --headless runs without one.",
      "pawstorm"};
  std::string window;
  double seconds = 0;
  uint64_t frames = 0, seed = 0;
  cli.add_flag("--headless", options.headless,
               "Run with no window and no sound, on a fixed frame step of 1/60 s, as fast as the "
               "machine allows");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Quit after S seconds of game time")
                         ->check(CLI::PositiveNumber);
  auto* framesOpt =
      cli.add_option("--frames", frames, "Quit after N frames")->check(CLI::PositiveNumber);
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator (default: random)");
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
  cli.add_option("--at", options.screenshotAt, "Game second of the --screenshot (default 0)")
      ->check(CLI::NonNegativeNumber)
      ->needs(shotOpt);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = cli.help();
    return ParseOutcome::ExitOk;
  } catch (const CLI::ParseError& e) {
    message = e.what();
    return ParseOutcome::ExitUsageError;
  }

  if (secondsOpt->count()) options.seconds = seconds;
  if (framesOpt->count()) options.frames = frames;
  if (seedOpt->count()) options.seed = seed;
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
  return ParseOutcome::Run;
}

}  // namespace app
