/*
 * Supplies relic pictures by index and adds an icon to the heads-up row for a pick-up.
 * UI_RelicImage gets its pictures from UI_Relic, so both must be in the scene.
 */
#include "game/relics/UI_Relic.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void UI_Relic::Describe(engine::KindBuilder<UI_Relic>& kind) {
  kind.Field("txtRelicName", &UI_Relic::txtRelicName)
      .Field("txtRelicInfo", &UI_Relic::txtRelicInfo)
      .Field("RelicImage", &UI_Relic::RelicImage)
      .Field("gradeImage", &UI_Relic::gradeImage);
}

// Callers may pass an unchecked index: with twelve pictures, 0 to 11 are valid, and -1 or 12 gives
// null.
const engine::Sprite* UI_Relic::Picture(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= gradeImage.size()) return nullptr;
  return gradeImage[static_cast<size_t>(index)];
}

void UI_RelicImage::Describe(engine::KindBuilder<UI_RelicImage>& kind) {
  kind.Field("RelicUIImage", &UI_RelicImage::RelicUIImage)
      .Field("Content", &UI_RelicImage::Content)
      .Required();
}

void UI_RelicImage::ChangeRelicImage(int index) {
  engine::SceneObject* icon = RelicUIImage.Get();
  if (!icon) {
    engine::log::WarningOnce("UI_RelicImage has no RelicUIImage; the relic row stays as it is");
    return;
  }
  // The picture is set on the template before it is cloned, so the new icon carries it and earlier
  // icons keep theirs.
  if (engine::Image* image = icon->GetBehaviour<engine::Image>())
    image->sprite = UI_Relic::Instance().Picture(index);
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject* row = Content.Get();
  if (!row) {
    engine::log::WarningOnce("No scene object named RelicContent; the relic row stays as it is");
    return;
  }
  // The template's local position is taken as a point within the row and converted to the position
  // Clone is given.
  scene.Clone(*icon, row->TransformPoint(icon->LocalPosition()), row);
}

}  // namespace game
