#pragma once
// The headless bot: steers the hero like a careful player, through the same joystick axes a
// person moves (the gamepad stick feeds the on-screen joystick). Each frame it weighs a ring of
// headings by how close the foes in reach would come to the hero a moment down each path, and
// takes the safest, drawn a little toward the gems in reach, preferring to keep its course: so it
// slips out through the widest gap in a closing ring instead of freezing between two crowds that
// push it equally. With no foe near it wanders and never stands still. It draws from a generator of
// its own, so the game's random draws are the same with or without it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Scene;
}

namespace app {

class Bot {
 public:
  explicit Bot(uint64_t seed) : random_(seed ^ 0x5eedb07ull) {}
  // Sets the stick for the coming frame of `seconds`.
  void Steer(float seconds);
  // The direction it chose last (for tests).
  engine::Vec2 LastDirection() const { return last_; }

  // Foes within this many units are weighed; farther ones are ignored.
  static constexpr float kAwareness = 8;

 private:
  struct Threat {
    engine::Vec2 position;
    float speed;
  };
  // How dangerous heading `direction` at `heroSpeed` looks: closer predicted passes weigh more.
  float Danger(engine::Vec2 hero, engine::Vec2 direction, float heroSpeed) const;
  // How much heading `direction` brings the gems in reach nearer.
  float Lure(engine::Vec2 hero, engine::Vec2 direction, float heroSpeed) const;
  void SeeGems(engine::Vec2 hero);
  engine::Vec2 Wander(engine::Vec2 hero, float seconds);

  engine::Random random_;
  float heading_ = 0;  // degrees, drifts slowly while wandering
  engine::Vec2 last_{1, 0};
  std::vector<Threat> threats_;     // reused frame to frame
  std::vector<engine::Vec2> gems_;  // the gems in reach, reused frame to frame
  const engine::Scene* gemScene_ = nullptr;
  engine::Ref<engine::SceneObject> gemPool_;
};

}  // namespace app
