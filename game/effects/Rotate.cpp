/*
 * Turns the object by speed times frame time, so the rate does not depend on the frame rate: 300
 * over 0.02 s adds 6 degrees.
 */
#include "game/effects/Rotate.h"

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/core/TimeManager.h"

namespace game {

void Rotate::Describe(engine::KindBuilder<Rotate>& kind) {
  kind.Field("speed", &Rotate::speed).Range(-100000, 100000);
}

void Rotate::OnFrame() {
  if (TimeManager::IsPaused()) return;
  engine::SceneObject& self = Object();
  self.SetLocalRotation(self.LocalRotation() + speed * engine::Time::DeltaTime());
}

}  // namespace game
