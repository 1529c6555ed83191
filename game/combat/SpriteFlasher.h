#pragma once
// SpriteFlasher: the hit flash. While `flashTimer` runs the sprite is drawn as a flat flash
// colour (the sprite material's "_FlashAmount" at 1), otherwise normally.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace game {

class SpriteFlasher : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<SpriteFlasher>&) {}
  static constexpr float kFlashSeconds = 0.1f;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float flashTimer = 0;

  void DoFlash() { flashTimer = kFlashSeconds; }

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
