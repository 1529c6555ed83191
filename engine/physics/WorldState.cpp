// Bodies and shapes: building, removal, the per-step transform sync and the settings.
#include "engine/physics/WorldState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine::physics_detail {
namespace {

// Keeps scene objects and their Box2D bodies in step. Enabled behaviours are queued as weak
// references, and BuildPending turns them into bodies first, then fixtures, then corrected masses.
// Handles, Box2D user data and the slot tables refer to each other by index, so a removal has to
// update them in a fixed order while contact callbacks can still resolve slots. Around each step,
// TeleportMoved carries object moves into Box2D and WriteBack carries results out; both compare
// against the last transform stored in syncs_.
bool warnedNoWorld = false;

// Top-down game: friction only makes crowds stick to each other and to walls.
constexpr float kFriction = 0;

// The return after the switch covers a value outside the three enumerators, which is treated as
// dynamic.
b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The sync code compares these values exactly with stored ones, so both sides must be read through
// this function. Depth is dropped here, so an object moved only in z does not count as moved.
void ReadTransform(const SceneObject& o, Vec2& position, float& degrees) {
  position = o.Position().xy();
  degrees = o.Rotation();
}

// An out-of-range value is replaced by the fallback, not by the nearest bound: 0 and 250 both give
// the fallback, while 1 and 100 are kept.
int ClampIterations(int value, int fallback, const char* field) {
  if (value >= 1 && value <= 100) return value;
  log::Warning("PhysicsSettings: {} {} is outside 1..100; using {}", field, value, fallback);
  return fallback;
}

}  // namespace

// The flag keeps a scene full of colliders from repeating the message; ResetNoWorldWarning arms it
// again.
void WarnNoWorld() {
  if (warnedNoWorld) return;
  warnedNoWorld = true;
  log::Warning("no physics world: rigidbodies and colliders do nothing");
}

void ResetNoWorldWarning() { warnedNoWorld = false; }

// The search starts at the object itself. A disabled Rigidbody is passed over, so its colliders
// fall through to the next enabled one above, or to nullptr and a static body of their own.
Rigidbody* NearestLiveRigidbody(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    Rigidbody* rb = o->GetBehaviour<Rigidbody>();
    if (rb && rb->IsActiveAndEnabled()) return rb;
  }
  return nullptr;
}

// Box2D bodies have no scale, so the collider's world scale is baked into its shapes here, and
// only turn and offset stay relative to the body. Example: body at (3, 3) and collider at (3, 5),
// both turned 90 degrees. The offset (0, 2) turned back by 90 gives origin (2, 0), and angle is 0.
Placement PlacementOf(const SceneObject& colliderObject, const SceneObject& bodyObject) {
  Placement p;
  Vec3 s = colliderObject.LossyScale();
  p.scale = {s.x, s.y};
  // A circle cannot become an ellipse, so it takes the larger axis: scale (2, -3) multiplies the
  // radius by 3.
  p.radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
  // On the body's own object the defaults already mean no turn and no offset, so only the scale
  // matters.
  if (&colliderObject == &bodyObject) return p;
  const float bodyDegrees = bodyObject.Rotation();
  p.angle = (colliderObject.Rotation() - bodyDegrees) * kDegToRad;
  p.cosAngle = std::cos(p.angle);
  p.sinAngle = std::sin(p.angle);
  p.origin = Rotated(colliderObject.Position().xy() - bodyObject.Position().xy(), -bodyDegrees);
  return p;
}

// ---------------------------------------------------------------- shapes

void ShapeSink::Skip(const char* what, float value) {
  if (resizing_) {  // a part too small now: the rebuild says so
    spoiled_ = true;
    return;
  }
  log::WarningOnce("{} on \"{}\": {} {} is too small for a shape; left out",
                   collider_.Kind().name.empty() ? "collider" : collider_.Kind().name,
                   collider_.Object().Name(), what, value);
}

void ShapeSink::Circle(Vec2 center, float radius) {
  if (crowdSlot_ != kNone) return CrowdCircle(center, radius);
  const float r = radius * placement_.radiusScale;
  // Written as a negated comparison so that a NaN radius is rejected too; Box and Segment use the
  // same form.
  if (!(r > b2_linearSlop)) return Skip("radius", r);
  b2CircleShape shape;
  Vec2 c = placement_.Apply(center);
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = r;
  Add(shape);
}

