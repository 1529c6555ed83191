#pragma once
// Engine internal: a contact as it waits between the step that found it and its delivery.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

struct ContactSide {
  Ref<Collider> collider;
  Ref<SceneObject> body;  // the body's object
  uint8_t wants = 0;
};

struct ContactEvent {
  ContactSide a, b;
  Vec2 point;
  bool hasPoint = false;
  uint8_t call = 0;  // one ContactCallBits value
};

}  // namespace engine::physics_detail
