/*
 * Adds a gained weapon's icon to the row by dressing the template and cloning it under Content; a
 * missing template or row is logged and adds nothing.
 */
#include "game/weapons/UI_Weapon.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/weapons/Weapon.h"

namespace game {

void UI_Weapon::Describe(engine::KindBuilder<UI_Weapon>& kind) {
  kind.Field("WeaponUIImage", &UI_Weapon::WeaponUIImage)
      .Field("Content", &UI_Weapon::Content)
      .Required();
}

void UI_Weapon::ChangeWeaponImage(const Weapon& weapon) {
  engine::SceneObject* icon = WeaponUIImage.Get();
  if (!icon) {
    engine::log::Error("UI_Weapon has no WeaponUIImage; the weapon row stays as it is");
    return;
  }
  // Set before the clone below, which takes its picture from the template.
  if (engine::Image* image = icon->GetBehaviour<engine::Image>()) image->sprite = weapon.UI_Icon;
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject* row = Content.Get();
  if (!row) {
    engine::log::Error("No scene object named WeaponContent; the weapon row stays as it is");
    return;
  }
  // The template's local position is read as an offset within the row and turned into a world
  // position.
  scene.Clone(*icon, row->TransformPoint(icon->LocalPosition()), row);
}

}  // namespace game