// Half sizes lose their sign, so a mirrored object still gives a valid box, while the centre keeps
// the mirroring through Apply. With half size (0.5, 1) and scale (-2, 1) the box is built with
// half sizes 1 and 1. The warning reports the full width of the thinner side.
void ShapeSink::Box(Vec2 center, Vec2 halfSize) {
  if (crowdSlot_ != kNone) return CrowdSkip("box");
  const float hx = std::fabs(halfSize.x * placement_.scale.x);
  const float hy = std::fabs(halfSize.y * placement_.scale.y);
  if (!(hx > b2_linearSlop && hy > b2_linearSlop)) return Skip("size", 2 * std::min(hx, hy));
  b2PolygonShape shape;
  Vec2 c = placement_.Apply(center);
  shape.SetAsBox(hx, hy, b2Vec2(c.x, c.y), placement_.angle);
  Add(shape);
}

// Uses the same limit as Segment, measured after placement, so a collider can test a piece before
// sending it. Scale counts: points far apart locally may still be too close on a tiny object.
bool ShapeSink::LongEnough(Vec2 from, Vec2 to) const {
  return (placement_.Apply(to) - placement_.Apply(from)).SqrMagnitude() >
         b2_linearSlop * b2_linearSlop;
}

void ShapeSink::Segment(Vec2 from, Vec2 to) {
  if (crowdSlot_ != kNone) return CrowdSkip("segment");
  Vec2 a = placement_.Apply(from), b = placement_.Apply(to);
  if (!((b - a).SqrMagnitude() > b2_linearSlop * b2_linearSlop))
    return Skip("segment length", (b - a).Magnitude());
  b2EdgeShape shape;
  shape.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
  Add(shape);
}

// Works in two modes. Normally it creates a fixture and links its slot to the collider's chain;
// while resizing it overwrites the geometry of the next fixture in that chain and creates nothing.
void ShapeSink::Add(const b2Shape& shape) {
  if (resizing_) {
    b2Fixture* fixture = resizeNext_ != kNone ? world_.fixtures_[resizeNext_].fixture : nullptr;
    // Either the chain has run out or the next fixture is of another kind, so the shapes no longer
    // match one to one and the caller has to rebuild.
    if (!fixture || fixture->GetType() != shape.GetType()) {
      spoiled_ = true;
      return;
    }
    b2Shape* own = fixture->GetShape();
    // Assigning into the existing shape keeps the fixture and its contacts alive. The cast is
    // valid because the types were compared above.
    switch (shape.GetType()) {
      case b2Shape::e_circle:
        *static_cast<b2CircleShape*>(own) = static_cast<const b2CircleShape&>(shape);
        break;
      case b2Shape::e_polygon:
        *static_cast<b2PolygonShape*>(own) = static_cast<const b2PolygonShape&>(shape);
        break;
      case b2Shape::e_edge:
        *static_cast<b2EdgeShape*>(own) = static_cast<const b2EdgeShape&>(shape);
        break;
      default:
        spoiled_ = true;
        return;
    }
    // ResizedAll succeeds only if this walk ends exactly at kNone, which catches a collider that
    // now sends fewer shapes than it has fixtures.
    resizeNext_ = world_.fixtures_[resizeNext_].next;
    return;
  }
  const uint32_t slot = world_.AllocFixture();
  // A copy, because def_ is the template for the collider's further shapes. Box2D clones the shape
  // on creation, so the caller's local one may go out of scope.
  b2FixtureDef def = def_;
  def.shape = &shape;
  def.userData.pointer = slot;
  FixtureSlot& f = world_.fixtures_[slot];
  f.fixture = world_.bodies_[body_].body->CreateFixture(&def);
  f.collider = &collider_;
  f.object = &collider_.Object();
  f.body = body_;
  // Slots of one collider share the same first. The handle stores that slot, and the chain is
  // walked from it through next.
  f.first = first_ == kNone ? slot : first_;
  f.next = kNone;
  if (first_ == kNone)
    first_ = slot;
  else
    world_.fixtures_[last_].next = slot;
  last_ = slot;
}

// ---------------------------------------------------------------- world

WorldState::WorldState(uint32_t id) : id_(id), world_(b2Vec2(0, 0)) {
  world_.SetContactListener(this);
}

// Detaches the listener before the members are destroyed, so Box2D cannot call into a partly
// destroyed object.
WorldState::~WorldState() { world_.SetContactListener(nullptr); }

