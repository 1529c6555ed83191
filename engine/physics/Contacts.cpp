// Contacts: recorded by the Box2D listener and after the step, delivered after it.
#include <bit>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "engine/physics/WorldState.h"
#include "engine/scene/GuardedCall.h"

namespace engine::physics_detail {
namespace {

const char* CallName(uint8_t call) {
  switch (call) {
    case kContactTriggerBegin:
      return "OnTriggerBegin";
    case kContactTriggerEnd:
      return "OnTriggerEnd";
    case kContactSolidBegin:
      return "OnSolidBegin";
    default:
      return "OnSolidStay";
  }
}

void Call(Behaviour& b, uint8_t call, const Contact& contact) {
  switch (call) {
    case kContactTriggerBegin:
      b.OnTriggerBegin(contact);
      break;
    case kContactTriggerEnd:
      b.OnTriggerEnd(contact);
      break;
    case kContactSolidBegin:
      b.OnSolidBegin(contact);
      break;
    default:
      b.OnSolidStay(contact);
      break;
  }
}

uint32_t VersionOf(const SceneObject* o) { return o ? o->BehavioursVersion() : 0; }

// Every behaviour on `target` that takes this call. The target is re-read after each call:
// a handler may deactivate it or add behaviours to it.
void CallAll(const Ref<SceneObject>& target, uint8_t call, const Contact& contact) {
  for (size_t i = 0;; ++i) {
    SceneObject* o = target.Get();
    if (!o || !o->ActiveInHierarchy() || o->IsDestroyPending() || i >= o->BehaviourCount()) return;
    Behaviour& b = o->BehaviourAt(i);
    if (!(b.Kind().contactCalls & call) || !b.IsActiveAndEnabled()) continue;
    GuardedCall(b, CallName(call), [&] { Call(b, call, contact); });
  }
}

// Where two shapes meet: the manifold's points for solids; for sensors (no manifold) the middle
// of the closest points, which is inside the overlap.
bool PointOf(b2Contact* c, bool trigger, Vec2& point) {
  if (!trigger) {
    const int count = c->GetManifold()->pointCount;
    if (count == 0) return false;
    b2WorldManifold m;
    c->GetWorldManifold(&m);
    b2Vec2 p = count == 1 ? m.points[0] : 0.5f * (m.points[0] + m.points[1]);
    point = {p.x, p.y};
    return true;
  }
  b2DistanceInput in;
  in.proxyA.Set(c->GetFixtureA()->GetShape(), c->GetChildIndexA());
  in.proxyB.Set(c->GetFixtureB()->GetShape(), c->GetChildIndexB());
  in.transformA = c->GetFixtureA()->GetBody()->GetTransform();
  in.transformB = c->GetFixtureB()->GetBody()->GetTransform();
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  b2Vec2 p = 0.5f * (out.pointA + out.pointB);
  point = {p.x, p.y};
  return true;
}

uint32_t SlotOf(b2Fixture* f) { return static_cast<uint32_t>(f->GetUserData().pointer); }

// The pair of colliders, by their first shape slots, in either order.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return static_cast<uint64_t>(a) << 32 | b;
}

// A shape's category is the one bit of its layer.
int LayerOf(const b2Fixture* f) {
  return std::countr_zero(f->GetFilterData().categoryBits) & (LayerMatrix::kMaxLayers - 1);
}

}  // namespace

uint8_t WantsOf(const SceneObject& o) {
  uint8_t wants = 0;
  for (size_t i = 0; i < o.BehaviourCount(); ++i) wants |= o.BehaviourAt(i).Kind().contactCalls;
  return wants;
}

uint8_t WorldState::Wants(FixtureSlot& slot) {
  const SceneObject* object = slot.object.Get();
  const SceneObject* body = bodies_[slot.body].object.Get();
  if (body == object) body = nullptr;
  const uint32_t objectVersion = VersionOf(object), bodyVersion = VersionOf(body);
  if (objectVersion != slot.objectVersion || bodyVersion != slot.bodyVersion) {
    slot.objectVersion = objectVersion;
    slot.bodyVersion = bodyVersion;
    slot.wants =
        static_cast<uint8_t>((object ? WantsOf(*object) : 0) | (body ? WantsOf(*body) : 0));
  }
  return slot.wants;
}

