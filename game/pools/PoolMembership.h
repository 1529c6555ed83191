#pragma once
// PoolMembership: which pool queue an object is waiting in, kept on the object itself so a
// return can tell in constant time that the object is already queued.
#include <cstdint>

#include "engine/scene/SceneObject.h"

namespace game {

class PoolMembership : public engine::Behaviour {
 public:
  // Serial of the queue holding the object; 0 while it is out in play.
  uint64_t waitingIn = 0;

  // The object's membership, added on first use.
  static PoolMembership& Of(engine::SceneObject& object) {
    if (auto* m = object.GetBehaviour<PoolMembership>()) return *m;
    return object.AddBehaviour<PoolMembership>();
  }
};

}  // namespace game