// The queued flag prevents double entries, and an owned handle means the body is already built.
// Removal only clears the flag and leaves the entry, so disabling and enabling again before a
// build can leave two entries; the first one builds and the second is skipped.
void WorldState::QueueBody(Rigidbody& rb) {
  if (rb.handle_.queued || Owns(rb.handle_)) return;
  rb.handle_.queued = true;
  pendingBodies_.emplace_back(&rb);
}

void WorldState::QueueCollider(Collider& c) {
  if (c.handle_.queued || Owns(c.handle_)) return;
  c.handle_.queued = true;
  pendingColliders_.emplace_back(&c);
}

void WorldState::BuildPending() {
  if (pendingBodies_.empty() && pendingColliders_.empty() && massDirty_.empty()) return;
  // Bodies first, so every collider finds the body it belongs to.
  for (size_t i = 0; i < pendingBodies_.size(); ++i) {
    Rigidbody* rb = pendingBodies_[i].Get();
    // Skips a destroyed behaviour, one removed since it was queued, and a second entry for one
    // already handled.
    if (!rb || !rb->handle_.queued) continue;
    rb->handle_.queued = false;
    if (!Owns(rb->handle_) && rb->IsActiveAndEnabled()) BuildBody(*rb);
  }
  pendingBodies_.clear();
  // Building a collider can build its body on demand, and AdoptColliders may then queue further
  // colliders here. Indexing survives the reallocation that would break iterators.
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {  // may grow while it runs
    Collider* c = pendingColliders_[i].Get();
    if (!c || !c->handle_.queued) continue;
    c->handle_.queued = false;
    if (!Owns(c->handle_) && c->IsActiveAndEnabled()) BuildCollider(*c);
  }
  pendingColliders_.clear();
  // Must come last: Box2D recomputes a body's mass as fixtures are added, which would undo a fixed
  // mass applied earlier.
  ApplyMasses();
}

// A null rb makes a static body owned by a single collider. The slot's generation is left alone
// here, since DestroyBodySlot already raised it when the slot was freed.
uint32_t WorldState::CreateBody(SceneObject& object, const Rigidbody* rb) {
  uint32_t slot = freeBody_;
  if (slot == kNone) {
    slot = static_cast<uint32_t>(bodies_.size());
    bodies_.emplace_back();
  } else {
    freeBody_ = bodies_[slot].nextFree;
  }
  Vec2 position;
  float degrees;
  ReadTransform(object, position, degrees);
  b2BodyDef def;
  def.position.Set(position.x, position.y);
  def.angle = degrees * kDegToRad;
  def.userData.pointer = slot;
  if (rb) {
    def.type = ToBox2D(rb->Type);
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.linearDamping = rb->LinearDamping;
    def.fixedRotation = rb->FixedRotation;
    def.bullet = rb->Bullet;
  } else {
    def.type = b2_staticBody;
  }
  // The reference is taken only after the table may have grown; one taken before emplace_back
  // could dangle.
  BodySlot& s = bodies_[slot];
  s.body = world_.CreateBody(&def);
  s.object = &object;
  // Zero means the mass follows from density and shapes, and MarkMassDirty ignores such bodies.
  s.mass = rb && rb->Mass > 0 ? rb->Mass : 0;
  s.ownedByCollider = rb == nullptr;
  s.massDirty = false;
  s.nextFree = kNone;
  // The index the entry pushed below will get, so this must be read before the push. The entry
  // starts with the transform the body was built at, so the next TeleportMoved sees no move.
  s.sync = static_cast<uint32_t>(syncs_.size());
  const bool moves = def.type != b2_staticBody;
  syncs_.push_back({s.body, s.object, position, degrees, slot, moves, moves && !def.fixedRotation,
                    def.type == b2_dynamicBody});
  return slot;
}

void WorldState::BuildBody(Rigidbody& rb) {
  // With the crowd solver switched off, a body marked Crowd is built as an ordinary Box2D body.
  // The same happens to a kinematic or static one, with a warning.
  if (rb.Crowd && crowdSolver_) {
    if (rb.Type == BodyType::Dynamic) return BuildCrowdBody(rb);
    log::WarningOnce("Rigidbody on \"{}\": only a dynamic body can be a crowd body; built as usual",
                     rb.Object().Name());
  }
  const uint32_t slot = CreateBody(rb.Object(), &rb);
  // The handle must be filled in before AdoptColliders, which compares colliders' body slots with
  // it.
  rb.handle_.world = id_;
  rb.handle_.slot = slot;
  rb.handle_.generation = bodies_[slot].generation;
  AdoptColliders(rb);
}