bool WorldState::RefreshWants() {
  uint8_t all = 0;
  for (FixtureSlot& f : fixtures_)
    if (f.fixture) all |= Wants(f);
  return all & kContactSolidStay;
}

ContactSide WorldState::SideOf(uint32_t fixtureSlot) {
  FixtureSlot& f = fixtures_[fixtureSlot];
  return {f.collider, bodies_[f.body].object, f.wants};
}

bool WorldState::CountsForStays(b2Contact* contact) const {
  const b2Fixture* a = contact->GetFixtureA();
  const b2Fixture* b = contact->GetFixtureB();
  return !a->IsSensor() && !b->IsSensor() && layers_.ReportsStays(LayerOf(a), LayerOf(b));
}

void WorldState::AddStayCandidate(b2Contact* contact) {
  if (!stayIndex_.try_emplace(contact, static_cast<uint32_t>(stayCandidates_.size())).second)
    return;
  stayCandidates_.push_back(contact);
}

void WorldState::RemoveStayCandidate(b2Contact* contact) {
  const auto it = stayIndex_.find(contact);
  if (it == stayIndex_.end()) return;
  const uint32_t index = it->second;
  stayIndex_.erase(it);
  b2Contact* last = stayCandidates_.back();
  stayCandidates_.pop_back();
  if (last == contact) return;
  stayCandidates_[index] = last;
  stayIndex_[last] = index;
}

void WorldState::RebuildStayCandidates() {
  stayCandidates_.clear();
  stayIndex_.clear();
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching() && CountsForStays(c)) AddStayCandidate(c);
  stayCandidatesStale_ = false;
}

bool WorldState::FirstTriggerTouch(b2Contact* contact) {
  const uint32_t a = fixtures_[SlotOf(contact->GetFixtureA())].first;
  const uint32_t b = fixtures_[SlotOf(contact->GetFixtureB())].first;
  // Colliders of one shape each (nearly every trigger) need no count.
  if (fixtures_[a].next == kNone && fixtures_[b].next == kNone) return true;
  return ++groupTouches_[PairKey(a, b)] == 1;
}

bool WorldState::LastTriggerTouch(b2Contact* contact) {
  if (groupTouches_.empty()) return true;
  // Slots keep their `first` until they are freed, which is after their contacts have ended.
  const auto it = groupTouches_.find(PairKey(fixtures_[SlotOf(contact->GetFixtureA())].first,
                                             fixtures_[SlotOf(contact->GetFixtureB())].first));
  if (it == groupTouches_.end()) return true;
  if (--it->second > 0) return false;
  groupTouches_.erase(it);
  return true;
}

void WorldState::BeginContact(b2Contact* contact) {
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (!trigger && CountsForStays(contact)) AddStayCandidate(contact);
  if (trigger && !FirstTriggerTouch(contact)) return;
  const uint8_t call = trigger ? kContactTriggerBegin : kContactSolidBegin;
  const uint32_t a = SlotOf(contact->GetFixtureA()), b = SlotOf(contact->GetFixtureB());
  // Begins come only from inside the step, after RefreshWants.
  if (!((fixtures_[a].wants | fixtures_[b].wants) & call)) return;
  ContactEvent& e = events_.emplace_back();
  e.a = SideOf(a);
  e.b = SideOf(b);
  e.call = call;
  e.hasPoint = PointOf(contact, trigger, e.point);
}

void WorldState::EndContact(b2Contact* contact) {
  // Solids have no end call. A trigger end may also come from a fixture being destroyed outside
  // the step (masks may be stale then: checked afresh) and waits for the next delivery.
  if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor())
    return RemoveStayCandidate(contact);
  if (!LastTriggerTouch(contact)) return;
  const uint32_t a = SlotOf(contact->GetFixtureA()), b = SlotOf(contact->GetFixtureB());
  if (!((Wants(fixtures_[a]) | Wants(fixtures_[b])) & kContactTriggerEnd)) return;
  ContactEvent& e = events_.emplace_back();
  e.a = SideOf(a);
  e.b = SideOf(b);
  e.call = kContactTriggerEnd;
}

