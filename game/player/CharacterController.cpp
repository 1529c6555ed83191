#include "game/player/CharacterController.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "game/core/TimeManager.h"

namespace game {

void CharacterController::Describe(engine::KindBuilder<CharacterController>& kind) {
  kind.Field("MaxSpeed", &CharacterController::MaxSpeed).Range(0, kSpeedLimit);
}

void CharacterController::OnStart() { body_ = GetBehaviour<engine::Rigidbody>(); }

void CharacterController::OnPhysicsStep() {
  if (TimeManager::IsPaused()) return;
  engine::Vec2 d = DesiredDirection;
  if (d.SqrMagnitude() > 1) d = d / d.Magnitude();
  DesiredDirection = d;
  // A boss's speed grows by a factor every buff for as long as it lives; past the limit it
  // would reach infinity, which the physics cannot take.
  if (engine::Rigidbody* body = body_.Get()) body->SetVelocity(d * std::min(MaxSpeed, kSpeedLimit));
  if (d.SqrMagnitude() > 0) LastNonZeroDirection = d;
}

void CharacterController::BlinkAwayFromTarget(const engine::SceneObject& target, float dist) {
  engine::Vec2 away = (Object().Position() - target.Position()).xy() * dist;
  if (engine::Rigidbody* body = body_.Get()) {
    body->SetPosition(body->Position() + away);
  } else {
    Object().SetPosition(Object().Position() + engine::Vec3(away));
  }
}

}  // namespace game