void WorldState::AdoptColliders(Rigidbody& rb) {
  // Colliders already built on another body (their own static one, or a farther ancestor's)
  // move to this nearer one. Usually there are none: bodies are built before colliders.
  scratchColliders_.clear();
  rb.Object().GetBehavioursInChildren(scratchColliders_);
  for (Collider* c : scratchColliders_) {
    if (!Owns(c->handle_)) continue;
    // Already on this body, so nothing to move. Crowd and Box2D slots index different tables, so
    // equal numbers mean the same body only when both handles are of the same kind.
    if (c->handle_.crowd ? rb.handle_.crowd && c->handle_.slot == rb.handle_.slot
                         : !rb.handle_.crowd && fixtures_[c->handle_.slot].body == rb.handle_.slot)
      continue;
    // A collider below another enabled Rigidbody nearer to it stays where it is.
    if (NearestLiveRigidbody(c->Object()) != &rb) continue;
    // Removal comes first because QueueCollider ignores a collider whose handle is still owned.
    RemoveCollider(*c);
    QueueCollider(*c);
  }
  scratchColliders_.clear();
}

void WorldState::BuildCollider(Collider& c) {
  Rigidbody* rb = NearestLiveRigidbody(c.Object());
  // Clearing the flag keeps a body entry still in the queue from being built a second time.
  if (rb && !Owns(rb->handle_)) {  // enabled but not built yet: build it now
    rb->handle_.queued = false;
    BuildBody(*rb);
  }
  if (rb && rb->handle_.crowd) return BuildCrowdCollider(c, *rb);
  const uint32_t body = rb ? rb->handle_.slot : CreateBody(c.Object(), nullptr);
  SceneObject* bodyObject = bodies_[body].object.Get();

  b2FixtureDef def;
  def.density = rb ? std::max(rb->Density, 0.0f) : 0.0f;
  // Without any density Box2D would have no shape mass to scale. With Mass 5 and Density 0, a 2 by
  // 2 box first weighs 4, and ApplyMasses then scales it by 1.25.
  if (rb && rb->Mass > 0 && def.density <= 0) def.density = 1;  // spreads the fixed mass
  def.friction = kFriction;
  def.restitution = 0;
  def.isSensor = c.IsTrigger;
  def.filter = FilterOf(c);
  ShapeSink sink(*this, c, body, PlacementOf(c.Object(), *bodyObject), def);
  // The collider calls back into the sink, which creates the fixtures and records the first slot.
  c.AddShapes(sink);

  // The handle stays empty, so the collider can be queued again later. A static body made just for
  // it is destroyed at once, while a Rigidbody's body stays without this shape.
  if (sink.first_ == kNone) {  // nothing to build (logged by the sink or the kind)
    if (!rb) DestroyBodySlot(body);
    return;
  }
  c.handle_.world = id_;
  c.handle_.slot = sink.first_;
  c.handle_.generation = fixtures_[sink.first_].generation;
  MarkMassDirty(body);
}

// A recycled slot still holds its old free-list link in next; Add overwrites it.
uint32_t WorldState::AllocFixture() {
  uint32_t slot = freeFixture_;
  if (slot == kNone) {
    slot = static_cast<uint32_t>(fixtures_.size());
    fixtures_.emplace_back();
  } else {
    freeFixture_ = fixtures_[slot].next;
  }
  return slot;
}

// next becomes the free-list link, so a caller walking a chain must read it before freeing the
// slot.
void WorldState::FreeFixture(uint32_t slot) {
  FixtureSlot& f = fixtures_[slot];
  f.fixture = nullptr;
  f.collider.Reset();
  f.object.Reset();
  f.body = kNone;
  f.first = kNone;
  // Puts the versions back to their not-yet-computed value, so the slot's next collider does not
  // inherit the old wanted calls.
  f.objectVersion = f.bodyVersion = UINT32_MAX;
  f.wants = 0;
  // Handles that still carry the old generation no longer match this slot.
  ++f.generation;
  f.next = freeFixture_;
  freeFixture_ = slot;
}

