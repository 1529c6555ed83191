#pragma once
// PixelDebris: one pixel of a shattered sprite (PixelExplosionOnDestroy). It bursts up from the
// explosion, falls under drag and gravity onto a floor height drawn near the explosion, bounces,
// slides on, and is destroyed when its short life runs out (the ranges: docs/scene-data.md).
//
// Why the height follows the velocity down to the floor: pinned to the floor every frame, the
// pixels would show nothing of the burst. Paused at its start it skips the set-up (no velocity,
// floor 0, no life left), lies at height 0 and goes on the first frame after the pause;
// everything runs on frame time, which stands still while paused.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace game {

class PixelDebris : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<PixelDebris>& kind);
  static constexpr float kBounce = -0.8f;  // the vertical velocity's factor at the floor

  float FloorY = 0;
  engine::Vec2 ExplosionPoint{0, 0};
  engine::Vec2 ExplosionForce{4, 6};
  engine::Vec2 velocity{0, 0};
  float gravity = 10;
  float drag = 0.9f;
  float lifespan = 0;

  void OnStart() override;
  void OnFrame() override;

 private:
  bool launched_ = false;  // the set-up ran: it flies; otherwise it lies at its floor
};

}  // namespace game
