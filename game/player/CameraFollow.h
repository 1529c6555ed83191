#pragma once
// CameraFollow: keeps the camera centred on the hero, also while paused. Once the hero is gone
// the camera stays where it was.
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class CameraFollow : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<CameraFollow>& kind);

  engine::Ref<engine::SceneObject> FollowTarget;

  void OnFrame() override;
};

}  // namespace game
