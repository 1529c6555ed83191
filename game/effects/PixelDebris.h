#pragma once
// PixelDebris: one pixel of a shattered sprite (PixelExplosionOnDestroy). Before its first frame
// it draws a floor height near the explosion (FloorY: ExplosionPoint y - 0.75 .. + 0.25), a life
// of 1 to 1.5 s and a velocity up to ExplosionForce (sideways either way, upward only). Each
// frame drag slows it (a factor per frame) and gravity pulls it; it flies until it falls onto
// its floor, bounces off it at 0.8 of its speed, slides on, and is destroyed when its life runs
// out.
//
// The height follows the velocity down to the floor: pixels visibly burst up, fall and bounce
// (pinning them to the floor every frame would make the vertical velocity, which is kept all
// the same, show nothing).
//
// Paused at its start, it skips the set-up: no velocity, floor 0, no life left. Such a quad just
// lies at its floor height, 0, and goes on the first frame after the pause. Everything runs on
// frame time, which stands still while paused.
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
