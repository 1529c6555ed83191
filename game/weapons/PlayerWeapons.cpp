#include "game/weapons/PlayerWeapons.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/combat/Health.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/weapons/UI_Weapon.h"
#include "game/weapons/Weapon.h"

namespace game {

void PlayerWeapons::Describe(engine::KindBuilder<PlayerWeapons>& kind) {
  kind.Field("WeaponPrototypes", &PlayerWeapons::WeaponPrototypes)
      .Field("GiantSwordHolder", &PlayerWeapons::GiantSwordHolder)
      .Required();
}

bool PlayerWeapons::HasWeapon(const Weapon& weapon) const {
  for (const engine::Ref<Weapon>& owned : EquippedWeapons)
    if (owned == &weapon) return true;
  return false;
}

void PlayerWeapons::GainWeapon(Weapon& weapon) {
  if (HasWeapon(weapon)) {
    if (weapon.IsFiring())
      weapon.LevelUp();
    else
      weapon.PassiveLevelUp(weapon.Name);
    engine::log::Info("Level up! : {} {}", weapon.Name, weapon.Level);
    return;
  }
  EquippedWeapons.emplace_back(&weapon);
  engine::log::Info("EquippedWeapon : {}", weapon.Name);
  UI_Weapon::Instance().ChangeWeaponImage(weapon);
  // Level 1: a firing weapon announces its level-2 damage step; a passive item takes its odd
  // step, which announces its even one (an item of no known name only counts the level).
  if (weapon.IsFiring())
    weapon.SetInfo("+20% 공격력");
  else
    weapon.OddPassiveLevelUp(weapon.Name, EnemyTarget::HeroHealth());
  weapon.Level += 1;
}

void PlayerWeapons::OnFrame() {
  if (TimeManager::IsPaused()) return;
  for (size_t i = 0; i < EquippedWeapons.size(); ++i) {
    Weapon* weapon = EquippedWeapons[i].Get();
    if (!weapon) continue;
    if (weapon->targetting == Weapon::TARGETTING::RANDOM_SPOT_SPAWN)
      FireSword(*weapon);
    else
      weapon->Fire();
  }
}

// The rest begins in the frame after the last volley of a round and counts frame time until it
// is longer than swordCoolTime; the next round's first volley then waits a full Cooldown.
void PlayerWeapons::FireSword(Weapon& sword) {
  swordCount = static_cast<float>(sword.fireCount);
  if (sword.fireCount < kSwordVolleys) sword.Fire();
  if (swordCount < kSwordVolleys) return;
  swordTimer += engine::Time::DeltaTime();
  if (swordTimer > swordCoolTime) {
    if (sword.isBigSword) sword.BigSword(GiantSwordHolder.Get());
    sword.fireCount = 0;
    swordTimer = 0;
  }
}

}  // namespace game
