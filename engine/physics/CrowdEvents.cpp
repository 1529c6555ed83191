// The crowd's contacts as behaviour calls, its trigger pairs with Box2D sensors, its queries.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/Contact.h"
#include "engine/physics/CrowdWorld.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {
namespace {

// Turns a category bit into its layer index: 0x0008 gives 3. A category of 0 counts 16 zeros, and
// the mask keeps the result below kMaxLayers.
int LayerOf(uint16_t category) {
  return std::countr_zero(category) & (LayerMatrix::kMaxLayers - 1);
}

// The sensor sits in the high half, so sorted keys lie together by sensor, which ForgetSensor
// relies on. Sensor 2 with slot 5 gives 0x200000005.
uint64_t TriggerKey(uint32_t sensor, uint32_t slot) {
  return static_cast<uint64_t>(sensor) << 32 | slot;
}

}  // namespace

ContactSide CrowdWorld::CrowdSide(uint32_t slot) {
  const uint8_t wants = WantsOf(slot);
  const Cold& c = cold_[slot];
  return {c.collider, c.object, wants};
}

// An entry's id is either a crowd slot or, with the kGuest bit set, an index into guests_. Guests
// use the wants stored with their fixture, while crowd bodies go through the version check in
// WantsOf.
uint8_t CrowdWorld::EntryWants(uint32_t entry) {
  const uint32_t id = entrySlot_[entry];
  if (id & kGuest) return world_.fixtures_[guests_[id & ~kGuest].fixture].wants;
  return WantsOf(id);
}

ContactSide CrowdWorld::SideOf(uint32_t entry) {
  const uint32_t id = entrySlot_[entry];
  if (id & kGuest) return world_.SideOf(guests_[id & ~kGuest].fixture);
  return CrowdSide(id);
}

// ---------------------------------------------------------------- solid contacts

void CrowdWorld::CollectSolidEvents() {
  const LayerMatrix& layers = world_.layers_;
  for (const SolverContact& c : contacts_) {
    // Most pairs of a crowd are quiet and old: nothing to look up for them.
    const bool staysReported =
        layers.ReportsStays(LayerOf(category_[c.a]), LayerOf(category_[c.b]));
    // The cheap tests come first: layers and the begin flag, then wants, and only then the two
    // sides and the point.
    if (!c.begins && !staysReported) continue;
    const uint8_t wants = EntryWants(c.a) | EntryWants(c.b);
    const bool begin = c.begins && (wants & kContactSolidBegin);
    const bool stay = staysReported && (wants & kContactSolidStay);
    if (!begin && !stay) continue;
    const ContactSide a = SideOf(c.a), b = SideOf(c.b);
    // Where they meet now: between the two surfaces, along the line of centres.
    const float dx = place_[c.b].x - place_[c.a].x, dy = place_[c.b].y - place_[c.a].y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Coincident centres have no direction, so the x axis stands in, as it does in
    // PrepareContacts.
    const float nx = d > b2_epsilon ? dx / d : 1, ny = d > b2_epsilon ? dy / d : 0;
    // Halfway between the facing surfaces: centres at x 0 and 1.5 with radius 1 each have surfaces
    // at 1 and 0.5, so the point is at 0.75.
    const Vec2 point{
        0.5f * (place_[c.a].x + nx * place_[c.a].radius + place_[c.b].x - nx * place_[c.b].radius),
        0.5f * (place_[c.a].y + ny * place_[c.a].radius + place_[c.b].y - ny * place_[c.b].radius)};
    // A contact that begins on a pair of layers reporting stays can send both calls in one step,
    // the begin first.
    for (const uint8_t call : {kContactSolidBegin, kContactSolidStay}) {
      if (call == kContactSolidBegin ? !begin : !stay) continue;
      ContactEvent& e = world_.events_.emplace_back();
      e.a = a;
      e.b = b;
      e.point = point;
      e.hasPoint = true;
      e.call = call;
    }
  }
}

// Guest places are refreshed before the solid contacts, whose points are computed from place_. The
// trigger pass reads hot_ instead, so Scatter must have run by then.
void CrowdWorld::CollectEvents() {
  // The solver's positions are final for crowd bodies; guests are where Box2D left them.
  for (uint32_t k = 0; k < place_.size(); ++k)
    if (entrySlot_[k] & kGuest) {
      const Guest& g = guests_[entrySlot_[k] & ~kGuest];
      const b2Vec2 p = g.body->GetPosition();
      place_[k].x = p.x + g.ox;
      place_[k].y = p.y + g.oy;
    }
  CollectSolidEvents();
  CollectTriggers();
}

// ---------------------------------------------------------------- queries