// Also cancels a pending build, so it works for a collider that was queued but never built.
void WorldState::RemoveCollider(Collider& c) {
  c.handle_.queued = false;
  if (!Owns(c.handle_)) return c.handle_.Clear();
  if (c.handle_.crowd) {
    if (CrowdShapeLive(c)) crowd_.RemoveShape(c.handle_.slot);
    return c.handle_.Clear();
  }
  const uint32_t first = c.handle_.slot;
  // Cleared before anything is destroyed, so DestroyBodySlot does not take this collider for a
  // live one and queue it again.
  c.handle_.Clear();
  crowd_.ForgetSensor(first);  // its trigger pairs with crowd bodies end first
  const uint32_t body = fixtures_[first].body;
  if (bodies_[body].ownedByCollider) return DestroyBodySlot(body);
  for (uint32_t slot = first; slot != kNone;) {
    const uint32_t next = fixtures_[slot].next;
    // Ends the fixture's contacts through the listener while its slot still resolves.
    bodies_[body].body->DestroyFixture(fixtures_[slot].fixture);
    FreeFixture(slot);
    slot = next;
  }
  // Destroying fixtures made Box2D recompute the mass from what is left, so a fixed mass has to be
  // applied again.
  MarkMassDirty(body);
}

void WorldState::RemoveBody(Rigidbody& rb) {
  rb.handle_.queued = false;
  // Dropped even when no body was built, so a velocity set earlier does not reappear when the body
  // is enabled again.
  rb.velocity_ = {};
  if (!Owns(rb.handle_)) return rb.handle_.Clear();
  if (rb.handle_.crowd) return RemoveCrowdBody(rb);
  const uint32_t slot = rb.handle_.slot;
  rb.handle_.Clear();
  DestroyBodySlot(slot);
}

// The slot numbers are collected first because DestroyBody frees the fixtures that carry them. The
// slots themselves are freed only afterwards, since the end-contact callbacks look them up.
void WorldState::DestroyBodySlot(uint32_t slot) {
  BodySlot& s = bodies_[slot];
  scratchSlots_.clear();
  for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
    scratchSlots_.push_back(static_cast<uint32_t>(f->GetUserData().pointer));
  world_.DestroyBody(s.body);  // ends contacts while the slots still resolve
  for (uint32_t fixture : scratchSlots_)
    if (fixtures_[fixture].first == fixture) crowd_.ForgetSensor(fixture);
  for (uint32_t fixture : scratchSlots_) {
    FixtureSlot& f = fixtures_[fixture];
    // Only the first slot of a chain matches the collider's handle, so a collider with several
    // segments is queued once.
    if (f.first == fixture)
      if (Collider* c = f.collider.Get(); c && Owns(c->handle_) && c->handle_.slot == fixture) {
        c->handle_.Clear();
        if (c->IsActiveAndEnabled()) QueueCollider(*c);  // finds another body at the next build
      }
    FreeFixture(fixture);
  }
  scratchSlots_.clear();

  // Swap-remove from the dense sync array.
  const uint32_t at = s.sync;
  // The last entry fills the gap and its body must learn the new index: removing entry 1 of 4
  // moves entry 3 to place 1 and sets that body's sync to 1. Removing the last entry needs no
  // move.
  if (at != syncs_.size() - 1) {
    syncs_[at] = syncs_.back();
    bodies_[syncs_[at].slot].sync = at;
  }
  syncs_.pop_back();

  s.body = nullptr;
  s.object.Reset();
  s.sync = kNone;
  // An entry for this slot may remain in massDirty_; with the flag down ApplyMasses skips it.
  s.massDirty = false;
  ++s.generation;
  s.nextFree = freeBody_;
  freeBody_ = slot;
}

// The flag keeps a body from being listed twice, however many of its colliders change before the
// next build.
void WorldState::MarkMassDirty(uint32_t body) {
  BodySlot& s = bodies_[body];
  if (s.mass <= 0 || s.massDirty) return;
  s.massDirty = true;
  massDirty_.push_back(body);
}

