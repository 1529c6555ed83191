/*
 * Turns a touch by the hero into a weapon offer. A contact counts when its object or a parent
 * carries PlayerWeapons; the draw then fills weaponHash from allWeapons, and the effect, the
 * counter and the dialog follow only if it succeeded. Nothing here empties weaponHash, so the
 * offer outlives the touch.
 */
#include "game/treasure/TreasureChest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/core/DialogManager.h"
#include "game/effects/EffectManager.h"
#include "game/treasure/TreasureSpawnManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"

namespace game {
namespace {
constexpr int kOpenEffect = 0;
}  // namespace

void TreasureChest::Describe(engine::KindBuilder<TreasureChest>& kind) {
  kind.Field("allWeapons", &TreasureChest::allWeapons)
      .Field("ChestPageNum", &TreasureChest::ChestPageNum)
      .Field("LevelPageNum", &TreasureChest::LevelPageNum)
      .Field("isLevelUp", &TreasureChest::isLevelUp);
}

void TreasureChest::OnStart() {
  // A list given by the scene data is kept as it is; the search runs only when there is none.
  if (allWeapons.empty())
    for (Weapon* w : Object().GetScene()->FindAll<Weapon>()) allWeapons.emplace_back(w);
}

// With PassiveLevelMax 6, a passive item at level 4 passes (4 < 5) and one at level 5 does not.
bool TreasureChest::Qualifies(const Weapon& weapon) {
  return weapon.targetting != Weapon::TARGETTING::PASSIVE ||
         weapon.Level < weapon.PassiveLevelMax - 1;
}

bool TreasureChest::RandomItemPopup() {
  // The draw repeats until enough distinct qualifying weapons came up; with fewer among
  // allWeapons it would never end and freeze the game, so it settles for those there are, and
  // with none the chest opens nothing.
  size_t qualifying = 0;
  for (size_t i = 0; i < allWeapons.size(); ++i) {
    const engine::Ref<Weapon>& w = allWeapons[i];
    bool seen = false;
    // A weapon listed twice counts once, because the draw refuses repeats too.
    for (size_t j = 0; j < i; ++j) seen = seen || allWeapons[j] == w;
    if (w && !seen && Qualifies(*w)) ++qualifying;
  }
  if (qualifying == 0) {
    engine::log::WarningOnce("TreasureChest: no weapon can be offered; the chest stays shut");
    return false;
  }
  // LevelPageNum 2.5 asks for 3 weapons, 0 or less for 1, and never for more than qualify.
  const size_t wanted =
      std::min(qualifying, static_cast<size_t>(std::max(1.0f, std::ceil(LevelPageNum))));
  for (;;) {
    const int i = engine::GlobalRandom().Range(0, static_cast<int>(allWeapons.size()));
    const engine::Ref<Weapon>& drawn = allWeapons[static_cast<size_t>(i)];
    if (!drawn || !Qualifies(*drawn)) continue;
    bool already = false;
    for (const engine::Ref<Weapon>& offer : weaponHash) already = already || offer == drawn;
    if (!already) weaponHash.push_back(drawn);
    // Tested only after a qualifying draw, so a second touch still makes one; it adds nothing if
    // that weapon is already offered.
    if (weaponHash.size() >= wanted) return true;
  }
}

void TreasureChest::Touched(const engine::Contact& contact) {
  const engine::Collider* other = contact.otherCollider.Get();
  if (!other || !other->Object().GetBehaviourInParent<PlayerWeapons>()) return;
  if (!RandomItemPopup()) return;
  EffectManager::Instance().ParticlePlay(kOpenEffect, Object().Position());
  if (TreasureSpawnManager::HasInstance()) ++TreasureSpawnManager::Instance().chestsOpened;
  if (DialogManager* hub = Object().GetScene()->FindFirst<DialogManager>())
    hub->DoDialog_TreasureChest(&Object(), weaponHash);
}

}  // namespace game
