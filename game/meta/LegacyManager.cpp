/*
 * Applies the bought legacy upgrades to the hero, the weapons and the run modifiers, and sells
 * further levels. At start the table is turned into a list of LegacyUpgrade entries, each applied
 * as it is registered, and then one row is cloned per entry. A click stores the new balance and
 * level together, updates the entry and redraws the rows; it does not run the effect again. The
 * upgrade's name ties everything together: it is the label, the settings key and the key for
 * finding entries and icons.
 */
#include "game/meta/LegacyManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/RunModifiers.h"
#include "game/core/SceneRefs.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/StoredChange.h"
#include "game/meta/UpgradeRow.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponKinds.h"

namespace game {
namespace {

using M = LegacyManager;

// One upgrade: its name (also its stored key), its icon in IconImage and its effect at level L.
// Scale upgrades set an absolute value from the weapon kind's level-0 scale (the scene's records
// must agree with it); everything else adds to or multiplies what the weapon or hero has at that
// moment. All in 32-bit floats, as the weapons hold them.
struct UpgradeEntry {
  // Rewording a name also changes its settings key, so levels stored under the old text would no
  // longer be found.
  const char* name;
  // Zero-based and shared by related upgrades, so IconImage needs at least 12 entries for the
  // table's highest index, 11.
  int icon;
  // A plain function pointer, so the lambdas in the table cannot capture and must name their
  // weapon themselves.
  void (*effect)(int L);
};

float BaseScaleOf(const char* name) {
  const WeaponKind* kind = WeaponKindNamed(name);
  // A name with no weapon kind falls back to 1, which makes the growth relative to full size.
  return kind ? kind->baseScale : 1;
}
// +2 % of the level-0 scale a level.
void GrowFromBase(const char* name, int L) {
  // Level 5 gives 1 + 5 / 50 = 1.1 times the base. The division is by a float; with an integer 50
  // each level below 50 would add nothing.
  M::SetWeaponScale(name, (1 + L / 50.0f) * BaseScaleOf(name));
}

// The order is the screen's and the order the effects run in. The Spinner's size adds 0.02 a
// level to its base instead.
constexpr UpgradeEntry kUpgrades[M::kUpgradeCount] = {
    {"+10% 체력", 0,
     [](int L) {
       // Multiplies the present maximum: at level 3, 100 becomes 130. Running it twice would
       // compound.
       if (Health* hp = M::GetPlayerGO().GetBehaviour<Health>()) hp->maxHp *= 1 + L / 10.0f;
     }},
    {"+5% 공격력", 1, [](int L) { RunModifiers::Current().BonusDamage = 0.05f * L; }},
    {"+5% 치명타 확률", 1, [](int L) { RunModifiers::Current().BonusCriticalChance = 5.0f * L; }},
    {"+5% 치명타 피해", 1, [](int L) { RunModifiers::Current().BonusCriticalDamage = 5.0f * L; }},
    {"+20% 획득 반경", 2, [](int L) { RunModifiers::Current().BonusGemRadius = 0.2f * L; }},
    {"+5% 경험치", 3, [](int L) { RunModifiers::Current().BonusExp = 0.05f * L; }},
    {"+1 스핀냥 공격력", 5, [](int L) { M::ChangeWeaponDamage("Spinner", L); }},
    {"+2% 스핀냥 범위", 5,
     [](int L) { M::SetWeaponScale("Spinner", BaseScaleOf("Spinner") + L / 50.0f); }},
    {"+1 스핀냥 관통", 5, [](int L) { M::ChangeWeaponNumHits("Spinner", L); }},
    {"+1 냥칼 공격력", 6, [](int L) { M::ChangeWeaponDamage("Sword", L); }},
    {"+2% 냥칼 범위", 6, [](int L) { GrowFromBase("Sword", L); }},
    {"-2% 냥칼 쿨다운", 6, [](int L) { M::ChangeWeaponCooldown("Sword", 1 - L / 50.0f); }},
    {"+1 픽셀 미사일 공격력", 7, [](int L) { M::ChangeWeaponDamage("PixelMissile", L); }},
    {"+2% 픽셀 미사일 범위", 7, [](int L) { GrowFromBase("PixelMissile", L); }},
    {"-2% 픽셀 미사일 쿨타임", 7,
     [](int L) { M::ChangeWeaponCooldown("PixelMissile", 1 - L / 50.0f); }},
    {"+1 픽셀 미사일 관통", 7, [](int L) { M::ChangeWeaponNumHits("PixelMissile", L); }},
    {"+1 코인 공격력", 8, [](int L) { M::ChangeWeaponDamage("Coin", L); }},
    {"+2% 코인 범위", 8, [](int L) { GrowFromBase("Coin", L); }},
    {"-2% 코인 쿨타임", 8, [](int L) { M::ChangeWeaponCooldown("Coin", 1 - L / 50.0f); }},
    {"+1 코인 관통", 8, [](int L) { M::ChangeWeaponNumHits("Coin", L); }},
    {"+1 부메랑 공격력", 9, [](int L) { M::ChangeWeaponDamage("Boomerang", L); }},
    {"+2% 부메랑 범위", 9, [](int L) { GrowFromBase("Boomerang", L); }},
    {"-2% 부메랑 쿨타임", 9, [](int L) { M::ChangeWeaponCooldown("Boomerang", 1 - L / 50.0f); }},
    {"+1 부메랑 관통", 9, [](int L) { M::ChangeWeaponNumHits("Boomerang", L); }},
    {"+1 나선냥 공격력", 10, [](int L) { M::ChangeWeaponDamage("Helix", L); }},
    {"+2% 나선냥 범위", 10, [](int L) { GrowFromBase("Helix", L); }},
    {"-2% 나선냥 쿨타임", 10, [](int L) { M::ChangeWeaponCooldown("Helix", 1 - L / 50.0f); }},
    {"+1 나선냥 관통", 10, [](int L) { M::ChangeWeaponNumHits("Helix", L); }},
    {"+1 젤리냥 공격력", 11, [](int L) { M::ChangeWeaponDamage("Blaze", L); }},
    {"+2% 젤리냥 범위", 11, [](int L) { GrowFromBase("Blaze", L); }},
    {"-2% 젤리냥 쿨타임", 11, [](int L) { M::ChangeWeaponCooldown("Blaze", 1 - L / 50.0f); }},
    {"+1 젤리냥 관통", 11, [](int L) { M::ChangeWeaponNumHits("Blaze", L); }},
};

}  // namespace

const char* LegacyManager::UpgradeName(int row) {
  // A row outside the table gives an empty name instead of reading past the array.
  return row >= 0 && row < kUpgradeCount ? kUpgrades[row].name : "";
}

namespace {

int IconOf(std::string_view name) {
  // The comparison is by text, not by pointer, because `name` is a string_view.
  for (const UpgradeEntry& row : kUpgrades)
    if (name == row.name) return row.icon;
  return -1;
}

}  // namespace

void LegacyManager::Describe(engine::KindBuilder<LegacyManager>& kind) {
  kind.Field("IconImage", &LegacyManager::IconImage)
      .Field("UpgradeScreenContainer", &LegacyManager::UpgradeScreenContainer)
      .Field("UpgradeButtonTemplate", &LegacyManager::UpgradeButtonTemplate)
      .Field("Dialog_Legacy", &LegacyManager::Dialog_Legacy);
}

void LegacyManager::OnStart() {
  // Must come before SetupUI, which makes one row for each registered entry.
  InitUpgrades();
  SetupUI();
}

void LegacyManager::InitUpgrades() {
  legacyUpgrades_.clear();
  legacyUpgrades_.reserve(kUpgradeCount);
  for (const UpgradeEntry& row : kUpgrades) {
    // The wrapper copies the function pointer and reads the level from the entry it is handed, so
    // it does not depend on where the entry is stored.
    RegisterUpgrade(LegacyUpgrade(row.name, kMaxLevel, [effect = row.effect](LegacyUpgrade& up) {
      effect(up.UpgradeLevel);
    }));
    // A larger maximum starts the run full.
    if (&row == &kUpgrades[0])
      if (Health* hp = GetPlayerGO().GetBehaviour<Health>()) hp->currentHp = hp->maxHp;
  }
}

void LegacyManager::RegisterUpgrade(LegacyUpgrade up) {
  // A name already present is replaced in its place, so there is one entry per name and the row
  // order holds.
  LegacyUpgrade* slot = Find(up.Name);
  if (slot)
    *slot = std::move(up);
  else
    slot = &legacyUpgrades_.emplace_back(std::move(up));
  // The effect runs at level 0 too, where it multiplies by 1, adds 0 or sets the base value.
  // Effects that add or multiply build on the current value, so registering a name again in the
  // same scene would count its bonus twice.
  if (slot->ApplyUpgrade) slot->ApplyUpgrade(*slot);
}

LegacyUpgrade* LegacyManager::Find(std::string_view name) {
  // The pointer returned leads into the vector and is good only until an entry is added or the
  // list is cleared.
  for (LegacyUpgrade& up : legacyUpgrades_)
    if (up.Name == name) return &up;
  return nullptr;
}

void LegacyManager::SetupUI() {
  UpgradeRow* sourceRow = UpgradeButtonTemplate.Get();
  engine::SceneObject* source = sourceRow ? &sourceRow->Object() : nullptr;
  engine::SceneObject* container = UpgradeScreenContainer.Get();
  // Without both there is nothing to clone or nowhere to put it; the effects have been applied by
  // then, so only the screen is affected.
  if (!source || !container) {
    engine::log::Error(
        "LegacyManager has no UpgradeButtonTemplate or UpgradeScreenContainer; the upgrade "
        "screen stays empty");
    return;
  }
  engine::Scene& scene = *Object().GetScene();
  const engine::Ref<LegacyManager> self(this);
  for (size_t i = 0; i < legacyUpgrades_.size(); ++i) {
    // The template's local position is converted through the container, so the clone starts at the
    // matching place under its new parent.
    engine::SceneObject& clone =
        scene.Clone(*source, container->TransformPoint(source->LocalPosition()), container);
    // Tools (the bot, scripts) press a row by this name.
    clone.SetName(fmt::format("Upgrade {}", i + 1));
    const engine::Ref<engine::SceneObject> row(&clone);
    // The listener keeps references and an index, not raw pointers, and checks them on each press.
    // A press after the manager or row has gone, or after the list has shrunk, does nothing.
    if (engine::Button* button = clone.GetBehaviourInChildren<engine::Button>())
      button->AddListener([self, row, i] {
        LegacyManager* manager = self.Get();
        engine::SceneObject* go = row.Get();
        if (manager && go && i < manager->legacyUpgrades_.size())
          manager->OnClick(*go, manager->legacyUpgrades_[i]);
      });
    // Remembered so that RefreshUI can find this entry's row again.
    legacyUpgrades_[i].ButtonGO = row;
    SetupButtonText(clone, legacyUpgrades_[i]);
  }
}

void LegacyManager::SetupButtonText(engine::SceneObject& buttonGO, const LegacyUpgrade& upgrade) {
  // This is the price of the next level, worked out from the level already held.
  const long long cost = CostToLevel(upgrade);
  if (const UpgradeRow* row = buttonGO.GetBehaviour<UpgradeRow>()) {
    SetText(row->NameText, upgrade.Name);
    SetText(row->LevelText, fmt::format("{} / {}", upgrade.UpgradeLevel, upgrade.MaxLevel));
    SetText(row->PriceText, std::to_string(cost));
  }
  SetButttonImage(buttonGO, upgrade);
  // A balance equal to the price is enough. This only greys the button; OnClick repeats both
  // checks against the stored balance before it sells.
  if (engine::Button* button = buttonGO.GetBehaviour<engine::Button>())
    button->interactable = engine::Settings().GetInt(kLegacyPointsKey, 0) >= cost &&
                           upgrade.UpgradeLevel < upgrade.MaxLevel;
  // Spends nothing: 0 only rewrites the balance label, which keeps it in line with the rows.
  if (game::Dialog_Legacy* dialog = Dialog_Legacy.Get()) dialog->UpdateLegacyPoints(0);
}

void LegacyManager::SetButttonImage(engine::SceneObject& buttonGO, const LegacyUpgrade& upgrade) {
  const UpgradeRow* row = buttonGO.GetBehaviour<UpgradeRow>();
  engine::Image* image = row ? row->Icon.Get() : nullptr;
  if (!image) return;
  const int index = IconOf(upgrade.Name);
  // A missing name arrives as -1 and a short IconImage list fails the upper bound; either way the
  // sprite is left as it is.
  if (index < 0 || index >= static_cast<int>(IconImage.size())) {
    engine::log::WarningOnce("LegacyManager has no icon {} for \"{}\"; its row shows none", index,
                             upgrade.Name);
    return;
  }
  image->sprite = IconImage[static_cast<size_t>(index)];
}

long long LegacyManager::CostToLevel(const LegacyUpgrade& upgrade) {
  return CostFrom(upgrade.UpgradeLevel);
}

void LegacyManager::OnClick(engine::SceneObject& /*buttonGO*/, LegacyUpgrade& upgrade) {
  engine::log::Info("OnClick : {}", upgrade.Name);
  const int level = upgrade.UpgradeLevel;
  engine::SettingsStore& store = engine::Settings();
  const int points = store.GetInt(kLegacyPointsKey, 0);
  // A full upgrade is refused before any price is worked out, and nothing is stored.
  if (level >= upgrade.MaxLevel) return;
  const long long cost = CostToLevel(upgrade);
  // With 100 points a price of 100 is accepted and 101 is refused, so a purchase never takes the
  // balance below zero.
  if (points < cost) {
    engine::log::Info("Insufficient legacy points.");
    return;
  }
  // The price and what it buys in one change: a kill between two writes would keep the points
  // taken and the level not given.
  const int left = engine::SaturatedInt(points - cost);
  store.SetInts({{kLegacyPointsKey, left}, {upgrade.Name, level + 1}});
  // Changed after the store has been given the same level, so the redraw below shows the new level
  // and the next price.
  upgrade.UpgradeLevel = level + 1;
  // Written once the purchase is stored: what the save now holds.
  LogStoredChange(
      fmt::format("Legacy upgrade saved : {} Lv. {} Points : {}", upgrade.Name, level + 1, left),
      fmt::format("Legacy upgrade kept in memory only (not saved) : {} Lv. {} Points : {}",
                  upgrade.Name, level + 1, left));
  // Every row is redrawn, not just the clicked one, because the smaller balance may put other
  // upgrades out of reach.
  RefreshUI();
}

void LegacyManager::RefreshUI() {
  for (const LegacyUpgrade& up : legacyUpgrades_)
    if (engine::SceneObject* button = up.ButtonGO.Get()) SetupButtonText(*button, up);
}

void LegacyManager::ReadStoredLevels() {
  // Brings the entries and rows back in line with the settings. The effects are not run, so
  // weapons and hero keep what registration gave them.
  for (LegacyUpgrade& up : legacyUpgrades_) up.UpgradeLevel = LegacyUpgrade::StoredLevel(up.Name);
  RefreshUI();
}

engine::SceneObject& LegacyManager::GetPlayerGO() { return EnemyTarget::Instance().Object(); }

void LegacyManager::SetWeaponScale(const std::string& name, float scale) {
  // Replaces the scale outright, unlike the changes below, which build on the current value. In
  // all of them a name with no weapon is passed over silently.
  if (Weapon* w = Weapon::GetWeaponByName(name)) w->Scale = scale;
}

void LegacyManager::ChangeWeaponCooldown(const std::string& name, float cooldownPerChange) {
  // The factor is a multiplier, not an amount in seconds: level 5 passes 1 - 5 / 50 = 0.9, so a
  // cooldown of 2 becomes 1.8.
  if (Weapon* w = Weapon::GetWeaponByName(name)) w->Cooldown *= cooldownPerChange;
}

void LegacyManager::ChangeWeaponDamage(const std::string& name, float bonusDamage) {
  if (Weapon* w = Weapon::GetWeaponByName(name)) w->Damage += bonusDamage;
}

void LegacyManager::ChangeWeaponProjectiles(const std::string& name, int extraProjectiles) {
  // The sum is made in 64 bits and then limited to the int range, so a large bonus cannot wrap to
  // a negative count.
  if (Weapon* w = Weapon::GetWeaponByName(name))
    w->NumProjectiles =
        engine::SaturatedInt(static_cast<long long>(w->NumProjectiles) + extraProjectiles);
}

void LegacyManager::ChangeWeaponNumHits(const std::string& name, int extraNumHits) {
  if (Weapon* w = Weapon::GetWeaponByName(name)) {
    // Added up to the bound, never past it (nor lowering a count the weapon had above it).
    const long long hits = static_cast<long long>(w->NumHits) + extraNumHits;
    // The limit is the larger of the present count and kMostUpgradedHits. One below the bound plus
    // 3 stops at the bound, while a weapon already above it keeps its count.
    w->NumHits =
        engine::SaturatedInt(std::min(hits, std::max<long long>(w->NumHits, kMostUpgradedHits)));
  }
}

}  // namespace game
