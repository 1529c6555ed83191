#pragma once
// Collider: a shape of a body (see Rigidbody.h for which body). Kinds: CircleCollider,
// BoxCollider, EdgeCollider (Colliders.h).
//
// Designer fields of every collider: "IsTrigger" (a sensor: overlaps are reported as trigger
// contacts and nothing is pushed), "Layer" (a layer name of the scene's PhysicsSettings; empty
// is the first layer), "Offset" (in the object's local units).
//
// The shape is built from the fields, the object's world scale (LossyScale) and its place on the
// body at the moment it is built: at the first physics step or query after the collider is
// enabled. After changing a field, the scale, or a child collider's place relative to its body,
// call Refresh(). Refreshing ends the shape's contacts and begins them again.
//
// Contacts reach behaviours on the collider's object and, when its body is on an ancestor, on the
// body's object as well (see Behaviour.h for the calls, PhysicsWorld.h for when they arrive).
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Registry.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
class WorldState;
class ShapeSink;
}  // namespace physics_detail

class Collider : public Behaviour {
 public:
  bool IsTrigger = false;
  std::string Layer;
  Vec2 Offset{};

  // Rebuilds the shape at the next physics step or query.
  void Refresh();
  // Follows a change of the object's scale (or of the size fields) now, in place: the shape
  // keeps its contacts, so what it already touches begins no second time, and what it newly
  // covers or leaves begins or ends at the next step. Cheap enough for every frame (a growing
  // projectile). A shape not built yet takes the new size when it is built; one whose parts
  // change in number or kind, or become too small, is rebuilt as by Refresh.
  void Resize();
  // Moves the collider to another layer now; contacts the new layer forbids end at the next step.
  void SetLayer(std::string layer);
  // The Rigidbody whose body this collider belongs to (nearest enabled one on the object or its
  // ancestors), or nullptr for a collider with a static body of its own.
  Rigidbody* AttachedRigidbody() const;
  // True while the shape is in the world.
  bool InWorld() const;

  void OnEnabled() override;
  void OnDisabled() override;
  ~Collider() override;

 protected:
  template <class T>
  static void DescribeCommon(KindBuilder<T>& k) {
    k.template Field<bool>("IsTrigger", &T::IsTrigger)
        .template Field<std::string>("Layer", &T::Layer)
        .template Field<Vec2>("Offset", &T::Offset)
        .Range(-1000, 1000);
  }

 private:
  friend class physics_detail::WorldState;
  // The shapes in the object's local units (Offset included); the sink scales and places them.
  virtual void AddShapes(physics_detail::ShapeSink& sink) const = 0;

  PhysicsHandle handle_;
};

}  // namespace engine
