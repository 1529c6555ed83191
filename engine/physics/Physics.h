#pragma once
// The physics module: 2D bodies, colliders, contacts, overlap queries and collision layers on
// Box2D 2.4. Game code includes this header (no Box2D header reaches it).
//
//   PhysicsWorld.h     the world system: step order, contact delivery, queries
//   Rigidbody.h        bodies: type, mass, velocity, teleports
//   Collider.h         shapes common part; Colliders.h: circle, box, edge
//   Contact.h          what contact calls receive
//   PhysicsSettings.h  layers, ignored pairs, iterations (one per scene)
//   LayerMatrix.h      layer names to Box2D filter bits
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Contact.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Registers Rigidbody, CircleCollider, BoxCollider, EdgeCollider and PhysicsSettings with the
// kind registry. Safe to call more than once.
void RegisterPhysicsKinds();

}  // namespace engine
