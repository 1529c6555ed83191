/*
 * Registers the scene's physics options as named fields and hands the whole set to the current
 * world when the behaviour is enabled.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// ClampIterations repeats the 1..100 check when a world applies the two iteration counts.
void PhysicsSettings::Describe(KindBuilder<PhysicsSettings>& k) {
  k.Field("Layers", &PhysicsSettings::Layers)
      .Field("IgnoredPairs", &PhysicsSettings::IgnoredPairs)
      .Field("QuietStayPairs", &PhysicsSettings::QuietStayPairs)
      .Field("VelocityIterations", &PhysicsSettings::VelocityIterations)
      .Range(1, 100)
      .Field("PositionIterations", &PhysicsSettings::PositionIterations)
      .Range(1, 100)
      .Field("AllowSleep", &PhysicsSettings::AllowSleep)
      .Field("ContinuousPhysics", &PhysicsSettings::ContinuousPhysics)
      .Field("CrowdSolver", &PhysicsSettings::CrowdSolver);
}

void PhysicsSettings::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Apply(*this);
}

}  // namespace engine
