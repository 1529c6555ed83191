/*
 * Reads an upgrade's level from the settings when it is built and writes it back when it is
 * raised.
 */
#include "game/meta/LegacyUpgrade.h"

#include <algorithm>

#include "engine/store/Settings.h"

namespace game {

// Name is declared before UpgradeLevel, so StoredLevel reads the filled member, not the moved-from
// parameter.
LegacyUpgrade::LegacyUpgrade(std::string name, int maxLevel, ApplyUpgradeDelagate applyUpgrade)
    : Name(std::move(name)),
      UpgradeLevel(StoredLevel(Name)),
      MaxLevel(maxLevel),
      ApplyUpgrade(std::move(applyUpgrade)) {}

int LegacyUpgrade::StoredLevel(const std::string& name) {
  return std::max(engine::Settings().GetInt(name, 0), 0);
}

void LegacyUpgrade::IncreaseLevel() {
  if (UpgradeLevel >= MaxLevel) return;
  ++UpgradeLevel;
  engine::Settings().SetInt(Name, UpgradeLevel);
}

}  // namespace game
