#pragma once
// AnimatedUVs: scrolls a texture of the object's MeshRenderer. After every behaviour's frame,
// uvOffset grows by uvAnimationRate x frame time and, while the renderer is enabled, becomes the
// offset of the texture property `textureName` of material number `materialIndex` (a number the
// renderer lacks does nothing). The offset wraps the picture round, so it scrolls for ever; it
// stands still while paused.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Registry.h"

namespace game {

class AnimatedUVs : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<AnimatedUVs>& kind);

  int materialIndex = 0;
  engine::Vec2 uvAnimationRate{1, 0};  // offset change per second
  std::string textureName{engine::Material::kMainTex};
  engine::Vec2 uvOffset{0, 0};

  void OnLateFrame() override;
};

}  // namespace game