template <class Fn>
void CrowdWorld::ForEachCandidate(float minX, float minY, float maxX, float maxY, Fn&& fn) {
  // The stamp lets a slot through once per query, even if it is found by several routes. It is
  // shared by the whole world, so fn must not start another query. After a wrap the counter skips
  // 0.
  if (++queryStamp_ == 0) ++queryStamp_;
  auto offer = [&](uint32_t slot) {
    Cold& c = cold_[slot];
    if (!c.alive || !c.hasShape || c.queryStamp == queryStamp_) return;
    c.queryStamp = queryStamp_;
    fn(slot);
  };
  // The grid has each circle by its centre when it was built: widen by how far a centre may
  // lie outside the box and how far bodies have moved since.
  const float widen = largestSmall_ + moveMargin_;
  // With a largest small radius of 0.5 and a margin of 0.1, the box grows by 0.6 on each side
  // before its cells are taken.
  const int32_t x0 = CellOf(minX - widen), x1 = CellOf(maxX + widen);
  const int32_t y0 = CellOf(minY - widen), y1 = CellOf(maxY + widen);
  // CellOf clamps to a billion either way, so each span fits in 32 bits but their product needs
  // 64. An inverted box counts as no cells.
  const uint64_t cells = static_cast<uint64_t>(std::max(x1 - x0 + 1, 0)) *
                         static_cast<uint64_t>(std::max(y1 - y0 + 1, 0));
  auto fromGrid = [&](uint32_t entry) {
    const uint32_t id = entrySlot_[entry];
    // A dirty body's entry may lie in the wrong cell or describe an old circle, so it is left to
    // the dirty_ pass at the end.
    if (!(id & kGuest) && !cold_[id].dirty) offer(id);
  };
  // A box covering more cells than there are entries is answered faster by walking the entries.
  if (cells > gridEntries_) {
    for (uint32_t m = 0; m < gridEntries_; ++m) fromGrid(m);
  } else {
    for (int32_t cy = y0; cy <= y1; ++cy)
      for (int32_t cx = x0; cx <= x1; ++cx) {
        const uint32_t bucket = BucketOf(cx, cy);
        for (uint32_t m = bucketStart_[bucket]; m < bucketStart_[bucket + 1]; ++m)
          if (entryCellX_[m] == cx && entryCellY_[m] == cy) fromGrid(m);
      }
  }
  // Large circles have no cell, so they are offered whatever the box is, and so are dirty bodies.
  // Callers must therefore run their own exact test.
  for (uint32_t m = gridEntries_; m < largeEnd_; ++m) fromGrid(m);
  for (uint32_t slot : dirty_) offer(slot);
}

// Circles that just touch count as overlapping: radii of 0.5 and 0.5 reach a centre distance of
// exactly 1. Squared lengths avoid the root.
bool CrowdWorld::Overlaps(uint32_t slot, const b2Shape& shape, const b2Transform& xf) const {
  const Hot& h = hot_[slot];
  const b2Vec2 center(h.px + h.ox, h.py + h.oy);
  if (shape.GetType() == b2Shape::e_circle) {
    const b2Vec2 other = b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p);
    const float reach = h.radius + shape.m_radius;
    return b2DistanceSquared(center, other) <= reach * reach;
  }
  // Box2D's own circle tests: far cheaper than the general distance query.
  b2CircleShape circle;
  circle.m_radius = h.radius;
  circle.m_p = center;
  // The circle already carries its world centre in m_p, so its transform has to be the identity.
  const b2Transform identity(b2Vec2_zero, b2Rot(0));
  b2Manifold manifold;
  switch (shape.GetType()) {
    case b2Shape::e_polygon:
      b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&shape), xf, &circle,
                                identity);
      return manifold.pointCount > 0;
    case b2Shape::e_edge:
      b2CollideEdgeAndCircle(&manifold, static_cast<const b2EdgeShape*>(&shape), xf, &circle,
                             identity);
      return manifold.pointCount > 0;
    default:
      return b2TestOverlap(&shape, 0, &circle, 0, xf, identity);
  }
}

// Hits are appended and out is not cleared. layerUnion_ holds at least every category set since
// the last Clear, so no common bit means no possible hit. Only the circle's category is tested
// here, not its mask.
void CrowdWorld::Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask,
                         std::vector<Collider*>& out) {
  if (live_.empty() || !(layerUnion_ & mask)) return;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  ForEachCandidate(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y,
                   [&](uint32_t slot) {
                     if (!(hot_[slot].category & mask) || !Overlaps(slot, shape, xf)) return;
                     if (Collider* c = cold_[slot].collider.Get()) out.push_back(c);
                   });
}

// ---------------------------------------------------------------- trigger pairs