void WorldState::CollectStays() {
  if (stayCandidatesStale_) RebuildStayCandidates();
  for (b2Contact* c : stayCandidates_) {
    if (!c->IsTouching()) continue;
    const uint32_t a = SlotOf(c->GetFixtureA()), b = SlotOf(c->GetFixtureB());
    if (!((fixtures_[a].wants | fixtures_[b].wants) & kContactSolidStay)) continue;
    ContactEvent& e = events_.emplace_back();
    e.a = SideOf(a);
    e.b = SideOf(b);
    e.call = kContactSolidStay;
    e.hasPoint = PointOf(c, false, e.point);
  }
}

size_t WorldState::TouchingCount() const {
  size_t touching = crowd_.ContactCount();
  for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
    touching += c->IsTouching();
  return touching;
}

void WorldState::Deliver() {
  if (delivering_) return;  // re-entered from a handler: the outer loop delivers what is added
  delivering_ = true;
  // Handlers may remove shapes, which appends trigger ends: index loop, events copied out.
  for (size_t i = 0; i < events_.size(); ++i) {
    const ContactEvent e = events_[i];
    DeliverSide(e.a, e.b, e);
    DeliverSide(e.b, e.a, e);
  }
  events_.clear();
  delivering_ = false;
}

void WorldState::DeliverSide(const ContactSide& receiver, const ContactSide& other,
                             const ContactEvent& event) {
  if (!(receiver.wants & event.call)) return;
  const Collider* self = receiver.collider.Get();
  if (!self || !self->IsActiveAndEnabled() || self->Object().DestroyPendingInHierarchy()) return;

  Contact contact;
  contact.collider = receiver.collider;
  contact.otherCollider = other.collider;
  if (const Collider* o = other.collider.Get()) contact.otherObject = &o->Object();
  contact.otherBodyObject = other.body;
  contact.point = event.point;
  contact.hasPoint = event.hasPoint;

  const Ref<SceneObject> object = &self->Object();
  CallAll(object, event.call, contact);
  if (receiver.body == object) return;
  // The body's object hears of its shapes' contacts too, unless the first call ended them.
  self = receiver.collider.Get();
  if (!self || !self->IsActiveAndEnabled() || self->Object().DestroyPendingInHierarchy()) return;
  CallAll(receiver.body, event.call, contact);
}

// ---------------------------------------------------------------- queries

size_t WorldState::Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask,
                           std::vector<Collider*>& out) {
  out.clear();
  BuildPending();
  if (++queryStamp_ == 0) ++queryStamp_;  // 0 is what a fresh slot holds

  struct Query final : b2QueryCallback {
    WorldState& world;
    const b2Shape& shape;
    const b2Transform& xf;
    uint32_t mask;
    std::vector<Collider*>& out;
    Query(WorldState& w, const b2Shape& s, const b2Transform& x, uint32_t m,
          std::vector<Collider*>& o)
        : world(w), shape(s), xf(x), mask(m), out(o) {}

    bool ReportFixture(b2Fixture* f) override {
      if (!(f->GetFilterData().categoryBits & mask)) return true;
      FixtureSlot& slot = world.fixtures_[SlotOf(f)];
      FixtureSlot& first = world.fixtures_[slot.first];
      if (first.queryStamp == world.queryStamp_) return true;  // another segment already hit
      // Our shapes have one child each (edges are fixtures of their own).
      if (!b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
        return true;
      if (Collider* c = slot.collider.Get()) {
        first.queryStamp = world.queryStamp_;
        out.push_back(c);
      }
      return true;
    }
  } query(*this, shape, xf, layerMask, out);

  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  world_.QueryAABB(&query, box);
  crowd_.Overlap(shape, xf, layerMask, out);
  return out.size();
}

}  // namespace engine::physics_detail
