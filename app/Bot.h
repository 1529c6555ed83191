#pragma once
// The headless bot: steers the hero like a careful player, through the same joystick axes a
// person moves (the gamepad stick feeds the on-screen joystick). It keeps moving, away from the
// nearest crowd of foes, and wanders when nothing is near. It draws from a generator of its own,
// so the game's random draws are the same with or without it.
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace app {

class Bot {
 public:
  explicit Bot(uint64_t seed) : random_(seed ^ 0x5eedb07ull) {}
  // Sets the stick for the coming frame of `seconds`.
  void Steer(float seconds);
  // The direction it chose last (for tests).
  engine::Vec2 LastDirection() const { return last_; }

  // Foes within this many units push the bot's direction away from them.
  static constexpr float kAwareness = 6;

 private:
  engine::Random random_;
  float heading_ = 0;  // degrees, drifts slowly while wandering
  engine::Vec2 last_{1, 0};
};

}  // namespace app