void CrowdWorld::CollectTriggers() {
  // The pairs are gathered from nothing each step and then compared with those of the step before,
  // so no per-pair state is needed.
  triggersNext_.clear();
  for (const uint32_t f : sensors_) {  // gathered before the step
    const FixtureSlot& slot = world_.fixtures_[f];
    const b2Fixture* fixture = slot.fixture;
    // The list dates from before the step, so a slot without a fixture by now is passed over.
    if (!fixture) continue;
    const b2Filter& filter = fixture->GetFilterData();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, xf, 0);
    ForEachCandidate(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y,
                     [&](uint32_t crowd) {
                       const Hot& h = hot_[crowd];
                       // Both filters must accept the other side, as in TestPair for solid
                       // contacts.
                       if (!(h.category & filter.maskBits) || !(filter.categoryBits & h.mask))
                         return;
                       if (Overlaps(crowd, *fixture->GetShape(), xf))
                         triggersNext_.push_back(TriggerKey(slot.first, crowd));
                     });
  }
  // Several segments of one collider over one circle are one pair.
  std::sort(triggersNext_.begin(), triggersNext_.end());
  triggersNext_.erase(std::unique(triggersNext_.begin(), triggersNext_.end()), triggersNext_.end());

  // Begins: pairs new this step; ends: pairs gone.
  size_t i = 0, j = 0;
  // Both lists are sorted, so one walk finds the differences: going from {A, B} to {B, C} ends A,
  // passes over B and begins C.
  while (i < triggers_.size() || j < triggersNext_.size()) {
    if (j == triggersNext_.size() || (i < triggers_.size() && triggers_[i] < triggersNext_[j])) {
      EmitTriggerEnd(triggers_[i++]);
      continue;
    }
    if (i < triggers_.size() && triggers_[i] == triggersNext_[j]) {
      ++i, ++j;
      continue;
    }
    const uint64_t key = triggersNext_[j++];
    const uint32_t sensor = static_cast<uint32_t>(key >> 32), crowd = static_cast<uint32_t>(key);
    const ContactSide a = world_.SideOf(sensor), b = CrowdSide(crowd);
    // A pair that nobody wants to hear about still stays in triggersNext_, so it does not count as
    // new in the next step.
    if (!((a.wants | b.wants) & kContactTriggerBegin)) continue;
    ContactEvent& e = world_.events_.emplace_back();
    e.a = a;
    e.b = b;
    e.call = kContactTriggerBegin;
    // The point: the middle of the closest points of the first segment that overlaps.
    b2CircleShape circle;
    circle.m_radius = hot_[crowd].radius;
    circle.m_p.Set(hot_[crowd].px + hot_[crowd].ox, hot_[crowd].py + hot_[crowd].oy);
    // The key names the collider's first fixture; the others hang off it through next until kNone.
    for (uint32_t s = sensor; s != kNone; s = world_.fixtures_[s].next) {
      const b2Fixture* fixture = world_.fixtures_[s].fixture;
      const b2Transform& xf = fixture->GetBody()->GetTransform();
      if (!Overlaps(crowd, *fixture->GetShape(), xf)) continue;
      b2DistanceInput in;
      in.proxyA.Set(fixture->GetShape(), 0);
      in.proxyB.Set(&circle, 0);
      in.transformA = xf;
      in.transformB.SetIdentity();
      in.useRadii = true;
      b2SimplexCache cache;
      // A count of 0 tells b2Distance that there is no earlier result to start from.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      const b2Vec2 p = 0.5f * (out.pointA + out.pointB);
      e.point = {p.x, p.y};
      e.hasPoint = true;
      break;
    }
  }
  // This step's pairs become the ones to compare with, and the old buffer is kept for reuse.
  triggers_.swap(triggersNext_);
}

// Both sides are read at the time of the call, so it has to run before a slot's collider is reset.
// The caller removes the key from triggers_.
void CrowdWorld::EmitTriggerEnd(uint64_t key) {
  const uint32_t sensor = static_cast<uint32_t>(key >> 32), crowd = static_cast<uint32_t>(key);
  // Checked afresh: an end may come from a removal outside the step.
  const uint8_t sensorWants = world_.Wants(world_.fixtures_[sensor]);
  ContactSide a = world_.SideOf(sensor);
  a.wants = sensorWants;
  const ContactSide b = CrowdSide(crowd);
  if (!((a.wants | b.wants) & kContactTriggerEnd)) return;
  ContactEvent& e = world_.events_.emplace_back();
  e.a = a;
  e.b = b;
  e.call = kContactTriggerEnd;
}

// Expects a collider's first fixture slot, as the keys hold that one. Slot 0 gives the sensor's
// lowest possible key: among (2,9), (3,1), (3,4), (5,0), sensor 3 drops the middle two.
void CrowdWorld::ForgetSensor(uint32_t fixtureSlot) {
  const auto from =
      std::lower_bound(triggers_.begin(), triggers_.end(), TriggerKey(fixtureSlot, 0));
  auto to = from;
  while (to != triggers_.end() && static_cast<uint32_t>(*to >> 32) == fixtureSlot) ++to;
  if (from == to) return;
  for (auto it = from; it != to; ++it) EmitTriggerEnd(*it);
  triggers_.erase(from, to);
}

// The crowd slot is the low half of the key, so its pairs are scattered and the whole list is
// scanned. Closing the gaps in place keeps the order that the merge and the binary search need.
void CrowdWorld::ForgetCrowd(uint32_t slot) {
  if (triggers_.empty()) return;
  size_t kept = 0;
  for (const uint64_t key : triggers_) {
    if (static_cast<uint32_t>(key) == slot)
      EmitTriggerEnd(key);
    else
      triggers_[kept++] = key;
  }
  triggers_.resize(kept);
}

}  // namespace engine::physics_detail
