#pragma once
// The ledger test's harness: the real game, headless, plays scripted actions from a fresh save
// while this kills it with SIGKILL at random moments (seeded), starts it again and goes on.
// After every kill the save is read back (StoredSave) and must be what the acknowledged actions
// explain, or that plus the one action under way, whole (Ledger).
//
// Half of the kills come at a moment drawn over the launch's whole life (start-up and the
// store's opening included), half a few milliseconds after a line the game writes about a
// change (just before or just after its commit), where a change written in two steps would be
// caught half done. A launch that plays its whole script is killed as it ends.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/ledger/Ledger.h"

namespace ledger {

struct ChainOptions {
  std::filesystem::path game;  // the pawstorm executable
  std::filesystem::path work;  // a folder of its own: the save, logs, scripts
  uint64_t seed = 1;
  int kills = 50;
  int maxActionsPerLaunch = 6;
};

struct ChainFigures {
  int kills = 0;
  int acknowledged = 0;                    // changes the game acknowledged
  std::array<int, kChangeKinds> byKind{};  // of them, by Change::Kind
  int inFlightKept = 0;                    // changes under way at a kill, found whole in the save
  int inFlightDropped = 0;                 // changes whose first line was logged, found absent
  int killsNearChange = 0;                 // kills aimed just after a line about a change
  std::vector<std::string> violations;
  double wallSeconds = 0;
};

ChainFigures RunKillChain(const ChainOptions& options);

}  // namespace ledger
