// The crowd's step: guests, the grid in cell order, contacts, Box2D's solver for circles.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/CrowdWorld.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {
namespace {

// A circle this much larger than the crowd's mean stays out of the grid, so that one boss does
// not make every cell big.
constexpr float kLargeRadiusFactor = 1.5f;

}  // namespace

int32_t CrowdWorld::CellOf(float coordinate) const {
  float c = std::floor(coordinate * inverseCell_);
  if (!(c == c)) return 0;  // a NaN position: somewhere, rather than undefined behaviour
  return static_cast<int32_t>(std::clamp(c, -1e9f, 1e9f));
}

void CrowdWorld::GatherBox2DShapes() {
  guests_.clear();
  sensors_.clear();
  uint16_t crowdMasks = 0;
  for (uint32_t slot : live_) crowdMasks |= hot_[slot].mask;
  if (!crowdMasks) return;
  // One pass over Box2D's shapes for the step: the sensors that may overlap crowd circles
  // (tested after the step) and the solid circles that join the solve.
  for (uint32_t f = 0; f < world_.fixtures_.size(); ++f) {
    const b2Fixture* fixture = world_.fixtures_[f].fixture;
    if (!fixture) continue;
    const b2Filter& filter = fixture->GetFilterData();
    if (fixture->IsSensor()) {
      if (filter.maskBits & layerUnion_) sensors_.push_back(f);
      continue;
    }
    if (fixture->GetType() != b2Shape::e_circle) continue;
    if (!(filter.categoryBits & crowdMasks) || !(filter.maskBits & layerUnion_)) continue;
    b2Body* body = const_cast<b2Fixture*>(fixture)->GetBody();
    bool known = false;  // one circle per body takes part; more would pull it apart
    for (const Guest& g : guests_) known |= g.body == body;
    if (known) continue;
    const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
    const b2Vec2 center = body->GetWorldPoint(circle->m_p);
    const b2Vec2 velocity = body->GetLinearVelocity();
    Guest& g = guests_.emplace_back();
    g.body = body;
    g.fixture = f;
    g.startX = g.endX = center.x;
    g.startY = g.endY = center.y;
    g.ox = center.x - body->GetPosition().x;
    g.oy = center.y - body->GetPosition().y;
    g.vx = velocity.x;
    g.vy = velocity.y;
    g.damping = body->GetLinearDamping();
  }
}

