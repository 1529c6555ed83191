#pragma once
// Reads one launch's log into the ledger: every line the game writes once a change is stored
// adds that change, and the lines written before a commit say what may have been under way when
// the kill came. The game's own figures are checked on the way: the points an acknowledgement
// names, and the balance each main scene reads at its start ("Legacy Points : <balance>").
#include <array>
#include <string>
#include <vector>

#include "tests/ledger/Ledger.h"

namespace ledger {

struct LaunchReading {
  InFlight inFlight;                       // what may have been under way at the kill
  int acknowledged = 0;                    // changes acknowledged in this launch
  std::array<int, kChangeKinds> byKind{};  // of them, by Change::Kind
  std::vector<std::string> faults;         // lines that disagree with the ledger
};

// `lines`: the launch's complete log lines, in order (a line cut short by the kill left out).
LaunchReading ReadLaunch(const std::vector<std::string>& lines, Ledger& ledger);

}  // namespace ledger
