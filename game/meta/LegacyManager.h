#pragma once
// LegacyManager: the permanent upgrades bought between runs. Five of them set the run's bonuses
// (RunModifiers, which each run starts afresh) from their stored levels.
//
// Contract: before its first frame (so before the run and the cat's ability) it builds the 32
// upgrades of the table in LegacyManager.cpp, up to level 5 each, applies each at its stored
// level, and clones one upgrade-screen row per upgrade ("Upgrade 1" .. "Upgrade 32", in table
// order). A row can be pressed when its upgrade is below the top and the stored balance pays the
// next level (L x 400 + 200). A bought level takes hold at the next scene load, which closing the
// dialog brings.
//
// Why: a purchase stores the balance and the new level in one write, so a kill in between can
// never take the points and give nothing; its log line says whether the change reached the disk
// (StoredChange.h). Log lines: docs/log.md.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/meta/LegacyUpgrade.h"
#include "game/meta/UpgradeRow.h"

namespace game {

class Dialog_Legacy;

class LegacyManager : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<LegacyManager>& kind);

  static constexpr int kUpgradeCount = 32;
  static constexpr int kMaxLevel = 5;
  // The most hits a pierce upgrade leaves a weapon with, whatever level a hand edit stored: far
  // more than any run needs, and room to spare for the weapon's own levels and items to add to.
  static constexpr int kMostUpgradedHits = 1'000'000;
  // The name (and stored key) of upgrade `row`, 0 to kUpgradeCount - 1 in the screen's order;
  // the empty text outside.
  static const char* UpgradeName(int row);
  // What an upgrade costs from level `level` to the next.
  static long long CostFrom(int level) { return static_cast<long long>(level) * 400 + 200; }

  // Scene data.
  std::vector<const engine::Sprite*> IconImage;  // 12 icons; index 4 is not used
  engine::Ref<engine::SceneObject> UpgradeScreenContainer;
  engine::Ref<UpgradeRow> UpgradeButtonTemplate;  // the row's template
  engine::Ref<game::Dialog_Legacy> Dialog_Legacy;

  void OnStart() override;

  void InitUpgrades();
  // Adds `up` (replacing an upgrade of the same name) and applies it at once.
  void RegisterUpgrade(LegacyUpgrade up);
  void SetupUI();
  void SetupButtonText(engine::SceneObject& buttonGO, const LegacyUpgrade& upgrade);
  void SetButttonImage(engine::SceneObject& buttonGO, const LegacyUpgrade& upgrade);
  // Points for the next level: L x 400 + 200 (wide: a hand-edited level cannot overflow it).
  static long long CostToLevel(const LegacyUpgrade& upgrade);
  void OnClick(engine::SceneObject& buttonGO, LegacyUpgrade& upgrade);
  void RefreshUI();
  // After the save changed under the screen (a developer key): every upgrade takes its stored
  // level again and the rows and the balance are refreshed. The effects stay as applied at the
  // scene's load; the next load applies the new levels.
  void ReadStoredLevels();

  // The upgrades in registration (table) order; none before the first frame.
  const std::vector<LegacyUpgrade>& Upgrades() const { return legacyUpgrades_; }
  LegacyUpgrade* Find(std::string_view name);

  // The hero's object (the EnemyTarget service's).
  static engine::SceneObject& GetPlayerGO();
  // Each finds its weapon with Weapon::GetWeaponByName; a missing weapon (logged there) is
  // skipped.
  static void SetWeaponScale(const std::string& name, float scale);
  static void ChangeWeaponCooldown(const std::string& name, float cooldownPerChange);
  static void ChangeWeaponDamage(const std::string& name, float bonusDamage);
  static void ChangeWeaponProjectiles(const std::string& name, int extraProjectiles);
  static void ChangeWeaponNumHits(const std::string& name, int extraNumHits);

 private:
  // Enumerated in registration order, looked up by name: a short list does both.
  std::vector<LegacyUpgrade> legacyUpgrades_;
};

}  // namespace game