void WorldState::ApplyMasses() {
  for (uint32_t slot : massDirty_) {
    BodySlot& s = bodies_[slot];
    if (!s.massDirty || !s.body) continue;
    s.massDirty = false;
    if (s.body->GetType() != b2_dynamicBody) continue;
    // Box2D recomputed the mass from the shapes' areas; scale it to the designer's figure so
    // the centre and the spread of the mass stay.
    b2MassData m;
    s.body->GetMassData(&m);
    // Inertia grows in proportion to mass: shapes weighing 4 with inertia 6 and a fixed mass of 10
    // give factor 2.5 and inertia 15. With no shape mass the factor is 0, which avoids a division
    // by zero.
    const float scale = m.mass > 0 ? s.mass / m.mass : 0;
    m.I *= scale;
    m.mass = s.mass;
    s.body->SetMassData(&m);
  }
  massDirty_.clear();
}

// Without named layers everything uses layer 0. An unknown name also falls back to layer 0 and is
// warned about once per name until settings are applied again.
b2Filter WorldState::FilterOf(const Collider& c) {
  int layer = layers_.HasNames() ? layers_.IndexOf(c.Layer) : 0;
  if (layer < 0) {
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), c.Layer) == warnedLayers_.end()) {
      warnedLayers_.push_back(c.Layer);
      log::Warning("collider on \"{}\": unknown physics layer \"{}\"; using \"{}\"",
                   c.Object().Name(), c.Layer, layers_.Names().front());
    }
    layer = 0;
  }
  b2Filter f;
  f.categoryBits = layers_.CategoryBits(layer);
  f.maskBits = layers_.MaskBits(layer);
  // Group 0 leaves the decision to the category and mask bits.
  f.groupIndex = 0;
  return f;
}

// ---------------------------------------------------------------- behaviour calls

b2Body* WorldState::BodyOf(const Rigidbody& rb) const {
  // A crowd handle's slot belongs to the crowd's own table and must not index bodies_.
  if (!Owns(rb.handle_) || rb.handle_.crowd) return nullptr;
  const BodySlot& s = bodies_[rb.handle_.slot];
  // A stale handle to a recycled slot gives nullptr instead of another object's body.
  return s.generation == rb.handle_.generation ? s.body : nullptr;
}

void WorldState::TeleportToObject(const Rigidbody& rb) {
  if (rb.handle_.crowd) {
    if (CrowdBodyLive(rb)) crowd_.TeleportToObject(rb.handle_.slot);
    return;
  }
  b2Body* body = BodyOf(rb);
  if (!body) return;
  SyncEntry& e = syncs_[bodies_[rb.handle_.slot].sync];
  // Storing the new transform in the sync entry keeps the next TeleportMoved from treating it as
  // another move.
  ReadTransform(rb.Object(), e.lastPosition, e.lastRotation);
  body->SetTransform(b2Vec2(e.lastPosition.x, e.lastPosition.y), e.lastRotation * kDegToRad);
  if (e.dynamic) body->SetAwake(true);
}

void WorldState::Refilter(const Collider& c) {
  if (!Owns(c.handle_)) return;
  const b2Filter filter = FilterOf(c);
  if (c.handle_.crowd) {
    if (CrowdShapeLive(c)) crowd_.SetFilter(c.handle_.slot, filter.categoryBits, filter.maskBits);
    return;
  }
  // Walks the whole chain, since each segment of an edge collider has its own filter data.
  for (uint32_t slot = c.handle_.slot; slot != kNone; slot = fixtures_[slot].next)
    fixtures_[slot].fixture->SetFilterData(filter);
  stayCandidatesStale_ = true;  // its touching pairs may have moved into or out of quiet layers
}

// Works only if the points still give as many segments as there are fixtures. The first pass just
// counts, so a false result leaves the shapes untouched; the second pass writes the new ends along
// the chain.
bool WorldState::MoveSegments(const EdgeCollider& edge) {
  if (!Owns(edge.handle_) || edge.handle_.crowd) return false;
  const std::vector<Vec2>& points = edge.Points;
  size_t segments = 0;
  for (uint32_t slot = edge.handle_.slot; slot != kNone; slot = fixtures_[slot].next) ++segments;

  const uint32_t body = fixtures_[edge.handle_.slot].body;
  SceneObject* bodyObject = bodies_[body].object.Get();
  if (!bodyObject) return false;
  const Placement p = PlacementOf(edge.Object(), *bodyObject);
  // The segments as the collider builds them: a point too near the last one kept is one with it.
  auto forEachSegment = [&](auto&& fn) {
    size_t count = 0, from = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      const Vec2 a = p.Apply(edge.Offset + points[from]), b = p.Apply(edge.Offset + points[i]);
      // from stays at the last kept point, so short steps add up. For points A, B, C with B almost
      // on A, the result is the single segment A to C.
      if (!((b - a).SqrMagnitude() > b2_linearSlop * b2_linearSlop)) continue;
      fn(a, b);
      from = i;
      ++count;
    }
    return count;
  };
  if (forEachSegment([](Vec2, Vec2) {}) != segments) return false;  // rebuilt with the new count
  uint32_t slot = edge.handle_.slot;
  forEachSegment([&](Vec2 a, Vec2 b) {
    static_cast<b2EdgeShape*>(fixtures_[slot].fixture->GetShape())
        ->SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    slot = fixtures_[slot].next;
  });
  // Setting the same transform refreshes the broad-phase boxes of the body's fixtures; their
  // contacts stay and are updated by the next step, also those with resting bodies.
  b2Body* b2 = bodies_[body].body;
  b2->SetTransform(b2->GetPosition(), b2->GetAngle());
  WakeBodiesAround(b2);
  return true;
}

