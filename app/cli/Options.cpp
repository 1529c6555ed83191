#include "app/cli/Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <vector>

#include "app/cli/Flags.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace app {
namespace {

// The parser's own checks of a value, ahead of the readers (ValueCheck). For the flags whose
// value is a path: CLI11 names the flag before the text.
CLI::Validator NotEmpty(std::string what) {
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

// The save an output would be written over, if any: the one this run plays on, or the
// player's own in the default folder (a run on another --data-dir must not harm it either).
std::filesystem::path SaveInTheWay(const GameOptions& options, const std::string& output) {
  if (output.empty()) return {};
  const std::filesystem::path defaultDir = engine::DefaultDataDir();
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

// Registers one entry of the table: a switch sets its option as it is read; a value is kept as
// text for its reader, after the parser's own checks.
CLI::Option* AddFlag(CLI::App& cli, const Flag& flag, std::string& value, GameOptions& options) {
  const std::string help = HelpOf(flag);
  CLI::Option* option = flag.read ? cli.add_option(flag.name, value, help)
                                  : cli.add_flag(flag.name, options.*flag.toggle, help);
  option->group(GroupHeading(flag.group));
  switch (flag.check) {
    case ValueCheck::None:
      break;
    case ValueCheck::FileName:
      option->check(NotEmpty("a file name"));
      break;
    case ValueCheck::Folder:
      option->check(NotEmpty("a folder"));
      break;
    case ValueCheck::SceneFolder:
      option->check(NotEmpty("a folder of scene data"))->check(AFolder());
      break;
  }
  if (flag.needs) option->needs(cli.get_option(flag.needs));
  return option;
}

}  // namespace

std::filesystem::path StoreFile(const GameOptions& options) {
  const std::filesystem::path dir =
      options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
  return dir.empty() ? dir : dir / engine::kSettingsFileName;
}

ParseOutcome ParseOptions(int argc, const char* const* argv, GameOptions& options,
                          std::string& message) {
  CLI::App cli{
      "Pawstorm: steer a cat through endless waves of foes while its weapons fire on their "
      "own.\nWith a display it opens a window; --headless runs without one.",
      "pawstorm"};
  const std::span<const Flag> flags = Flags();
  std::vector<std::string> values(flags.size());
  std::vector<CLI::Option*> given(flags.size());
  for (size_t i = 0; i < flags.size(); ++i) given[i] = AddFlag(cli, flags[i], values[i], options);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = cli.help();
    return ParseOutcome::ExitOk;
  } catch (const CLI::ParseError& e) {
    message = engine::log::Shown(e.what());  // it may quote an unexpected argument as it is
    return ParseOutcome::ExitUsageError;
  }

  for (size_t i = 0; i < flags.size(); ++i) {
    const Flag& flag = flags[i];
    // A switch counts as given when it is on (--invincible=false asks for nothing).
    if (flag.read ? given[i]->count() == 0 : !(options.*flag.toggle)) continue;
    if (flag.developerOnly && !options.developer) {
      message = fmt::format("{}: works only in developer mode (add --dev)", flag.name);
      return ParseOutcome::ExitUsageError;
    }
    if (flag.read && !flag.read(flag.name, values[i], options, message))
      return ParseOutcome::ExitUsageError;
  }
  if (!OutputsSpareTheSave(options, message)) return ParseOutcome::ExitUsageError;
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
