/*
 * Registers the physics component kinds with the global registry, each under a text name equal to
 * its C++ type name.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/Registry.h"

namespace engine {

void RegisterPhysicsKinds() {
  auto& r = KindRegistry::Global();
  r.Register<Rigidbody>("Rigidbody");
  r.Register<CircleCollider>("CircleCollider");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<EdgeCollider>("EdgeCollider");
  r.Register<PhysicsSettings>("PhysicsSettings");
}

}  // namespace engine
