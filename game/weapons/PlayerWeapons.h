#pragma once
// PlayerWeapons: the weapons and passive items the hero owns, on the hero's object.
//
// Each frame while not paused it calls Fire on every owned weapon in the order gained. A weapon
// in mode RANDOM_SPOT_SPAWN (the Sword) keeps a rhythm instead: 20 volleys, then a rest of more
// than swordCoolTime seconds (its cooldown does not run meanwhile), which may end with the giant
// sword; then the next 20.
//
// GainWeapon is the one way to gain a weapon or level one up: an owned weapon goes up a level by
// its table; a new one joins the list, gets its icon in the heads-up row and reaches level 1 (a
// passive item applies its first step). Log lines: docs/log.md.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class Weapon;

class PlayerWeapons : public Singleton<PlayerWeapons> {
 public:
  static void Describe(engine::KindBuilder<PlayerWeapons>& kind);

  static constexpr int kSwordVolleys = 20;  // volleys before each sword rest

  std::vector<engine::Ref<Weapon>> EquippedWeapons;  // in the order gained, each once
  std::vector<const engine::Sprite*> WeaponUIList;
  engine::Ref<engine::SceneObject> WeaponPrototypes;
  engine::Ref<engine::SceneObject> GiantSwordHolder;  // where the giant swords fly
  float swordCount = 0;                               // the sword's fireCount as seen this frame
  float swordTimer = 0;                               // seconds of the current sword rest
  float swordCoolTime = 2.5f;                         // length of a sword rest

  void GainWeapon(Weapon& weapon);
  bool HasWeapon(const Weapon& weapon) const;

  void OnFrame() override;

 private:
  void FireSword(Weapon& sword);
};

}  // namespace game
