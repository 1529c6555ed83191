/*
 * Hooks into DialogManager's beforeFirstChoice to give the player the listed weapons.
 */
#include "app/drivers/StartingWeapons.h"

#include "game/core/DialogManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"

namespace app {

StartingWeapons::StartingWeapons(std::vector<StartingWeapon> weapons)
    : weapons_(std::move(weapons)) {
  if (!weapons_.empty()) game::DialogManager::beforeFirstChoice = [this] { Give(); };
}

StartingWeapons::~StartingWeapons() {
  // The hook holds this object's address, so it must not outlive it.
  if (!weapons_.empty()) game::DialogManager::beforeFirstChoice = nullptr;
}

// One gain per level: an entry at level 3 calls GainWeapon three times; a name that finds no
// weapon is skipped.
void StartingWeapons::Give() const {
  game::PlayerWeapons& inventory = game::PlayerWeapons::Instance();
  for (const StartingWeapon& entry : weapons_)
    if (game::Weapon* weapon = game::Weapon::GetWeaponByName(entry.name))
      for (int i = 0; i < entry.level; ++i) inventory.GainWeapon(*weapon);
}

}  // namespace app
