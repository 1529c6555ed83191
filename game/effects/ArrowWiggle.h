#pragma once
// ArrowWiggle: the sideways swing of an arrow sprite, placed at (sin(10 t) / 14 - 0.3, 0, 0) in
// its parent: 1/14 of a unit either side of -0.3, a swing every 2π/10 s (about 0.63 s). Its
// clock `t` runs on frame time, so the arrow stands still while the game is paused.
#include "engine/scene/Registry.h"

namespace game {

class ArrowWiggle : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<ArrowWiggle>& kind);
  static constexpr float kRate = 10;          // radians of the swing per second
  static constexpr float kReach = 1.0f / 14;  // units either side
  static constexpr float kCentre = -0.3f;

  float t = 0;  // the wiggle clock, seconds

  void OnFrame() override;
};

}  // namespace game