void CrowdWorld::BuildGrid() {
  // Which circles go in the grid: all but those far larger than the mean.
  float sum = 0;
  uint32_t shaped = 0;
  for (uint32_t slot : live_)
    if (hot_[slot].radius > 0) {
      sum += hot_[slot].radius;
      ++shaped;
    }
  for (const Guest& g : guests_) {
    sum += static_cast<const b2CircleShape*>(world_.fixtures_[g.fixture].fixture->GetShape())
               ->m_radius;
    ++shaped;
  }
  const float large = shaped ? kLargeRadiusFactor * sum / static_cast<float>(shaped) : 0;
  auto radiusOfGuest = [&](const Guest& g) {
    return world_.fixtures_[g.fixture].fixture->GetShape()->m_radius;
  };
  largestSmall_ = 0;
  for (uint32_t slot : live_)
    if (hot_[slot].radius > 0 && hot_[slot].radius <= large)
      largestSmall_ = std::max(largestSmall_, hot_[slot].radius);
  for (const Guest& g : guests_)
    if (radiusOfGuest(g) <= large) largestSmall_ = std::max(largestSmall_, radiusOfGuest(g));
  // Cells as wide as the largest pair of circles in them: every touching pair is in one cell or
  // two adjacent ones.
  cellSize_ = std::max(2 * largestSmall_, 1e-3f);
  inverseCell_ = 1 / cellSize_;

  const uint32_t total = static_cast<uint32_t>(live_.size() + guests_.size());
  // A wrapping table of about two buckets per circle: cells far apart may share a bucket, and
  // every lookup checks the cell itself.
  uint32_t side = 16;
  while (side * side < 2 * total) side *= 2;
  gridBits_ = static_cast<uint32_t>(std::countr_zero(side));
  bucketStart_.assign(static_cast<size_t>(side) * side + 1, 0);

  entrySlot_.resize(total);
  entryCellX_.resize(total);
  entryCellY_.resize(total);
  place_.resize(total);
  motion_.resize(total);
  category_.resize(total);
  mask_.resize(total);
  entryId_.resize(total);
  entryGeneration_.resize(total);

  // Count into buckets (the small circles), then place: small ones in bucket order, the large
  // ones after them, the bodies without a circle last.
  auto bucketOf = [&](float x, float y, int32_t& cx, int32_t& cy) {
    cx = CellOf(x);
    cy = CellOf(y);
    return BucketOf(cx, cy);
  };
  // Where an entry goes: its bucket's next place for a small circle, else after the grid.
  auto placeOf = [&](float x, float y, float radius, uint32_t& nextLarge, uint32_t& nextBare) {
    if (radius > 0 && radius <= large) {
      int32_t cx, cy;
      const uint32_t at = cursor_[bucketOf(x, y, cx, cy)]++;
      entryCellX_[at] = cx;
      entryCellY_[at] = cy;
      return at;
    }
    return radius > 0 ? nextLarge++ : nextBare++;
  };
  uint32_t small = 0, largeCount = 0;
  int32_t cx, cy;
  for (uint32_t slot : live_) {
    const Hot& h = hot_[slot];
    if (h.radius > 0 && h.radius <= large) {
      ++bucketStart_[bucketOf(h.px + h.ox, h.py + h.oy, cx, cy) + 1];
      ++small;
    } else if (h.radius > 0) {
      ++largeCount;
    }
  }
  for (const Guest& g : guests_) {
    if (radiusOfGuest(g) <= large) {
      ++bucketStart_[bucketOf(g.startX, g.startY, cx, cy) + 1];
      ++small;
    } else {
      ++largeCount;
    }
  }
  for (size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
  gridEntries_ = small;
  largeEnd_ = small + largeCount;
  uint32_t nextLarge = small, nextBare = largeEnd_;
  cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);

  auto place = [&](uint32_t at, uint32_t id, float x, float y, float vx, float vy, float invMass,
                   float radius, uint16_t category, uint16_t mask, uint32_t memoryId,
                   uint32_t generation) {
    entrySlot_[at] = id;
    entryId_[at] = memoryId;
    entryGeneration_[at] = generation;
    place_[at] = {x, y, radius, invMass};
    motion_[at] = {vx, vy, invMass, 0};
    category_[at] = category;
    mask_[at] = mask;
  };
  const float h = stepDt_;
  for (uint32_t slot : live_) {
    Hot& b = hot_[slot];
    Cold& c = cold_[slot];
    c.dirty = false;
    // Box2D's damping, before the contacts are solved.
    const float keep = 1.0f / (1.0f + h * b.damping);
    const float x = b.px + b.ox, y = b.py + b.oy;
    const uint32_t at = placeOf(x, y, b.radius, nextLarge, nextBare);
    place(at, slot, x, y, b.vx * keep, b.vy * keep, b.invMass, b.radius, b.category, b.mask, slot,
          c.generation);
  }
  dirty_.clear();
  for (uint32_t i = 0; i < guests_.size(); ++i) {
    const Guest& g = guests_[i];
    const b2Fixture* fixture = world_.fixtures_[g.fixture].fixture;
    const b2Body* body = fixture->GetBody();
    const float keep = 1.0f / (1.0f + h * g.damping);
    const float radius = radiusOfGuest(g);
    const uint32_t at = placeOf(g.startX, g.startY, radius, nextLarge, nextBare);
    const float invMass =
        body->GetType() == b2_dynamicBody && body->GetMass() > 0 ? 1 / body->GetMass() : 0;
    place(at, kGuest | i, g.startX, g.startY, g.vx * keep, g.vy * keep, invMass, radius,
          fixture->GetFilterData().categoryBits, fixture->GetFilterData().maskBits,
          kGuest | g.fixture, world_.fixtures_[g.fixture].generation);
  }
  moveMargin_ = 0;
}

float CrowdWorld::LookUp(uint32_t owner, uint32_t other, uint32_t generation, bool& found) const {
  found = false;
  const uint32_t entry = lastEntry_[owner];  // none for a body new since the step before
  if (memoryStart_.empty() || entry >= memoryStart_.size() - 1) return 0;
  for (uint32_t i = memoryStart_[entry]; i < memoryStart_[entry + 1]; ++i)
    if (memory_[i].other == other && memory_[i].generation == generation) {
      found = true;
      return memory_[i].impulse;
    }
  return 0;
}

