#pragma once
// The headless bot: steers the hero like a careful player, through the same joystick axes a
// person moves (the gamepad stick feeds the on-screen joystick). Each frame it weighs a ring of
// headings by how near the path down each one would bring the hero's body to the foes' bodies
// over the next moments (their sizes counted, as their colliders have them), takes the safest,
// drawn toward the gems in reach while the way there is safe, preferring to keep its course: so
// it breaks out through the thinnest stretch of a closing ring, keeps its weapons' reach on a
// crowd without touching it, and neither freezes between two crowds that push it equally nor
// flips between opposite headings. With no foe near it wanders and never stands still. It
// draws from a generator of its own, so the game's random draws are the same with or without it.
#include <vector>

#include "app/drivers/HeadingDangers.h"
#include "app/drivers/TreasureSight.h"
#include "app/report/TargetParts.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class CircleCollider;
class Scene;
}  // namespace engine
namespace game {
class CharacterController;
}

namespace app {

class Bot {
 public:
  explicit Bot(uint64_t seed);
  // Sets the stick for the coming frame of `seconds`.
  void Steer(float seconds);
  // The direction it chose last (for tests).
  engine::Vec2 LastDirection() const { return last_; }

 private:
  // How much heading `direction` leads toward the gems in reach.
  float Lure(engine::Vec2 direction) const;
  void SeeThreats(engine::Vec2 hero, float heroSpeed, float heroRadius);
  void SeeGems(engine::Vec2 hero);
  engine::Vec2 Wander(engine::Vec2 hero, float seconds);

  engine::Random random_;
  float heading_ = 0;  // degrees, drifts slowly while wandering
  engine::Vec2 last_{1, 0};
  std::vector<Threat> threats_;                         // reused frame to frame
  TargetParts<engine::CircleCollider> circles_;         // the foes' bodies
  TargetParts<game::CharacterController> controllers_;  // their speeds
  std::vector<engine::Vec2> gems_;                      // the gems in reach, reused frame to frame
  TreasureSight treasure_;                              // the chests and relics lying about
  engine::Vec2 gemPull_;  // toward the gems in reach, stronger the nearer they are
  const engine::Scene* gemScene_ = nullptr;
  engine::Ref<engine::SceneObject> gemPool_;
};

}  // namespace app
