#pragma once
// UI_Relic: the reveal's widgets and the twelve relic pictures (ribbon, shoes, balloon, hat, each
// rare, epic, legendary). UI_RelicImage: the heads-up relic row, one icon per relic picked up.
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UI_Relic : public Singleton<UI_Relic> {
 public:
  static void Describe(engine::KindBuilder<UI_Relic>& kind);

  engine::Ref<engine::Text> txtRelicName;
  engine::Ref<engine::Text> txtRelicInfo;
  engine::Ref<engine::Image> RelicImage;
  std::vector<const engine::Sprite*> gradeImage;

  // Picture `index`; none outside the list.
  const engine::Sprite* Picture(int index) const;
};

class UI_RelicImage : public Singleton<UI_RelicImage> {
 public:
  static void Describe(engine::KindBuilder<UI_RelicImage>& kind);

  engine::Ref<engine::SceneObject> RelicUIImage;  // carries an engine::Image; cloned per icon
  engine::Ref<engine::SceneObject> Content;       // the grid the icons are cloned into

  void ChangeRelicImage(int index);
};

}  // namespace game
