#pragma once
// The command line's flags, one entry each: its name, its heading in --help, whether it works
// only in developer mode, and the reader that turns its text into GameOptions. ParseOptions reads
// the given flags in the table's order, so when several are wrong the first in the table is the
// one named.
#include <span>
#include <string>
#include <string_view>

#include "app/cli/Options.h"

namespace app {

// The headings --help groups the flags under (each group shows where its first flag stands).
enum class FlagGroup { Run, Files, Play, Developer };
const char* GroupHeading(FlagGroup group);

// What the parser checks of a value as it reads it, before any reader: a path is never empty
// (an empty --data-dir would otherwise reach the player's own save), scene data is a folder.
enum class ValueCheck { None, FileName, Folder, SceneFolder };

// Fills `options` from `text`, or returns false with a one-line `message` naming `flag`.
using ReadValue = bool (*)(std::string_view flag, const std::string& text, GameOptions& options,
                           std::string& message);

struct Flag {
  const char* name = nullptr;  // "--seconds"
  FlagGroup group = FlagGroup::Run;
  bool developerOnly = false;  // refused without --dev (--help says so)
  ReadValue read = nullptr;    // none: a switch, which sets `toggle`
  bool GameOptions::*toggle = nullptr;
  // Its line in --help; {max_frames}, {max_runs}, {weapons} and {max_level} stand for the
  // figures GameOptions and the weapon kinds hold, {script_lines} for the script's line forms
  // (HelpOf fills them in).
  const char* help = nullptr;
  ValueCheck check = ValueCheck::None;
  const char* needs = nullptr;  // a flag this one only goes with
};

std::span<const Flag> Flags();
// The flag's line in --help, its figures filled in and developer mode named where it is needed.
std::string HelpOf(const Flag& flag);

}  // namespace app
