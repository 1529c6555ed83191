/*
 * Wraps a WorldState as an engine system and keeps the one pointer through which the rest of the
 * engine finds the current world. Construction claims that pointer, then applies the scene's
 * settings and queues its enabled bodies and colliders. Queries build a temporary Box2D shape and
 * hand it to the state, while the frame loop's calls are forwarded: PhysicsStep runs the step and
 * AfterPhysicsStep delivers its contacts.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/WorldState.h"

namespace engine {
namespace {

PhysicsWorld* current = nullptr;
// Incremented before use, so the first world gets id 1; 0 is what a PhysicsHandle holds when it is
// in no world.
uint32_t lastWorldId = 0;

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<physics_detail::WorldState>(++lastWorldId)) {
  if (current) log::Warning("a second physics world replaces the first for new bodies");
  current = this;
  physics_detail::ResetNoWorldWarning();
  // A world made after the scene picks up what is already there.
  if (Scene* scene = ActiveScene()) {
    if (auto* settings = scene->FindFirst<PhysicsSettings>()) Apply(*settings);
    for (Rigidbody* rb : scene->FindAll<Rigidbody>())
      if (rb->IsActiveAndEnabled()) state_->QueueBody(*rb);
    for (Collider* c : scene->FindAll<Collider>())
      if (c->IsActiveAndEnabled()) state_->QueueCollider(*c);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // A newer world may have taken over the pointer, and destroying an older one must not unset it.
  if (current == this) current = nullptr;
  // The engine may already be gone when the world is destroyed, hence TryCurrent and the null
  // check.
  if (Engine* engine = Engine::TryCurrent()) engine->RemoveSystem(*this);
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

physics_detail::WorldState* physics_detail::CurrentState() {
  return current ? current->state_.get() : nullptr;
}

size_t PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out,
                                   uint32_t layerMask) {
  b2CircleShape shape;
  shape.m_radius = std::fabs(radius);
  b2Transform xf(b2Vec2(center.x, center.y), b2Rot(0));
  return state_->Overlap(shape, xf, layerMask, out);
}

size_t PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float degrees, std::vector<Collider*>& out,
                                uint32_t layerMask) {
  b2PolygonShape shape;
  // Box2D cannot make a box without area; a hair-thin one stands in for a line.
  const float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
  // SetAsBox takes half extents, so a size of 2 by 0 becomes hx = 1 and hy = b2_linearSlop.
  const float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
  shape.SetAsBox(hx, hy);
  // The box is built unturned around the origin; this transform alone carries its centre and its
  // angle, which Box2D wants in radians.
  b2Transform xf(b2Vec2(center.x, center.y), b2Rot(degrees * kDegToRad));
  return state_->Overlap(shape, xf, layerMask, out);
}

const LayerMatrix& PhysicsWorld::Layers() const { return state_->Layers(); }

void PhysicsWorld::Apply(const PhysicsSettings& settings) { state_->Apply(settings); }

void PhysicsWorld::PhysicsStep(float fixedDelta) { state_->Step(fixedDelta); }

void PhysicsWorld::AfterPhysicsStep() { state_->Deliver(); }

// Only the contents are cleared; the state object and its world id live on for the next scene.
void PhysicsWorld::SceneUnloaded() { state_->Clear(); }

size_t PhysicsWorld::BodyCount() const { return state_->BodyCount(); }
size_t PhysicsWorld::ContactCount() const { return state_->ContactCount(); }
size_t PhysicsWorld::TouchingCount() const { return state_->TouchingCount(); }

}  // namespace engine