void CrowdWorld::TestPair(uint32_t i, uint32_t j) {
  // Without branches: in a crowd that barely moves, which candidates touch is a pattern too long
  // for the processor to learn, and every wrong guess costs more than the test.
  if (found_ == pairs_.size()) pairs_.resize(std::max<size_t>(1024, 2 * pairs_.size()));
  const Place& pi = place_[i];
  const Place& pj = place_[j];
  const float dx = pj.x - pi.x, dy = pj.y - pi.y;
  const float reach = pi.radius + pj.radius;
  const bool touch = (dx * dx + dy * dy <= reach * reach) &
                     !(entrySlot_[i] & entrySlot_[j] & kGuest) &  // Box2D has guests meet
                     ((category_[i] & mask_[j]) != 0) & ((category_[j] & mask_[i]) != 0) &
                     (pi.invMass + pj.invMass > 0);
  pairs_[found_] = {i, j};
  found_ += touch;
}

void CrowdWorld::PrepareContacts() {
  contacts_.resize(found_);
  for (size_t n = 0; n < found_; ++n) {
    SolverContact& c = contacts_[n];
    c.a = pairs_[n].a;
    c.b = pairs_[n].b;
    const Place& pa = place_[c.a];
    const Place& pb = place_[c.b];
    const float dx = pb.x - pa.x, dy = pb.y - pa.y;
    const float d2 = dx * dx + dy * dy;
    if (d2 > b2_epsilon * b2_epsilon) {
      const float d = std::sqrt(d2);
      c.nx = dx / d;
      c.ny = dy / d;
    } else {  // coincident: Box2D pushes them apart along x
      c.nx = 1;
      c.ny = 0;
    }
    c.normalMass = 1 / (pa.invMass + pb.invMass);
    // The pair's memory is kept by its crowd body of lower slot.
    const uint32_t genA = entryGeneration_[c.a], genB = entryGeneration_[c.b];
    const uint32_t a = entryId_[c.a], b = entryId_[c.b];
    bool found;
    if (a & kGuest)
      c.impulse = LookUp(b, a, genA, found);
    else if ((b & kGuest) || a < b)
      c.impulse = LookUp(a, b, genB, found);
    else
      c.impulse = LookUp(b, a, genA, found);
    c.begins = !found;
  }
}

void CrowdWorld::FindContacts() {
  found_ = 0;
  auto inCell = [&](uint32_t from, int32_t cx, int32_t cy, auto&& fn) {
    const uint32_t bucket = BucketOf(cx, cy);
    for (uint32_t m = std::max(from, bucketStart_[bucket]); m < bucketStart_[bucket + 1]; ++m)
      if (entryCellX_[m] == cx && entryCellY_[m] == cy) fn(m);
  };
  // Each pair once: the own cell forward, then half of the neighbours. A bucket nearly always
  // holds one cell, whose neighbours are looked up once for all its entries.
  static constexpr int32_t kForward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  const uint32_t buckets = static_cast<uint32_t>(bucketStart_.size() - 1);
  for (uint32_t bucket = 0; bucket < buckets; ++bucket) {
    const uint32_t from = bucketStart_[bucket], to = bucketStart_[bucket + 1];
    if (from == to) continue;
    const int32_t cx = entryCellX_[from], cy = entryCellY_[from];
    bool oneCell = true;
    for (uint32_t k = from + 1; k < to && oneCell; ++k)
      oneCell = entryCellX_[k] == cx && entryCellY_[k] == cy;
    if (!oneCell) {  // cells far apart sharing the bucket: each entry on its own
      for (uint32_t k = from; k < to; ++k) {
        const int32_t kx = entryCellX_[k], ky = entryCellY_[k];
        inCell(k + 1, kx, ky, [&](uint32_t m) { TestPair(k, m); });
        for (const auto& d : kForward)
          inCell(0, kx + d[0], ky + d[1], [&](uint32_t m) { TestPair(k, m); });
      }
      continue;
    }
    for (uint32_t k = from; k < to; ++k)
      for (uint32_t m = k + 1; m < to; ++m) TestPair(k, m);
    for (const auto& d : kForward) {
      const int32_t nx = cx + d[0], ny = cy + d[1];
      const uint32_t other = BucketOf(nx, ny);
      for (uint32_t m = bucketStart_[other]; m < bucketStart_[other + 1]; ++m)
        if (entryCellX_[m] == nx && entryCellY_[m] == ny)
          for (uint32_t k = from; k < to; ++k) TestPair(k, m);
    }
  }
  // The large circles: against the cells their reach covers, then each other.
  for (uint32_t k = gridEntries_; k < largeEnd_; ++k) {
    const float reach = place_[k].radius + largestSmall_;
    const int32_t x0 = CellOf(place_[k].x - reach), x1 = CellOf(place_[k].x + reach);
    const int32_t y0 = CellOf(place_[k].y - reach), y1 = CellOf(place_[k].y + reach);
    const uint64_t cells = static_cast<uint64_t>(x1 - x0 + 1) * static_cast<uint64_t>(y1 - y0 + 1);
    if (cells > gridEntries_) {
      for (uint32_t m = 0; m < gridEntries_; ++m) TestPair(k, m);
    } else {
      for (int32_t cy = y0; cy <= y1; ++cy)
        for (int32_t cx = x0; cx <= x1; ++cx)
          inCell(0, cx, cy, [&](uint32_t m) { TestPair(k, m); });
    }
    for (uint32_t m = k + 1; m < largeEnd_; ++m) TestPair(k, m);
  }
  PrepareContacts();
}

