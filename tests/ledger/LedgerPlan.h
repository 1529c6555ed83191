#pragma once
// What one launch of the game is asked to do: a few actions drawn at random (seeded) among
// those the save can pay for, written as a --script through the game's real screens: runs that
// end in an award (F1), some with F3 or F4 pressed during play, legacy upgrades bought on the
// legacy screen, cats bought in the shop, rewarded advertisements watched to the end.
#include <random>
#include <string>

#include "tests/ledger/Ledger.h"

namespace ledger {

struct LaunchPlan {
  std::string script;        // the --script text; its last line presses kEndMark
  double scriptSeconds = 0;  // when its last line comes
  int actions = 0;
  bool developerPoints = false;  // F3 is pressed in some run
  bool deleteAll = false;        // F4 is
};

// A name nothing has: the script's last line presses it, so "nothing pressable named" it in
// the log says the script has been played to its end.
inline constexpr const char* kEndMark = "LedgerScriptEnd";

// Up to `maxActions` actions for a game that starts with `save`, its chosen cat `chosenCat`.
LaunchPlan PlanLaunch(const Save& save, int chosenCat, int maxActions, std::mt19937_64& random);

}  // namespace ledger
