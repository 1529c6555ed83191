/*
 * Merging only ever ORs, so the order in which callers hand over their switches cannot matter.
 */
#include "game/core/RunModifiers.h"

namespace game {

void RunSwitches::TurnOn(const RunSwitches& other) {
  isExecuted = isExecuted || other.isExecuted;
  isInstanceDeath = isInstanceDeath || other.isInstanceDeath;
  isKnockback = isKnockback || other.isKnockback;
  isGemUpgrade = isGemUpgrade || other.isGemUpgrade;
  isExplode = isExplode || other.isExplode;
  isRegen = isRegen || other.isRegen;
  isDecrease = isDecrease || other.isDecrease;
}

RunModifiers& RunModifiers::Current() {
  static RunModifiers modifiers;
  return modifiers;
}

// Assigns in place, so references already handed out by Current stay valid.
void RunModifiers::Reset() { Current() = RunModifiers{}; }

}  // namespace game