void WorldState::WakeBodiesAround(b2Body* body) {
  // One awake body is enough for a pair to be updated, so a body that can be awake needs no search
  // for neighbours.
  if (body->GetType() != b2_staticBody) return body->SetAwake(true);
  // Those it touched or nearly touched (it may have left them), then those it covers now.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  b2AABB box;
  bool any = false;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB shape;
    // Uses the body's current transform, so the box covers the shapes where they are now.
    f->GetShape()->ComputeAABB(&shape, body->GetTransform(), 0);
    if (any)
      box.Combine(shape);
    else
      box = shape;
    any = true;
  }
  // A body without fixtures has no box to query.
  if (!any) return;
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      f->GetBody()->SetAwake(true);  // static bodies stay as they are
      return true;
    }
  } waker;
  world_.QueryAABB(&waker, box);
}

// Replays the collider's AddShapes with a sink in resize mode, so the new sizes follow the same
// rules as a fresh build.
bool WorldState::Resize(Collider& c) {
  if (!Owns(c.handle_)) return false;
  if (c.handle_.crowd) {
    if (!CrowdShapeLive(c)) return false;
    SceneObject* bodyObject = crowd_.BodyObject(c.handle_.slot);
    if (!bodyObject) return false;
    ShapeSink sink = ShapeSink::ForCrowd(
        *this, c, c.handle_.slot, PlacementOf(c.Object(), *bodyObject), bodyObject->Rotation());
    sink.ResizeFrom(c.handle_.slot);
    c.AddShapes(sink);
    return sink.ResizedAll();
  }
  const uint32_t body = fixtures_[c.handle_.slot].body;
  SceneObject* bodyObject = bodies_[body].object.Get();
  if (!bodyObject) return false;
  // The empty fixture definition is never used, because a resizing sink creates no fixtures.
  ShapeSink sink(*this, c, body, PlacementOf(c.Object(), *bodyObject), b2FixtureDef{});
  sink.ResizeFrom(c.handle_.slot);
  c.AddShapes(sink);
  // A part of a spoiled resize may already have its new size; the rebuild that follows
  // replaces them all.
  if (!sink.ResizedAll()) return false;
  b2Body* b2 = bodies_[body].body;
  // The geometry was changed behind Box2D's back, so the mass must be recomputed. That drops a
  // fixed mass, which the next BuildPending restores through the dirty mark.
  b2->ResetMassData();
  MarkMassDirty(body);
  // Setting the same transform refreshes the broad-phase boxes; contacts stay and are updated
  // by the next step, also those with resting bodies.
  b2->SetTransform(b2->GetPosition(), b2->GetAngle());
  WakeBodiesAround(b2);
  return true;
}

// ---------------------------------------------------------------- the step

void WorldState::Step(float dt) {
  // Building comes before the teleports and the solvers, so what was enabled since the last step
  // already takes part in this one.
  BuildPending();
  TeleportMoved();
  crowd_.TeleportMoved();
  // Collecting stays is skipped when no shape wants them.
  const bool stays = RefreshWants();
  // The crowd first: its guests' velocities go to Box2D for their step.
  crowd_.Solve(dt, velocityIterations_, positionIterations_);
  world_.Step(dt, velocityIterations_, positionIterations_);
  crowd_.CorrectGuests();
  // Written back only after both solvers and the guest correction, so objects receive the final
  // positions of the step.
  WriteBack();
  crowd_.WriteBack();
  if (stays) CollectStays();
  crowd_.CollectEvents();
}

