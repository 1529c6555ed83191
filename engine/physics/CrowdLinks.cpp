// Where Rigidbody and Collider meet the crowd solver: building, removal, the body calls.
#include "engine/core/Log.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

// During a resize nothing is logged: the sink is only marked spoiled. While building, the shape is
// left out with a warning and the body carries on.
void ShapeSink::CrowdSkip(const char* what) {
  if (resizing_) {
    spoiled_ = true;
    return;
  }
  log::WarningOnce("{} on \"{}\": a crowd body takes one solid circle; its {} is left out",
                   collider_.Kind().name.empty() ? "collider" : collider_.Kind().name,
                   collider_.Object().Name(), what);
}

void ShapeSink::CrowdCircle(Vec2 center, float radius) {
  const float r = radius * placement_.radiusScale;
  // Written as a negated test so that a NaN radius is skipped too. With the slop at 0.005, a
  // radius of 0.004 is skipped at scale 1 but kept at scale 2, where r is 0.008.
  if (!(r > b2_linearSlop)) return Skip("radius", r);
  // The body never turns: the circle's place on it is fixed in the world's axes.
  const Vec2 offset = Rotated(placement_.Apply(center), bodyDegrees_);
  CrowdWorld& crowd = world_.crowd_;
  if (resizing_) {
    // A resize has room for one circle: the first sets resizeNext_ to kNone below, so another one
    // arriving spoils the resize.
    if (resizeNext_ == kNone) {
      spoiled_ = true;
      return;
    }
    crowd.ResizeShape(crowdSlot_, offset, r);
    resizeNext_ = kNone;
    return;
  }
  // first_ catches a second circle from this collider, HasShape one that another collider already
  // put on the body.
  if (first_ != kNone || crowd.HasShape(crowdSlot_)) return CrowdSkip("second circle");
  crowdGeneration_ = crowd.SetShape(crowdSlot_, collider_, offset, r);
  first_ = last_ = crowdSlot_;
}

void WorldState::BuildCrowdBody(Rigidbody& rb) {
  const uint32_t slot = crowd_.CreateBody(rb.Object(), rb, rb.velocity_);
  // The handle is filled before the colliders are adopted, because BuildCrowdCollider reads the
  // body's slot from it.
  rb.handle_.world = id_;
  rb.handle_.slot = slot;
  rb.handle_.generation = crowd_.Generation(slot);
  rb.handle_.crowd = true;
  AdoptColliders(rb);
}

void WorldState::BuildCrowdCollider(Collider& c, Rigidbody& rb) {
  if (c.IsTrigger) {
    log::WarningOnce(
        "collider on \"{}\": a crowd body takes one solid circle; a trigger is left out",
        c.Object().Name());
    return;
  }
  SceneObject* bodyObject = &rb.Object();
  ShapeSink sink = ShapeSink::ForCrowd(
      *this, c, rb.handle_.slot, PlacementOf(c.Object(), *bodyObject), bodyObject->Rotation());
  c.AddShapes(sink);
  // No circle was taken: return before the filter is set, or this collider would overwrite that of
  // the circle already on the body.
  if (sink.first_ == kNone) return;
  c.handle_.world = id_;
  // The collider shares its body's slot, but its generation is the one SetShape returned for the
  // circle.
  c.handle_.slot = rb.handle_.slot;
  c.handle_.generation = sink.crowdGeneration_;
  c.handle_.crowd = true;
  const b2Filter filter = FilterOf(c);
  crowd_.SetFilter(rb.handle_.slot, filter.categoryBits, filter.maskBits);
}

void WorldState::RemoveCrowdBody(Rigidbody& rb) {
  const uint32_t slot = rb.handle_.slot;
  // Read before the handle is cleared. A stale handle is just cleared, so a body that has since
  // taken the slot is left alone.
  const bool live = crowd_.Alive(slot, rb.handle_.generation);
  rb.handle_.Clear();
  if (!live) return;
  // Its circle's collider, if still enabled, finds another body at the next build.
  if (crowd_.HasShape(slot))
    if (Collider* c = const_cast<Collider*>(crowd_.ShapeCollider(slot))) {
      c->handle_.Clear();
      crowd_.RemoveShape(slot);
      if (c->IsActiveAndEnabled()) QueueCollider(*c);
    }
  crowd_.DestroyBody(slot);
}

// Gathers bodies flagged Crowd from syncs_ and those already in the crowd whatever their flag,
// then requeues them. They are collected first because removal changes the lists being walked.
void WorldState::RebuildCrowdBodies() {
  scratchBodies_.clear();
  for (const SyncEntry& e : syncs_)
    if (const SceneObject* o = e.object.Get())
      if (Rigidbody* rb = o->GetBehaviour<Rigidbody>(); rb && rb->Crowd && Owns(rb->handle_))
        scratchBodies_.emplace_back(rb);
  crowd_.ForEachBodyObject([&](SceneObject& o) {
    if (Rigidbody* rb = o.GetBehaviour<Rigidbody>(); rb && Owns(rb->handle_))
      scratchBodies_.emplace_back(rb);
  });
  for (const Ref<Rigidbody>& ref : scratchBodies_)
    if (Rigidbody* rb = ref.Get()) {
      // Taken while the body still exists, then stored in velocity_, from which BuildCrowdBody
      // starts the new one.
      const Vec2 velocity = rb->Velocity();
      RemoveBody(*rb);
      rb->velocity_ = velocity;
      if (rb->IsActiveAndEnabled()) QueueBody(*rb);
    }
  scratchBodies_.clear();
}

// ---------------------------------------------------------------- Rigidbody calls

bool WorldState::HasBody(const Rigidbody& rb) const {
  // The crowd flag decides which solver's slots the handle refers to, so it is tested before the
  // slot is used.
  if (rb.handle_.crowd) return CrowdBodyLive(rb);
  return BodyOf(rb) != nullptr;
}

// Returns false and leaves `out` untouched when there is no live body in either solver.
bool WorldState::GetVelocity(const Rigidbody& rb, Vec2& out) const {
  if (rb.handle_.crowd) {
    if (!CrowdBodyLive(rb)) return false;
    out = crowd_.Velocity(rb.handle_.slot);
    return true;
  }
  const b2Body* body = BodyOf(rb);
  if (!body) return false;
  out = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
  return true;
}

// False means nothing was applied or stored here; the caller has to keep the velocity itself.
bool WorldState::SetVelocity(const Rigidbody& rb, Vec2 velocity) {
  if (rb.handle_.crowd) {
    if (!CrowdBodyLive(rb)) return false;
    crowd_.SetVelocity(rb.handle_.slot, velocity);
    return true;
  }
  b2Body* body = BodyOf(rb);
  if (!body) return false;
  body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
  return true;
}

bool WorldState::GetPosition(const Rigidbody& rb, Vec2& out) const {
  if (rb.handle_.crowd) {
    if (!CrowdBodyLive(rb)) return false;
    out = crowd_.Position(rb.handle_.slot);
    return true;
  }
  const b2Body* body = BodyOf(rb);
  if (!body) return false;
  // This is the body's origin, which in Box2D may differ from its centre of mass.
  out = {body->GetPosition().x, body->GetPosition().y};
  return true;
}

}  // namespace engine::physics_detail
