// Crowd bodies: slots, their circle, the transform sync with their objects.
#include <algorithm>
#include <numbers>

#include "engine/physics/CrowdWorld.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {

// Slots are reused through a free list headed by freeSlot_ and chained by nextFree, with
// UINT32_MAX as its end. When it is empty, cold_, hot_ and lastEntry_ grow together, because one
// slot number indexes all three. A reused slot keeps the generation DestroyBody raised.
uint32_t CrowdWorld::CreateBody(SceneObject& object, const Rigidbody& rb, Vec2 velocity) {
  uint32_t slot = freeSlot_;
  if (slot == UINT32_MAX) {
    slot = static_cast<uint32_t>(cold_.size());
    cold_.emplace_back();
    hot_.emplace_back();
    lastEntry_.push_back(UINT32_MAX);
  } else {
    freeSlot_ = cold_[slot].nextFree;
  }
  Cold& c = cold_[slot];
  c.object = &object;
  c.lastPosition = object.Position().xy();
  c.fixedMass = rb.Mass > 0 ? rb.Mass : 0;
  c.density = std::max(rb.Density, 0.0f);
  c.alive = true;
  c.hasShape = false;
  // Versions that match no ordinary count make WantsOf work out the wants on its first call.
  c.objectVersion = c.bodyVersion = UINT32_MAX;
  c.wants = 0;
  c.nextFree = UINT32_MAX;
  c.live = static_cast<uint32_t>(live_.size());
  live_.push_back(slot);
  MarkDirty(slot);
  // A reused slot must not reach the contact memory of the body before it, or LookUp would hand
  // over that body's impulses.
  lastEntry_[slot] = UINT32_MAX;

  Hot& h = hot_[slot];
  h = Hot{};
  h.px = c.lastPosition.x;
  h.py = c.lastPosition.y;
  h.vx = velocity.x;
  h.vy = velocity.y;
  h.damping = rb.LinearDamping;
  UpdateMass(slot);
  return slot;
}

// ForgetCrowd comes first because the trigger ends it emits are built from the collider and object
// that are reset below.
void CrowdWorld::DestroyBody(uint32_t slot) {
  if (cold_[slot].hasShape) ForgetCrowd(slot);
  Cold& c = cold_[slot];
  const uint32_t at = c.live;
  // The last live body fills the gap: with live_ {4, 7, 9}, destroying 7 leaves {4, 9} and sets
  // cold_[9].live to 1. For the last body itself the writes change nothing.
  live_[at] = live_.back();
  cold_[live_[at]].live = at;
  live_.pop_back();
  c.object.Reset();
  c.collider.Reset();
  c.colliderObject.Reset();
  // The slot may still stand in dirty_; queries pass over it while it is not alive, and the query
  // stamp drops a double entry after reuse.
  c.alive = c.hasShape = c.dirty = false;
  ++c.generation;
  ++c.shapeGeneration;
  c.nextFree = freeSlot_;
  freeSlot_ = slot;
  hot_[slot] = Hot{};
}

// The returned shape generation goes into the collider's handle. hasShape is set before
// ResizeShape so that UpdateMass counts the circle's area.
uint32_t CrowdWorld::SetShape(uint32_t slot, Collider& collider, Vec2 center, float radius) {
  Cold& c = cold_[slot];
  c.collider = &collider;
  c.colliderObject = &collider.Object();
  c.hasShape = true;
  c.objectVersion = c.bodyVersion = UINT32_MAX;
  ++c.shapeGeneration;
  ResizeShape(slot, center, radius);
  return c.shapeGeneration;
}

void CrowdWorld::ResizeShape(uint32_t slot, Vec2 center, float radius) {
  Hot& h = hot_[slot];
  h.ox = center.x;
  h.oy = center.y;
  h.radius = radius;
  UpdateMass(slot);
  MarkDirty(slot);  // the grid's margin may not cover a circle that grew
}

