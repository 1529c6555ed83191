#pragma once
// CharacterController: the shared mover of the hero and of every foe. Each physics step it sets
// its body's velocity from DesiredDirection (clamped to length 1, never scaled up) times
// MaxSpeed; BlinkAwayFromTarget is the instant push-away knockback uses.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharacterController : public Singleton<CharacterController> {
 public:
  static void Describe(engine::KindBuilder<CharacterController>& kind);

  // The fastest anything moves, in units per second (far beyond any designed speed).
  static constexpr float kSpeedLimit = 100;
  float MaxSpeed = 3;
  engine::Vec2 DesiredDirection;
  engine::Vec2 LastNonZeroDirection{1, 0};

  void OnStart() override;
  void OnPhysicsStep() override;

  // Moves the body at once, without physics, away from `target` by `dist` times the current
  // offset (not normalised: the push grows with the distance).
  void BlinkAwayFromTarget(const engine::SceneObject& target, float dist);

 private:
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
