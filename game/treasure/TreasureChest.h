#pragma once
// TreasureChest: a chest on the field. When the hero touches it, it draws its offer (one weapon
// by default; passive items qualify too, except those one step from their top level) and opens
// the chest page of the weapon choice; taking the weapon there destroys the chest. The offer is
// kept: a chest touched again (its page replaced before a weapon was taken) adds one more weapon
// and shows the first again.
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class Weapon;

class TreasureChest : public Singleton<TreasureChest> {
 public:
  static void Describe(engine::KindBuilder<TreasureChest>& kind);

  engine::Ref<Weapon> myWeapon;                 // unused
  std::vector<engine::Ref<Weapon>> allWeapons;  // the weapons a chest can hold
  std::vector<engine::Ref<Weapon>> weaponHash;  // the offer, in the order first drawn
  float ChestPageNum = 3;                       // unused
  float LevelPageNum = 1;                       // weapons a chest offers
  bool isLevelUp = true;                        // cleared when a mini-boss dies; unread

  // Whether `weapon` may be drawn into a chest's offer.
  static bool Qualifies(const Weapon& weapon);
  // Draws the offer into weaponHash: false (and nothing drawn) when no weapon qualifies.
  bool RandomItemPopup();

  void OnStart() override;
  void OnTriggerBegin(const engine::Contact& contact) override { Touched(contact); }
  void OnSolidBegin(const engine::Contact& contact) override { Touched(contact); }

 private:
  void Touched(const engine::Contact& contact);
};

}  // namespace game