void CrowdWorld::WarmStartAndSolve(float dt, int velocityIterations, int positionIterations) {
  // Consecutive contacts of the cell order share bodies, so each waits for the one before: dealt
  // out in four far-apart streams, the processor works on four independent ones at once.
  const size_t n = contacts_.size(), quarter = (n + 3) / 4;
  interleaved_.resize(n);
  for (size_t i = 0, out = 0; i < quarter; ++i)
    for (size_t stream = 0; stream < 4; ++stream)
      if (const size_t from = stream * quarter + i; from < n) interleaved_[out++] = contacts_[from];
  contacts_.swap(interleaved_);
  auto push = [](Motion& a, Motion& b, float px, float py) {
    a.vx -= a.invMass * px;
    a.vy -= a.invMass * py;
    b.vx += b.invMass * px;
    b.vy += b.invMass * py;
  };
  for (const SolverContact& c : contacts_)
    push(motion_[c.a], motion_[c.b], c.impulse * c.nx, c.impulse * c.ny);
  for (int it = 0; it < velocityIterations; ++it)
    for (SolverContact& c : contacts_) {
      Motion& a = motion_[c.a];
      Motion& b = motion_[c.b];
      const float vn = (b.vx - a.vx) * c.nx + (b.vy - a.vy) * c.ny;
      const float impulse = std::max(c.impulse - c.normalMass * vn, 0.0f);
      const float lambda = impulse - c.impulse;
      c.impulse = impulse;
      push(a, b, lambda * c.nx, lambda * c.ny);
    }
  // Integration, with Box2D's limit on one step's travel.
  const uint32_t total = static_cast<uint32_t>(place_.size());
  for (uint32_t k = 0; k < total; ++k) {
    const float tx = dt * motion_[k].vx, ty = dt * motion_[k].vy;
    const float t2 = tx * tx + ty * ty;
    if (t2 > b2_maxTranslationSquared) {
      const float ratio = b2_maxTranslation / std::sqrt(t2);
      motion_[k].vx *= ratio;
      motion_[k].vy *= ratio;
    }
    place_[k].x += dt * motion_[k].vx;
    place_[k].y += dt * motion_[k].vy;
  }
  // Box2D's position correction, stopping once every pair overlaps by little.
  for (int it = 0; it < positionIterations; ++it) {
    float minSeparation = 0;
    for (const SolverContact& c : contacts_) {
      Place& a = place_[c.a];
      Place& b = place_[c.b];
      const float dx = b.x - a.x, dy = b.y - a.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float separation = d - a.radius - b.radius;
      minSeparation = std::min(minSeparation, separation);
      if (!(d >= b2_epsilon)) continue;  // no direction to push along, as in Box2D
      const float C =
          std::clamp(b2_baumgarte * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);
      const float k = a.invMass + b.invMass;
      const float impulse = k > 0 ? -C / k : 0;
      const float px = impulse * dx / d, py = impulse * dy / d;
      a.x -= a.invMass * px;
      a.y -= a.invMass * py;
      b.x += b.invMass * px;
      b.y += b.invMass * py;
    }
    if (minSeparation >= -3.0f * b2_linearSlop) break;
  }
}