// Trigger pairs are ended while the collider is still known. The body stays alive: with radius 0
// BuildGrid files it after all circles, so it still moves but meets nothing.
void CrowdWorld::RemoveShape(uint32_t slot) {
  ForgetCrowd(slot);
  Cold& c = cold_[slot];
  c.collider.Reset();
  c.colliderObject.Reset();
  c.hasShape = false;
  c.wants = 0;
  ++c.shapeGeneration;
  Hot& h = hot_[slot];
  h.radius = h.ox = h.oy = 0;
  h.category = h.mask = 0;
  UpdateMass(slot);
}

void CrowdWorld::SetFilter(uint32_t slot, uint16_t category, uint16_t mask) {
  hot_[slot].category = category;
  hot_[slot].mask = mask;
  layerUnion_ |= category;  // never narrowed: a stale layer only costs a look
}

void CrowdWorld::UpdateMass(uint32_t slot) {
  const Cold& c = cold_[slot];
  Hot& h = hot_[slot];
  float mass = c.fixedMass;
  // A fixed mass wins; otherwise density times area counts. Density 2 and radius 0.5 give a mass
  // of about 1.57 and an inverse of about 0.64.
  if (!(mass > 0) && c.hasShape) mass = c.density * std::numbers::pi_v<float> * h.radius * h.radius;
  h.invMass = mass > 0 ? 1 / mass : 1;  // Box2D gives a dynamic body without mass a mass of 1
}

void CrowdWorld::TeleportToObject(uint32_t slot) {
  Cold& c = cold_[slot];
  const SceneObject* o = c.object.Get();
  if (!o) return;
  c.lastPosition = o->Position().xy();
  hot_[slot].px = c.lastPosition.x;
  hot_[slot].py = c.lastPosition.y;
  MarkDirty(slot);
}

// The flag keeps a body from being listed twice between two grid builds; BuildGrid clears both
// flag and list.
void CrowdWorld::MarkDirty(uint32_t slot) {
  Cold& c = cold_[slot];
  if (c.dirty) return;
  c.dirty = true;
  dirty_.push_back(slot);
}

void CrowdWorld::TeleportMoved() {
  for (uint32_t slot : live_) {
    const SceneObject* o = cold_[slot].object.Get();
    if (o && o->Position().xy() != cold_[slot].lastPosition) TeleportToObject(slot);
  }
}

uint8_t CrowdWorld::WantsOf(uint32_t slot) {
  // Worked out when a contact needs it, so a crowd of quiet pairs costs nothing per step.
  Cold& c = cold_[slot];
  if (!c.hasShape) return 0;
  const SceneObject* object = c.colliderObject.Get();
  const SceneObject* body = c.object.Get();
  if (body == object) body = nullptr;
  const uint32_t objectVersion = object ? object->BehavioursVersion() : 0;
  const uint32_t bodyVersion = body ? body->BehavioursVersion() : 0;
  // A missing object counts as version 0, so losing or gaining one also leads to a new look.
  if (objectVersion != c.objectVersion || bodyVersion != c.bodyVersion) {
    c.objectVersion = objectVersion;
    c.bodyVersion = bodyVersion;
    c.wants = static_cast<uint8_t>((object ? physics_detail::WantsOf(*object) : 0) |
                                   (body ? physics_detail::WantsOf(*body) : 0));
  }
  return c.wants;
}

void CrowdWorld::WriteBack() {
  for (uint32_t slot : live_) {
    const Hot& h = hot_[slot];
    Cold& c = cold_[slot];
    if (h.px == c.lastPosition.x && h.py == c.lastPosition.y) continue;
    SceneObject* o = c.object.Get();
    if (!o) continue;
    o->SetPosition({h.px, h.py, o->Position().z});
    // What the object says, so rounding through a parent is not taken for a move.
    c.lastPosition = o->Position().xy();
  }
}

// Bodies go before the trigger list, since DestroyBody still reads it to emit the ends.
void CrowdWorld::Clear() {
  while (!live_.empty()) DestroyBody(live_.back());
  triggers_.clear();
  dirty_.clear();
  memory_.clear();
  memoryStart_.clear();
  ForgetStep();
  layerUnion_ = 0;
}

}  // namespace engine::physics_detail
