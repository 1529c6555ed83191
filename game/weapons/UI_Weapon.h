#pragma once
// UI_Weapon: the heads-up row of owned weapons. Each gained weapon adds one icon: a clone of the
// WeaponUIImage template, showing the weapon's UI_Icon, as the last child of the scene object
// named "WeaponContent", which lays the row out. The template keeps the last icon set on it.
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class Weapon;

class UI_Weapon : public Singleton<UI_Weapon> {
 public:
  static void Describe(engine::KindBuilder<UI_Weapon>& kind);

  engine::Ref<engine::SceneObject> WeaponUIImage;  // carries an engine::Image
  engine::Ref<engine::SceneObject> Content;        // the row the icons are cloned into

  void ChangeWeaponImage(const Weapon& weapon);
};

}  // namespace game
