#pragma once
// Rigidbody: makes its object a Box2D body. Colliders on the object and its descendants (down to
// the next Rigidbody) are the body's shapes; without any Rigidbody above it a collider gets a
// static body of its own.
//
// Designer fields: "Type" ("Dynamic" | "Kinematic" | "Static"), "Mass" (> 0: the body's mass
// whatever its shapes) or "Density" (per square unit of shape), "LinearDamping",
// "FixedRotation" (default true), "Bullet" (continuous collision against moving bodies too),
// "Crowd" (a dynamic body of one solid circle simulated by the crowd solver instead of Box2D:
// see CrowdWorld.h; it never turns, and takes one solid CircleCollider, other shapes are left
// out with a warning).
// There is no gravity: the game is seen from above.
//
// The body is built at the next physics step (or query) after the behaviour is enabled, and
// taken out of the world at once when it is disabled or its object deactivated or destroyed;
// built again it starts at rest where its object is. Before a step, a body whose object was
// moved by game code is teleported there; after the step, dynamic and kinematic bodies write
// their position (and rotation unless FixedRotation) back to the object.
// Without a PhysicsWorld the calls below act on the object alone.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Registry.h"

namespace engine {

namespace physics_detail {
class WorldState;
}

enum class BodyType : uint8_t { Dynamic, Kinematic, Static };

template <>
struct FieldCodec<BodyType> {
  static bool Load(BodyType& out, const nlohmann::json& j, FieldContext&, std::string& error);
};

class Rigidbody final : public Behaviour {
 public:
  static void Describe(KindBuilder<Rigidbody>& k);

  BodyType Type = BodyType::Dynamic;
  float Mass = 0;
  float Density = 1;
  float LinearDamping = 0;
  bool FixedRotation = true;
  bool Bullet = false;
  bool Crowd = false;

  // World units per second. Kept while there is no body yet and handed to it when it is built.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Teleports now, without physics: moves the body and the object's transform.
  Vec2 Position() const;
  void SetPosition(Vec2 position);
  float Rotation() const;  // degrees, as SceneObject
  void SetRotation(float degrees);
  // True while the body is in the world (built, and the object active).
  bool InWorld() const;

  void OnEnabled() override;
  void OnDisabled() override;
  ~Rigidbody() override;

 private:
  friend class physics_detail::WorldState;
  PhysicsHandle handle_;
  Vec2 velocity_{};
};

}  // namespace engine
