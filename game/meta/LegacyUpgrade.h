#pragma once
// LegacyUpgrade: one permanent upgrade bought with "Legacy Points" between runs. Its level lives
// only in the stored settings, under the upgrade's own display text (for example "+5% 공격력"),
// so the text is both what its row shows and the save's key: renaming an upgrade forgets every
// level bought under the old text.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

struct LegacyUpgrade {
  // The upgrade's effect for its current level, run once per main-scene load.
  using ApplyUpgradeDelagate = std::function<void(LegacyUpgrade&)>;

  // Reads the stored level under `name` (StoredLevel), used as stored even above `maxLevel`.
  LegacyUpgrade(std::string name, int maxLevel, ApplyUpgradeDelagate applyUpgrade);

  // The level stored under `name`: 0 when absent, and 0 for a hand-edited level below 0 (a
  // negative level would make its price and its effect negative). Above the top it stays.
  static int StoredLevel(const std::string& name);

  // One more level when below MaxLevel, stored at once; nothing at the top. (A purchase stores
  // the level together with the price instead: LegacyManager::OnClick.)
  void IncreaseLevel();

  std::string Name;
  int UpgradeLevel = 0;
  int MaxLevel = 0;
  ApplyUpgradeDelagate ApplyUpgrade;
  engine::Ref<engine::SceneObject> ButtonGO;  // its row on the upgrade screen, once built
};

}  // namespace game