void CrowdWorld::Scatter(float dt) {
  const uint32_t total = static_cast<uint32_t>(place_.size());
  float margin2 = 0;
  for (uint32_t k = 0; k < total; ++k) {
    const uint32_t id = entrySlot_[k];
    if (id & kGuest) {
      Guest& g = guests_[id & ~kGuest];
      g.endX = place_[k].x;
      g.endY = place_[k].y;
      g.vx = motion_[k].vx;
      g.vy = motion_[k].vy;
      if (motion_[k].invMass > 0)  // Box2D damps again as it steps: give it what undoes that
        g.body->SetLinearVelocity((1.0f + dt * g.damping) * b2Vec2(g.vx, g.vy));
      continue;
    }
    Hot& h = hot_[id];
    const float nx = place_[k].x - h.ox, ny = place_[k].y - h.oy;
    margin2 = std::max(margin2, (nx - h.px) * (nx - h.px) + (ny - h.py) * (ny - h.py));
    h.px = nx;
    h.py = ny;
    h.vx = motion_[k].vx;
    h.vy = motion_[k].vy;
  }
  moveMargin_ = std::sqrt(margin2);
}

void CrowdWorld::Remember() {
  const uint32_t total = static_cast<uint32_t>(place_.size());
  for (uint32_t k = 0; k < total; ++k)
    if (!(entrySlot_[k] & kGuest)) lastEntry_[entrySlot_[k]] = k;
  // The owners' entries, counted, then each pair placed in its owner's run.
  auto ownerOf = [&](const SolverContact& c) {
    const uint32_t a = entryId_[c.a], b = entryId_[c.b];
    return (a & kGuest) || (!(b & kGuest) && b < a) ? c.b : c.a;
  };
  memoryStartNext_.assign(total + 1, 0);
  for (const SolverContact& c : contacts_) ++memoryStartNext_[ownerOf(c) + 1];
  for (uint32_t k = 1; k <= total; ++k) memoryStartNext_[k] += memoryStartNext_[k - 1];
  cursor_.assign(memoryStartNext_.begin(), memoryStartNext_.end() - 1);
  memoryNext_.resize(contacts_.size());
  for (const SolverContact& c : contacts_) {
    const uint32_t owner = ownerOf(c), other = owner == c.a ? c.b : c.a;
    memoryNext_[cursor_[owner]++] = {entryId_[other], entryGeneration_[other], c.impulse};
  }
  memory_.swap(memoryNext_);
  memoryStart_.swap(memoryStartNext_);
}

void CrowdWorld::ForgetStep() {
  guests_.clear();
  sensors_.clear();
  contacts_.clear();
  gridEntries_ = largeEnd_ = 0;
  place_.clear();
  motion_.clear();
  entrySlot_.clear();
}

void CrowdWorld::Solve(float dt, int velocityIterations, int positionIterations) {
  stepDt_ = dt;
  GatherBox2DShapes();
  if (live_.empty()) return ForgetStep();
  BuildGrid();
  FindContacts();
  WarmStartAndSolve(dt, velocityIterations, positionIterations);
  Scatter(dt);
  Remember();
}

void CrowdWorld::CorrectGuests() {
  for (const Guest& g : guests_) {
    if (g.body->GetType() != b2_dynamicBody) continue;
    // Box2D moved it by its velocity; the crowd's correction comes on top.
    const float dx = g.endX - (g.startX + stepDt_ * g.vx);
    const float dy = g.endY - (g.startY + stepDt_ * g.vy);
    if (dx == 0 && dy == 0) continue;
    g.body->SetTransform(g.body->GetPosition() + b2Vec2(dx, dy), g.body->GetAngle());
  }
}

}  // namespace engine::physics_detail
