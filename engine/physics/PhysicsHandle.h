#pragma once
// PhysicsHandle: the world-side identity of a Rigidbody or Collider (a slot index and its
// generation in one PhysicsWorld). Engine internal; behaviours carry one as a private member.
#include <cstdint>

namespace engine {

struct PhysicsHandle {
  uint32_t world = 0;  // id of the world the slot belongs to; 0: not in any world
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool queued = false;  // waiting to be built at the next step or query
  bool crowd = false;   // the slot is one of the crowd solver's, not Box2D's

  PhysicsHandle() = default;
  // A cloned behaviour is a new thing: it starts outside the world and is built on its own.
  PhysicsHandle(const PhysicsHandle&) {}
  PhysicsHandle& operator=(const PhysicsHandle&) = delete;

  bool Built() const { return world != 0; }
  void Clear() {
    world = 0;
    queued = false;
    crowd = false;
  }
};

}  // namespace engine
