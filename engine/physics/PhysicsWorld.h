#pragma once
// PhysicsWorld: the Box2D world as a system of the frame loop. The app (or a test) creates one
// and adds it with engine.AddSystem(world); behaviours reach it through Current(), which is
// nullptr while none exists (colliders and bodies then do nothing, with one log line).
//
// Per fixed step, after every OnPhysicsStep:
//   1. bodies and shapes enabled since the last step are built
//   2. bodies whose objects game code moved are teleported to them
//   3. Box2D steps (iterations from PhysicsSettings)
//   4. dynamic and kinematic bodies write their transforms back to their objects
// then, in AfterPhysicsStep, the step's contacts are delivered as behaviour calls, in the order
// they happened:
//   OnTriggerBegin / OnTriggerEnd  a pair with a trigger starts / stops overlapping
//   OnSolidBegin                   two solid shapes start touching
//   OnSolidStay                    every step two solid shapes touch, the first one after Begin
// Each party gets the call with its own collider in Contact::collider. Ends caused by a shape
// leaving the world (deactivated, destroyed, refreshed) reach the party that stays. At least one
// body of a pair must be dynamic for Box2D to report it.
//
// Handlers may create, move, deactivate and destroy objects, the other party included: a
// delivery whose receiver has become inactive or is being destroyed is skipped. Only kinds that
// override a contact call are called (KindInfo::contactCalls).
//
// Performance: no allocation per step once the world is warm (event and scratch lists are
// reused); the per-step sync walks flat arrays; Box2D user data holds slot indices.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/loop/Engine.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

class Collider;
class PhysicsSettings;

namespace physics_detail {
class WorldState;
WorldState* CurrentState();  // the current world's state, or nullptr (engine/physics internal)
}  // namespace physics_detail

class PhysicsWorld final : public EngineSystem {
 public:
  // Picks up the PhysicsSettings, bodies and colliders already in the active scene.
  PhysicsWorld();
  // Removes itself from the running engine.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world behaviours use, or nullptr.
  static PhysicsWorld* Current();

  // ---- queries: exact shape tests, triggers included ----
  // Fills `out` (cleared first) with the colliders whose shapes overlap the circle / the box
  // (full size, turned by `degrees`) and whose layer is in `layerMask`; returns the count.
  // The pointers are valid for the current call only: do not keep them, keep a Ref.
  // Shapes enabled since the last step are built first; bodies are where the last step left
  // them.
  size_t OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out,
                       uint32_t layerMask = kAllLayers);
  size_t OverlapBox(Vec2 center, Vec2 size, float degrees, std::vector<Collider*>& out,
                    uint32_t layerMask = kAllLayers);

  // ---- layers ----
  const LayerMatrix& Layers() const;
  uint32_t LayerMask(std::initializer_list<std::string_view> names) const {
    return Layers().MaskOf(names);
  }
  void Apply(const PhysicsSettings& settings);

  // ---- EngineSystem ----
  void PhysicsStep(float fixedDelta) override;
  void AfterPhysicsStep() override;
  void SceneUnloaded() override;  // the old scene's settings and leftovers go

  size_t BodyCount() const;
  // Box2D's contacts (pairs whose fattened boxes overlap) and those of them touching now.
  size_t ContactCount() const;
  size_t TouchingCount() const;

 private:
  friend physics_detail::WorldState* physics_detail::CurrentState();
  std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace engine