void WorldState::TeleportMoved() {
  for (SyncEntry& e : syncs_) {
    const SceneObject* o = e.object.Get();
    if (!o) continue;
    Vec2 position;
    float degrees;
    ReadTransform(*o, position, degrees);
    // Exact comparison works because the stored values are what the object itself reported last
    // time. Static bodies are checked too, so moving a wall's object moves the wall.
    if (position == e.lastPosition && degrees == e.lastRotation) continue;
    e.lastPosition = position;
    e.lastRotation = degrees;
    e.body->SetTransform(b2Vec2(position.x, position.y), degrees * kDegToRad);
    if (e.dynamic) e.body->SetAwake(true);
  }
}

void WorldState::WriteBack() {
  for (SyncEntry& e : syncs_) {
    if (!e.writesBack) continue;
    const b2Vec2 p = e.body->GetPosition();
    // A body that does not write rotation reuses the stored angle, so the test below depends on
    // position alone.
    const float degrees = e.writesRotation ? e.body->GetAngle() * kRadToDeg : e.lastRotation;
    // A resting body leaves its object untouched.
    if (p.x == e.lastPosition.x && p.y == e.lastPosition.y && degrees == e.lastRotation) continue;
    SceneObject* o = e.object.Get();
    if (!o) continue;
    // Physics knows only x and y, so the object's depth is kept.
    o->SetPosition({p.x, p.y, o->Position().z});
    if (e.writesRotation) o->SetRotation(degrees);
    // Read back what the object says, so rounding through a parent is not taken for a move.
    ReadTransform(*o, e.lastPosition, e.lastRotation);
  }
}

// ---------------------------------------------------------------- settings

void WorldState::Apply(const PhysicsSettings& settings) {
  layers_ = LayerMatrix::FromLists(settings.Layers, settings.IgnoredPairs, settings.QuietStayPairs);
  // Layer names may have changed, so unknown ones are reported afresh.
  warnedLayers_.clear();
  velocityIterations_ =
      ClampIterations(settings.VelocityIterations, PhysicsSettings::kDefaultVelocityIterations,
                      "VelocityIterations");
  positionIterations_ =
      ClampIterations(settings.PositionIterations, PhysicsSettings::kDefaultPositionIterations,
                      "PositionIterations");
  world_.SetAllowSleeping(settings.AllowSleep);
  world_.SetContinuousPhysics(settings.ContinuousPhysics);
  // Layer indices may have moved: every shape already built takes the new filter.
  for (FixtureSlot& f : fixtures_)
    if (const Collider* c = f.fixture ? f.collider.Get() : nullptr)
      f.fixture->SetFilterData(FilterOf(*c));
  // Crowd shapes live outside fixtures_, so they need a pass of their own.
  crowd_.ForEachShape([&](uint32_t slot, const Collider& c) {
    const b2Filter filter = FilterOf(c);
    crowd_.SetFilter(slot, filter.categoryBits, filter.maskBits);
  });
  stayCandidatesStale_ = true;
  // Rebuilding is costly and drops contacts, so it happens only when the setting really changes.
  if (settings.CrowdSolver != crowdSolver_) {
    crowdSolver_ = settings.CrowdSolver;
    RebuildCrowdBodies();
  }
}

void WorldState::Clear() {
  crowd_.Clear();
  // Free slots stay in the table with a null body and are skipped.
  for (uint32_t slot = 0; slot < bodies_.size(); ++slot)
    if (bodies_[slot].body) DestroyBodySlot(slot);
  pendingBodies_.clear();
  pendingColliders_.clear();
  massDirty_.clear();
  events_.clear();
  stayCandidates_.clear();
  stayIndex_.clear();
  stayCandidatesStale_ = false;
  groupTouches_.clear();
  layers_ = LayerMatrix();
  warnedLayers_.clear();
  velocityIterations_ = PhysicsSettings::kDefaultVelocityIterations;
  positionIterations_ = PhysicsSettings::kDefaultPositionIterations;
  world_.SetAllowSleeping(true);
  world_.SetContinuousPhysics(true);
  // The crowd solver is on by default, so only a scene that switched it off needs the rebuild.
  if (!crowdSolver_) {
    crowdSolver_ = true;
    RebuildCrowdBodies();  // leftovers of the unloaded scene, if any
  }
}

}  // namespace engine::physics_detail
