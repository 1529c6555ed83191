/*
 * Keeps an upgrade's level in step with the settings store.
 */
#include "game/meta/LegacyUpgrade.h"

#include "engine/store/Settings.h"

namespace game {

// Name is declared before UpgradeLevel, so it is already filled when GetInt reads it; the
// parameter has been moved from by then.
LegacyUpgrade::LegacyUpgrade(std::string name, int maxLevel, ApplyUpgradeDelagate applyUpgrade)
    : Name(std::move(name)),
      UpgradeLevel(engine::Settings().GetInt(Name, 0)),
      MaxLevel(maxLevel),
      ApplyUpgrade(std::move(applyUpgrade)) {}

void LegacyUpgrade::IncreaseLevel() {
  if (UpgradeLevel >= MaxLevel) return;
  ++UpgradeLevel;
  engine::Settings().SetInt(Name, UpgradeLevel);
}

}  // namespace game
