#pragma once
// Contact: what a behaviour's OnTriggerBegin / OnTriggerEnd / OnSolidBegin / OnSolidStay receives.
//
// Every field is a Ref because a handler earlier in the same delivery may already have destroyed
// the other party: read them with Get() or a null check, never assume they are set.
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class SceneObject;

struct Contact {
  Ref<Collider> collider;            // the receiver's own collider
  Ref<Collider> otherCollider;       // the collider it met
  Ref<SceneObject> otherObject;      // the object that collider is on
  Ref<SceneObject> otherBodyObject;  // the object of that collider's body (its Rigidbody's, or
                                     // otherObject for a collider without one)
  Vec2 point;                        // world point of the meeting, when hasPoint
  bool hasPoint = false;             // begin and stay carry a point; trigger end does not
};

}  // namespace engine
